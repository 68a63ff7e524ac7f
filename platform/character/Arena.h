// The arena: the collision world of the scene's static boxes and the characters' body parts, where
// shots are ray casts; the navigation mesh built from the boxes, where bots find their paths; the
// roll of living characters; and the match's shot and death figures. One arena per engine; it is
// built the first time it is asked something after its scene has loaded (or after rebuild()).
#pragma once

#include "platform/character/ArenaWork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/WorldDrawable.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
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

class Arena : public Behaviour, public WorldDrawable {
public:
    Arena();
    ~Arena() override;

    float agentRadius = 0.4f; // clearance the navigation mesh keeps from walls and cover
    float cellSize = 0.25f;   // of the navigation mesh's grid, world units
    bool friendlyFire = false; // shots hurt characters of the shooter's own side too

    // Match figures.
    long shotsFired = 0;
    long shotsHit = 0;               // shots that landed on a body part
    std::map<int, int> deathsBySide; // side -> deaths
    std::map<int, long> shotsFiredBySide, shotsHitBySide; // by the shooter's side
    // Shots aimed at a point no farther than closeRange from the shooter, by the shooter's side.
    static constexpr float closeRange = 20.0f;
    std::map<int, long> closeShotsFiredBySide, closeShotsHitBySide;
    ArenaWork work; // what the match asked of the collision world and the navigation mesh

    static Arena* of(Engine& engine); // the arena of the loaded scene, or null

    // Throws away the built world and mesh; the next question builds them again from the scene's boxes.
    void rebuild();

    // The first thing a ray from -> to meets: a body part (of a living character other than `ignore`)
    // or static geometry.
    RayHit raycast(const glm::vec3& from, const glm::vec3& to, const Character* ignore = nullptr);
    // The first static geometry a ray from -> to meets; characters are not looked at.
    RayHit raycastWalls(const glm::vec3& from, const glm::vec3& to);
    // True when no static geometry lies between the two points.
    bool lineOfSight(const glm::vec3& from, const glm::vec3& to);
    // A path over the navigation mesh from the nearest walkable point of `from` to that of `to`, as
    // corner points (the first is the start, the last the goal). False when there is none.
    bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
    // Where an upright cylinder moving from -> to ends up when walls and cover stop it (it slides along them).
    glm::vec3 resolveMotion(const glm::vec3& from, const glm::vec3& to, float radius);
    // A point near `near` behind a cover box as seen from `threat`, or `near` itself when there is no cover;
    // a point within 1.5 of `avoid`, or nearer than `clearOfThreat` to the threat, is passed over.
    glm::vec3 coverPointFrom(const glm::vec3& threat, const glm::vec3& near, float radius,
                             const glm::vec3* avoid = nullptr, float clearOfThreat = 0.0f);
    // The spot behind each cover box as seen from `threat` (as coverPointFrom finds them), at the
    // threat's height, in the boxes' order, put in `spots`.
    void coverSpotsFrom(const glm::vec3& threat, float radius, std::vector<glm::vec3>& spots);
    // True when a cover box's footprint lies within `reach` of the point in the ground plane.
    bool nextToCover(const glm::vec3& at, float reach);

    // Characters register themselves while they are enabled.
    const std::vector<Ref<Character>>& characters() const { return characters_; }
    void addCharacter(Character& character);
    void removeCharacter(Character& character);
    // The living characters whose feet stand nearer than their own radius + `reach` to a point, in the
    // ground plane, in the roll's order; found through a grid of the roll made once per physics step.
    // Valid until the next call.
    const std::vector<Character*>& charactersNear(const glm::vec3& at, float reach);
    // The living characters whose feet stand beside the segment from -> to in the ground plane: past
    // `from`, short of `to`, and nearer its line than their own radius + `reach`; in the grid's order.
    // Valid until the next call.
    const std::vector<Character*>& charactersAlong(const glm::vec3& from, const glm::vec3& to, float reach);
    // The living characters of every side but `side`, in the roll's order; valid until the next call.
    const std::vector<Character*>& enemiesOf(int side);
    // A living character near a point, with where its feet stand in the ground plane and its radius.
    struct Neighbour {
        Character* character;
        float x, z, radius;
    };
    // As charactersNear, for a motor stepping out of a crowd: the grid's own copy of each
    // character's feet, which the motors keep up as they move, so that a crowd is read from one array.
    // Valid until the next call.
    const std::vector<Neighbour>& crowdNear(const glm::vec3& at, float reach);
    // The same crowd, each one handed to `visit` in turn, in the same order. `wanted` is asked of each
    // first, in any order: when it holds for none of them, none is visited (and the crowd is not put
    // in order).
    template <class Wanted, class Visit>
    void forEachInCrowd(const glm::vec3& at, float reach, Wanted wanted, Visit visit);
    // The motor tells where it moved a character and how far, so that the grid knows how stale it is.
    void noteMoved(Character& character, const glm::vec3& now, float distance);
    void addPart(BodyPart& part);
    void removePart(BodyPart& part);
    void noteDeath(int side) { ++deathsBySide[side]; }

