// The floating damage number: plays its pop-up animation and removes its own copy once the
// animation's clip has played.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Widgets.h"

#include <string>

namespace match {

class DamageText : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator; // plays the pop-up; its current clip's length is the text's life
    engine::Ref<engine::Text> DamageTXT;    // shows the number

    void SetText(const std::string& text);
    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

} // namespace match
