// The coin and name display.
#include "profile/UpdateMoney.h"

#include "platform/core/Engine.h"
#include "profile/ProfileKeys.h"

#include <string>

namespace profile {

void UpdateMoney::start() {
    if (UsernameText) UsernameText->text = engine().settings().getString(keys::USERNAME);
}

void UpdateMoney::update() {
    if (MoneyText) MoneyText->text = std::to_string(engine().settings().getInt(keys::COINS));
}

} // namespace profile