    // The shots of the last moments, for a view that draws them; older ones are let go.
    struct ShotTrace {
        glm::vec3 from, to;
        bool hitBody;
        double time;         // game time of the shot
        bool stopped = true; // a body part or static geometry stopped it at `to` (not its range)
    };
    static constexpr double shotTraceSeconds = 0.2;
    const std::deque<ShotTrace>& recentShots() const { return recentShots_; }
    void noteShot(const glm::vec3& from, const glm::vec3& to, bool hitBody, bool stopped = true);

    // The recent shots' tracers (ShotTracers.h), over everything else of the world.
    void drawInWorld(WorldFrame& frame) const override;
    WorldLayer worldLayer() const override { return WorldLayer::Effects; }
    void describe(Fields& fields) const override;

protected:
    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    struct Box {
        glm::vec3 center;
        glm::vec3 halfExtents;
        float yawRadians;
        bool obstacle;
        bool cover;
        float cosYaw = 1.0f, sinYaw = 0.0f; // of yawRadians, worked out once
        float around = 0.0f;                // the radius of the circle round the box in the ground plane
    };
    // An obstacle box as a motor's push-out reads it, one after another.
    struct Obstacle {
        float x, z, halfX, halfZ;
        float top, bottom;
        float cosYaw, sinYaw, around;
    };
    std::vector<Obstacle> obstacles_;
    struct PartEntry;
    void ensureBuilt();
    void gatherBoxes();
    void placePart(PartEntry& entry);
    void syncParts();
    void movePart(PartEntry& entry);
    void freeSlot(int slot);

    bool built_ = false;
    std::vector<Box> boxes_;
    std::unique_ptr<CollisionWorld> collision_;
    std::unique_ptr<NavigationMesh> navigation_;
    std::vector<Ref<Character>> characters_;
    // Body parts by slot, the slot being the part's capsule id in the collision world; a slot let go
    // is taken again by the next part, so that adding and removing a part cost the same at any count.
    std::vector<PartEntry> parts_;
    std::vector<int> freeSlots_;
    std::unordered_map<const BodyPart*, int> slotOf_;
    std::vector<int> freshSlots_; // parts added since the last sync, which their spawner may still move
    void buildGrid();
    void refreshGrid(); // made again once per physics step and frame
    std::vector<int>& sideOf(int side);
    // The roll's indexes by the grid cell of their feet as they stood at the grid's making, cell after
    // cell (row by row over the box around them all), each cell's in the roll's order.
    float gridCell_ = 1.0f;
    float gridX_ = 0.0f, gridZ_ = 0.0f; // the first cell's corner
    int gridColumns_ = 0, gridRows_ = 0;
    std::vector<int> cellStarts_; // where each cell's characters begin in gridded_, and one past the last
    struct Gridded { // 24 bytes, what a search reads first at the front
        float x, z, radius;
        int index; // on the roll
        Character* character;
    };
    std::vector<Gridded> gridded_;
    std::vector<Gridded> gridScratch_; // the living in the roll's order, as the grid is made
    // Visits each gridded character whose feet may lie within `margin` of `at`, cell by cell.
    template <class Visit> void forEachGriddedWithin(const glm::vec3& at, float margin, Visit visit) const;
    std::vector<int> cellOfIndex_;
    std::size_t griddedCount_ = 0; // characters on the roll at the grid's making; later ones are always near
    float gridWidest_ = 0.0f, movedSinceGrid_ = 0.0f;
    long griddedFrame_ = -1, griddedStep_ = -1;
    std::vector<int> nearIndexes_;
    std::vector<std::pair<int, Character*>> nearFound_;
    std::vector<std::pair<int, std::vector<int>>> bySide_; // the living characters' indexes by side
    std::vector<Character*> near_;
    std::vector<Neighbour> crowd_;
    std::vector<std::uint64_t> crowdFound_;
    const std::vector<std::uint64_t>& findCrowd(const glm::vec3& at, float reach);
    void orderCrowd();
    bool lateNeighbour(std::size_t index, const glm::vec3& at, float reach, Neighbour& neighbour) const;
    long physicsSteps_ = 0;
    long syncedFrame_ = -1, syncedStep_ = -1;
    std::deque<ShotTrace> recentShots_;
    std::vector<glm::vec3> coverSpots_;
};

template <class Wanted, class Visit>
void Arena::forEachInCrowd(const glm::vec3& at, float reach, Wanted wanted, Visit visit) {
    auto neighbourOf = [&](std::uint64_t key) {
        const Gridded& each = gridded_[std::size_t(key & 0xffffffffu)];
        return Neighbour{each.character, each.x, each.z, each.radius};
    };
    const std::vector<std::uint64_t>& found = findCrowd(at, reach);
    bool any = std::any_of(found.begin(), found.end(), [&](std::uint64_t key) { return wanted(neighbourOf(key)); });
    Neighbour late{};
    for (std::size_t i = griddedCount_; i < characters_.size() && !any; ++i) // taken on since the grid was made
        any = lateNeighbour(i, at, reach, late) && wanted(late);
    if (!any) return;
    orderCrowd();
    for (std::uint64_t key : found) visit(neighbourOf(key));
    for (std::size_t i = griddedCount_; i < characters_.size(); ++i)
        if (lateNeighbour(i, at, reach, late)) visit(late);
}

} // namespace engine::character
