// Where the hits on the player come from: for each hit a shooter landed, a red wedge at the edge of
// the screen that points the way to where the shooter stood, as seen from the player's facing
// (ahead at the top, behind at the bottom), fading over markerSeconds. A hit of the arena's fire has
// no shooter and no marker.
#pragma once

#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ScreenDrawable.h"

#include <glm/vec3.hpp>

#include <vector>

namespace match {

class HitDirections : public engine::Behaviour, public engine::ScreenDrawable {
public:
    engine::Ref<engine::character::Health> Health;
    engine::Ref<engine::character::Character> Player;
    float markerSeconds = 1.2f; // of game time, from a hit to its marker's end
    float edgeInset = 0.1f;     // of the screen's height, between a marker and the screen's edge

    struct Marker {
        engine::Ref<engine::GameObject> shooter;
        glm::vec3 from{0.0f}; // where the shooter stood at its last hit
        double hitAt = 0.0;   // game time
    };
    const std::vector<Marker>& markers() const { return markers_; }
    // The way to a world point from the player as a marker shows it: degrees clockwise from ahead.
    float bearingOf(const glm::vec3& point) const;
    float alphaOf(const Marker& marker) const;

    void drawOnScreen(engine::ScreenDrawList& list) const override;
    void describe(engine::Fields& fields) const override;

protected:
    void update() override;

private:
    std::vector<Marker> markers_;
    float takenBefore_ = -1.0f; // the damage the health had taken at the last look
};

} // namespace match
