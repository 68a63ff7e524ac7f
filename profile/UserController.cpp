// The account panel.
#include "profile/UserController.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/ProfileKeys.h"

namespace profile {

namespace {

// An unset field counts as empty, so a panel lacking one of its fields does not get past the first
// check in OnClickEdit.
bool isEmpty(const engine::Ref<engine::InputField>& field) { return !field || field->text().empty(); }

void show(const engine::Ref<engine::Text>& label, const char* message) {
    if (label) label->text = message;
}

} // namespace

void UserController::start() {
    PC = PlayFabLogin::find(engine());
    if (!PC) engine().reportError("UserController: no active \"PlayFabLoginController\" with the profile store");
    // With no network the edit control keeps the active state it was built with. Otherwise the
    // setting, read only here, decides: 1 shows it and any other value hides it.
    if (Edit && engine().device().reachability != engine::Reachability::None)
        Edit->setActive(engine().settings().getInt(keys::AUTAND) == 1);
}

void UserController::OnClickEdit() {
    // Past this line at least one field is empty. With only Email empty, EmailError is written and
    // the other two labels are left as they are.
    if (!isEmpty(Email) && !isEmpty(Password) && !isEmpty(Username)) return;
    if (isEmpty(Email)) show(EmailError, emailObligatory);
    if (isEmpty(Password)) show(PasswordError, passwordObligatory);
    if (isEmpty(Username)) show(UsernameError, usernameObligatory);
}

void UserController::ChengeUsername(const engine::Text& username) {
    // Without a store the name is dropped quietly, since start has already reported that.
    if (PC) PC->GetUsername(username);
}

void UserController::ChengePassword(const engine::Text&) {}

void UserController::ChengeEmail(const engine::Text&) {}

void UserController::describe(engine::Fields& fields) const {
    fields.add("PC", PC)
        .add("Email", Email)
        .add("Password", Password)
        .add("Username", Username)
        .add("Edit", Edit)
        .add("EmailError", EmailError)
        .add("UsernameError", UsernameError)
        .add("PasswordError", PasswordError);
}

} // namespace profile
