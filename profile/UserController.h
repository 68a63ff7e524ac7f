// The account panel: e-mail, password and user-name fields with an edit button. The edit button
// asks for every field to be filled; a new user name goes to the profile store, in memory only.
// There is no account service behind it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"

namespace profile {

class UserController : public engine::Behaviour {
public:
    static constexpr char emailObligatory[] = "Email is obligatory";
    static constexpr char passwordObligatory[] = "Password is obligatory";
    static constexpr char usernameObligatory[] = "Username is obligatory";

    engine::Ref<PlayFabLogin> PC; // found at start
    engine::Ref<engine::InputField> Email;
    engine::Ref<engine::InputField> Password;
    engine::Ref<engine::InputField> Username;
    engine::Ref<engine::GameObject> Edit; // the edit control; on a reachable device shown only when "AUTAND" is 1
    engine::Ref<engine::Text> EmailError;
    engine::Ref<engine::Text> UsernameError;
    engine::Ref<engine::Text> PasswordError;

    // Bound to the edit button: each empty field gets its message; a filled field's message stays.
    void OnClickEdit();
    // Bound to the panel's controls with a text label: the user name goes to the profile store;
    // the password and the e-mail change nothing.
    void ChengeUsername(const engine::Text& username);
    void ChengePassword(const engine::Text& password);
    void ChengeEmail(const engine::Text& email);

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

} // namespace profile
