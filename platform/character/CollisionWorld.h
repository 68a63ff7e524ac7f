// The arena's collision world: fixed boxes and movable upright capsules (the body parts), and the
// ray casts that shots and sight lines are. Its library stays inside CollisionWorld.cpp.
#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <memory>

namespace engine::character {

class CollisionWorld {
public:
    struct RayResult {
        bool hit = false;
        glm::vec3 point{0.0f};
        int part = -1; // the capsule's id, -1 for a box
    };

    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    void addBox(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians);
    void addCapsule(int id, const glm::vec3& center, float radius, float halfHeight);
    void moveCapsule(int id, const glm::vec3& center);
    void removeCapsule(int id);
    // The nearest box, or capsule for which `acceptCapsule(id)` holds, between the two points.
    RayResult cast(const glm::vec3& from, const glm::vec3& to, const std::function<bool(int)>& acceptCapsule) const;
    // The nearest box between the two points; capsules are not looked at.
    RayResult castBoxes(const glm::vec3& from, const glm::vec3& to) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::character
