// The coin display: shows "COINS" from the settings store every frame, so every writer of the
// coins is seen on the next frame, and the stored user name once at start. Reads only.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace profile {

class UpdateMoney : public engine::Behaviour {
public:
    engine::Ref<engine::Text> MoneyText;    // shows the coins; may be left unset
    engine::Ref<engine::Text> UsernameText; // shows the user name; may be left unset

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
    void update() override;
};

} // namespace profile
