// The crosshair at the point the player aims at (where a shot fired now would land, as the main
// camera shows it), and a hit marker over it for a moment after the player's shot lands: its own
// for a hit on the head (gold) and for the hit that kills (larger, and longer).
#pragma once

#include "platform/character/Character.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

#include <glm/vec2.hpp>
#include <string>
#include <glm/vec3.hpp>

namespace match {

class Crosshair : public engine::Behaviour {
public:
    static constexpr char objectName[] = "Crosshair";

    engine::Ref<engine::character::Character> Player;
    engine::Ref<engine::Camera> Camera;
    enum class HitKind { Body, Head, Kill };

    engine::Ref<engine::GameObject> HitMarker;  // shown for hitMarkerSeconds after a hit
    engine::Ref<engine::GameObject> HeadMarker; // ... after a hit on the head instead
    engine::Ref<engine::GameObject> KillMarker; // shown for killMarkerSeconds after a killing hit
    float hitMarkerSeconds = 0.25f;             // of game time
    float killMarkerSeconds = 0.6f;
    std::string lastHit;                        // "body", "head" or "kill": the marker shown last
    glm::vec3 aimPoint{0.0f};                  // world point the aim line reaches
    glm::vec2 screenPoint{0.0f};               // that point on the screen, pixels from the top-left

    // The player's shot landed on a body part: its marker, and only it, shows.
    void ShowHit(HitKind kind = HitKind::Body);
    static Crosshair* find(const engine::Engine& engine); // the active one, or null

    void describe(engine::Fields& fields) const override;

protected:
    void update() override;

private:
    void aim();
    void place();
    double hideMarkerAt_ = -1.0;
    engine::Ref<engine::GameObject> shown_;
};

} // namespace match
