// Plays the button click sound; bound to the menu's buttons.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/audio/AudioSource.h"

#include <string>

namespace shop {

class SoundsButtons : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> Audio; // plays the click
    std::string Button;                     // the click sound's clip

    void PlayButton();

    void describe(engine::Fields& fields) const override;
};

} // namespace shop
