// The arena: the collision world of the scene's static boxes and the characters' body parts, where
// shots are ray casts; the navigation mesh built from the boxes, where bots find their paths; the
// roll of living characters; and the match's shot and death figures. One arena per engine; it is
// built the first time it is asked something after its scene has loaded (or after rebuild()).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace engine::character {

class BodyPart;
class Character;
class CollisionWorld;
class NavigationMesh;

struct RayHit {
    bool hit = false;
    glm::vec3 point{0.0f};
    BodyPart* part = nullptr; // null when static geometry stopped the ray
};

class Arena : public Behaviour {
public:
    Arena();
    ~Arena() override;

    float agentRadius = 0.4f; // clearance the navigation mesh keeps from walls and cover
    float cellSize = 0.25f;   // of the navigation mesh's grid, world units

    // Match figures.
    long shotsFired = 0;
    long shotsHit = 0;               // shots that landed on a body part
    std::map<int, int> deathsBySide; // side -> deaths

    static Arena* of(Engine& engine); // the arena of the loaded scene, or null

    // Throws away the built world and mesh; the next question builds them again from the scene's boxes.
    void rebuild();

    // The first thing a ray from -> to meets: a body part (of a living character other than `ignore`)
    // or static geometry.
    RayHit raycast(const glm::vec3& from, const glm::vec3& to, const Character* ignore = nullptr);
    // True when no static geometry lies between the two points.
    bool lineOfSight(const glm::vec3& from, const glm::vec3& to);
    // A path over the navigation mesh from the nearest walkable point of `from` to that of `to`, as
    // corner points (the first is the start, the last the goal). False when there is none.
    bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
    // Where an upright cylinder moving from -> to ends up when walls and cover stop it (it slides along them).
    glm::vec3 resolveMotion(const glm::vec3& from, const glm::vec3& to, float radius);
    // A point near `near` behind a cover box as seen from `threat`, or `near` itself when there is no cover.
    glm::vec3 coverPointFrom(const glm::vec3& threat, const glm::vec3& near, float radius);

    // Characters register themselves while they are enabled.
    const std::vector<Ref<Character>>& characters() const { return characters_; }
    void addCharacter(Character& character);
    void removeCharacter(Character& character);
    void addPart(BodyPart& part);
    void removePart(BodyPart& part);
    void noteDeath(int side) { ++deathsBySide[side]; }

    // The shots of the last moments, for a view that draws them; older ones are let go.
    struct ShotTrace {
        glm::vec3 from, to;
        bool hitBody;
        double time; // game time of the shot
    };
    static constexpr double shotTraceSeconds = 0.2;
    const std::deque<ShotTrace>& recentShots() const { return recentShots_; }
    void noteShot(const glm::vec3& from, const glm::vec3& to, bool hitBody);

    void describe(Fields& fields) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    struct Box {
        glm::vec3 center;
        glm::vec3 halfExtents;
        float yawRadians;
        bool obstacle;
        bool cover;
    };
    struct PartEntry;
    void ensureBuilt();
    void gatherBoxes();
    void placePart(PartEntry& entry);
    void syncParts();
    void dropRemovedParts();

    bool built_ = false;
    std::vector<Box> boxes_;
    std::unique_ptr<CollisionWorld> collision_;
    std::unique_ptr<NavigationMesh> navigation_;
    std::vector<Ref<Character>> characters_;
    std::vector<PartEntry> parts_; // in the order they came, ids rising
    int nextPartId_ = 0;
    std::deque<ShotTrace> recentShots_;
};

} // namespace engine::character
