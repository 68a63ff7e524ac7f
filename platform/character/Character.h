// A character: a side (characters of one side are allies), a facing and a motor that walks, runs
// and turns an upright cylinder against the arena's static geometry in each physics step.
// Brains and inputs steer it through move(), turnTowards() and stop().
#pragma once

#include "platform/character/AttackTurns.h"
#include "platform/character/Footsteps.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/WorldDrawable.h"

#include <glm/vec3.hpp>

namespace engine::character {

class Arena;
class Health;
class Inventory;

class Character : public Behaviour, public WorldDrawable {
public:
    static constexpr float mostSpeed = 100.0f; // world units per second a tester may set at most

    int side = 0;                    // team number; the same side means allies
    float walkSpeed = 3.0f;          // world units per second
    float runSpeed = 6.0f;           // world units per second
    float turnSpeed = 360.0f;        // degrees per second
    float radius = 0.4f;             // of the cylinder that stops at walls
    float height = 1.8f;             // of the cylinder, feet at the object's position
    float eyeHeight = 1.5f;          // where shots and sight start, above the feet
    float bodyRemovalSeconds = 10.f; // a dead character's object is removed after this much game time; 0 keeps it
    AttackTurns attackTurns;         // of the bots that fire at this character
    AttackTurns flankTurns{1};       // of the bots that go round it while it hides: one at a time
    float opacity = 1.0f;            // of its drawn figure: 1 solid; a camera that comes close fades it

    // Facing: yaw in degrees about the up axis; 0 looks along -z, 90 along -x (the object's rotation follows).
    float yaw() const { return yaw_; }
    void setYaw(float degrees);
    glm::vec3 forward() const;

    // Motor. A direction in the ground plane (its length is ignored; zero stops); run picks runSpeed,
    // and `pace` (0 to 1) is the part of that speed, for a stick pushed part of the way.
    void move(const glm::vec3& direction, bool run = false, float pace = 1.0f);
    void stop();
    // Turns towards the yaw of a world direction at turnSpeed during the next physics steps.
    void turnTowards(const glm::vec3& direction);
    void turnBy(float degrees);
    bool moving() const { return speed_ > 0.0f; }
    glm::vec3 velocity() const { return direction_ * speed_; } // as the motor was last told, world units a second

    glm::vec3 position() const;    // feet, world space
    glm::vec3 eyePosition() const; // where shots start
    glm::vec3 aimPoint() const;    // the middle of the body, where others aim
    bool alive() const;
    Health* health() const;
    Inventory* inventory() const;
    Arena* arena() const;

    // Its figure by side, dressed, with the weapon it holds, and the record of where it shows and
    // whether nothing static hides it from the camera.
    void drawInWorld(WorldFrame& frame) const override;
    WorldLayer worldLayer() const override { return WorldLayer::Characters; }
    void describe(Fields& fields) const override;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    void onDeath();
    float placedYaw() const;
    glm::vec3 keepApart(Arena& arena, glm::vec3 to) const;

    float yaw_ = 0.0f;
    float targetYaw_ = 0.0f;
    bool steered_ = false; // a turn was asked for before the start
    glm::vec3 direction_{0.0f};
    float speed_ = 0.0f;
    Footsteps footsteps_;
    Ref<Health> health_;
    Ref<Inventory> inventory_;
    mutable Ref<Arena> arena_;
    int gridSlot_ = -1; // where the arena's grid keeps this character, as the grid last placed it
    friend class Arena;
};

} // namespace engine::character
