/*
 * Answers questions about a scene: what a ray hits, how to walk somewhere, where cover lies, who
 * stands near. The first ray, path, motion or cover question turns the static boxes into a
 * collision world and a navigation mesh, which stand until rebuild drops them. Body parts are
 * capsules in that collision world, brought up to date before a shot is cast. Characters stand on
 * a roll and are sorted into a grid, made again when a neighbour question comes in a new frame or
 * physics step, or after someone has left. Lists returned by reference are reused by later
 * questions.
 */
#include "platform/character/Arena.h"
#include "platform/character/ShotTracers.h"

#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/CollisionWorld.h"
#include "platform/character/NavigationMesh.h"
#include "platform/character/StaticBox.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::character {

namespace {
// The arena of each running engine (an engine has one loaded scene, hence one arena).
std::vector<std::pair<const Engine*, Arena*>>& arenas() {
    // The pairs are plain pointers and own nothing, so an arena must take itself out before it
    // dies.
    static std::vector<std::pair<const Engine*, Arena*>> all;
    return all;
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
// The first and last grid cells a span along one axis covers. Cells outside the span are its
// edge cells, which hold whoever stood beyond them.
std::pair<int, int> cellSpan(float low, float high, float origin, float cell, int cells) {
    // With origin 0, cells of 2 and 5 of them, a span from -3 to 4.5 gives -2 and 2 before the
    // clamp, so cells 0 to 2.
    return {std::clamp(int(std::floor((low - origin) / cell)), 0, cells - 1),
            std::clamp(int(std::floor((high - origin) / cell)), 0, cells - 1)};
}

} // namespace

// One enrolled body part. Its index in parts_ is also its capsule's number in the collision world,
// so an entry must keep its index for as long as its part is enrolled.
struct Arena::PartEntry {
    BodyPart* part = nullptr; // only read while `alive` holds; null in a free slot
    Ref<BodyPart> alive;
    Ref<Character> owner;
    glm::vec3 placedAt{0.0f};
};

Arena::Arena() = default;
Arena::~Arena() {
    // Matched by arena, not by engine, so that an arena which has since taken this one's place
    // stays registered.
    std::erase_if(arenas(), [this](auto& each) { return each.second == this; });
}

Arena* Arena::of(Engine& engine) {
    for (auto& [owner, arena] : arenas())
        if (owner == &engine) return arena;
    return nullptr;
}

// Characters and body parts enabled before the arena woke are taken on now.
void Arena::awake() {
    // An engine has one entry at most: a newly woken arena replaces the one registered before it.
    std::erase_if(arenas(), [&](auto& each) { return each.first == &engine(); });
    arenas().emplace_back(&engine(), this);
    for (auto& root : engine().activeScene().roots()) {
        // Meeting someone already enrolled does no harm, for addCharacter and addPart pass over
        // them.
        for (Character* each : root->getComponentsInChildren<Character>())
            if (each->isActiveAndEnabled()) addCharacter(*each);
        for (BodyPart* each : root->getComponentsInChildren<BodyPart>())
            if (each->isActiveAndEnabled()) addPart(*each);
    }
}

void Arena::fixedUpdate() {
    // The count stamps both the part positions and the grid: once it moves on, the next shot syncs
    // the parts and the next neighbour question makes the grid again.
    ++physicsSteps_;
    work.note(ArenaWork::Kind::Step, nullptr);
}

void Arena::onDestroy() {
    std::erase_if(arenas(), [this](auto& each) { return each.second == this; });
}

void Arena::rebuild() {
    // Nothing is built here; the next question that calls ensureBuilt does it. parts_ keeps its
    // slots, which are then placed in the new collision world.
    built_ = false;
    collision_.reset();
    navigation_.reset();
    boxes_.clear();
    obstacles_.clear();
}

void Arena::gatherBoxes() {
    boxes_.clear();
    obstacles_.clear();
    for (auto& root : engine().activeScene().roots())
        for (StaticBox* box : root->getComponentsInChildren<StaticBox>()) {
            // Only the turn about the up axis is kept; pitch and roll are dropped. Unturned, look
            // is (0, 0, -1) and atan2(0, 1) gives 0; after a quarter turn look is (-1, 0, 0) and
            // atan2(1, 0) gives 90 degrees.
            glm::vec3 look = glm::quat_cast(worldMatrix(box->gameObject())) * glm::vec3(0.0f, 0.0f, -1.0f);
            float yaw = std::atan2(-look.x, -look.z);
            // The last value is the radius of the circle round the footprint: half extents 3 and 4
            // give 5.
            boxes_.push_back({worldPosition(box->gameObject()), box->halfExtents, yaw, box->kind != BoxKind::Floor,
                              box->kind == BoxKind::Cover, std::cos(yaw), std::sin(yaw),
                              std::hypot(box->halfExtents.x, box->halfExtents.z)});
        }
    // resolveMotion walks this shorter list and so never meets a floor.
    for (const Box& box : boxes_)
        if (box.obstacle)
            obstacles_.push_back({box.center.x, box.center.z, box.halfExtents.x, box.halfExtents.z,
                                  box.center.y + box.halfExtents.y, box.center.y - box.halfExtents.y, box.cosYaw,
                                  box.sinYaw, box.around});
}

// Every box as twelve triangles for the navigation mesh; only the tops of floors are walkable.
void Arena::ensureBuilt() {
    if (built_) return;
    built_ = true;
    gatherBoxes();
    collision_ = std::make_unique<CollisionWorld>();
    for (const Box& box : boxes_) collision_->addBox(box.center, box.halfExtents, box.yawRadians);
    // The new collision world is empty, so each enrolled part gets a capsule again under its old
    // slot number.
    for (int slot = 0; slot < int(parts_.size()); ++slot) {
        PartEntry& entry = parts_[std::size_t(slot)];
        if (!entry.part) continue;
        if (entry.alive) placePart(entry);
        else freeSlot(slot);
    }
    freshSlots_.clear();
    // -1 matches no counted step, so the next shot looks at every part again.
    syncedFrame_ = syncedStep_ = -1;

    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<bool> walkable;
    // A corner's number holds its signs as bits: 4 for +x, 2 for +y, 1 for +z, so corner 5 is (+x,
    // -y, +z) and the face 2, 3, 7, 6 is the top. The corners are wound so that each normal points
    // out of the box; another order would turn tops into undersides.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const Box& box : boxes_) {
        int first = int(vertices.size());
        glm::quat turn = glm::angleAxis(box.yawRadians, glm::vec3(0.0f, 1.0f, 0.0f));
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 sign{corner & 4 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 1 ? 1.0f : -1.0f};
            vertices.push_back(box.center + turn * (sign * box.halfExtents));
        }
        for (const auto& face : faces) {
            for (int half = 0; half < 2; ++half) {
                // A face splits into corners 0, 1, 2 and 0, 2, 3 of its list: the top gives 2, 3,
                // 7 and 2, 7, 6.
                int a = first + face[0], b = first + face[1 + half], c = first + face[2 + half];
                triangles.insert(triangles.end(), {a, b, c});
                glm::vec3 normal = glm::cross(vertices[std::size_t(b)] - vertices[std::size_t(a)],
                                              vertices[std::size_t(c)] - vertices[std::size_t(a)]);
                // The boxes are turned only about the up axis, so the normal's height is 1 on a
                // top, 0 on a side and -1 on an underside; 0.9 leaves room for rounding.
                walkable.push_back(!box.obstacle && glm::normalize(normal).y > 0.9f);
            }
        }
    }
    navigation_ = std::make_unique<NavigationMesh>();
    NavigationSettings settings;
    settings.cellSize = cellSize;
    settings.agentRadius = agentRadius;
    // A scene without boxes has nothing to walk on, which is no error.
    if (!navigation_->build(vertices, triangles, walkable, settings) && !boxes_.empty())
        engine().reportError("the arena's navigation mesh could not be built from its " +
                             std::to_string(boxes_.size()) + " boxes");
}

// ---- body parts ------------------------------------------------------------------------------------

void Arena::addPart(BodyPart& part) {
    // The address is the key, and one address may serve two parts in turn: only a live reference
    // shows that this part is already enrolled.
    if (auto known = slotOf_.find(&part); known != slotOf_.end()) {
        if (parts_[std::size_t(known->second)].alive) return;
        freeSlot(known->second); // a part gone without leaving, whose place a new one took
    }
    int slot = int(parts_.size());
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        parts_.emplace_back();
    }
    // Taken only now, for emplace_back may have moved the entries.
    PartEntry& entry = parts_[std::size_t(slot)];
    entry = PartEntry{&part, &part, part.gameObject().getComponentInParent<Character>(),
                      worldPosition(part.gameObject())};
    slotOf_[&part] = slot;
    // Before the first build there is no world to hold a capsule, and ensureBuilt will place the
    // part. Later it is placed at once and listed as fresh, so that the next shot in the same step
    // sees where it has been moved to.
    if (collision_) {
        placePart(entry);
        freshSlots_.push_back(slot);
    }
}

void Arena::removePart(BodyPart& part) {
    auto known = slotOf_.find(&part);
    if (known != slotOf_.end()) freeSlot(known->second);
}

void Arena::freeSlot(int slot) {
    PartEntry& entry = parts_[std::size_t(slot)];
    // A slot freed twice would stand twice in freeSlots_ and be handed to two parts; the null
    // pointer stops that.
    if (!entry.part) return;
    if (collision_) collision_->removeCapsule(slot);
    // The pointer is only a key here, as its object may be gone; it has to be used before the
    // entry is cleared.
    slotOf_.erase(entry.part);
    entry = PartEntry{};
    freeSlots_.push_back(slot);
}

void Arena::placePart(PartEntry& entry) {
    // The entry must be a reference into parts_, never a copy, since the capsule's number is
    // worked out from its address. Radius and half height are read only here: movePart passes on a
    // new position, not a new size.
    entry.placedAt = worldPosition(entry.part->gameObject());
    collision_->addCapsule(int(&entry - parts_.data()), entry.placedAt, entry.part->radius, entry.part->halfHeight);
}

void Arena::movePart(PartEntry& entry) {
    glm::vec3 now = worldPosition(entry.part->gameObject());
    // A part that stands still costs no update in the collision world and does not count in
    // partMoves.
    if (now == entry.placedAt) return;
    entry.placedAt = now;
    ++work.partMoves;
    collision_->moveCapsule(int(&entry - parts_.data()), now);
}

// Characters move in physics steps: the parts are moved in the collision world at the first ray after
// each physics step and in each frame, not at every ray. A part added since then is looked at again,
// for its spawner places the new character after making it.
void Arena::syncParts() {
    long frame = engine().time().frameCount;
    if (frame == syncedFrame_ && physicsSteps_ == syncedStep_) {
        // A listed slot may have been freed since, hence the checks.
        for (int slot : freshSlots_)
            if (PartEntry& entry = parts_[std::size_t(slot)]; entry.part && entry.alive) movePart(entry);
        freshSlots_.clear();
        return;
    }
    syncedFrame_ = frame;
    syncedStep_ = physicsSteps_;
    freshSlots_.clear();
    work.note(ArenaWork::Kind::PartSync, nullptr);
    for (int slot = 0; slot < int(parts_.size()); ++slot) {
        PartEntry& entry = parts_[std::size_t(slot)];
        if (!entry.part) continue;
        if (entry.alive) movePart(entry);
        else freeSlot(slot); // its object was destroyed while the arena was not yet its arena
    }
}

// ---- questions -------------------------------------------------------------------------------------

RayHit Arena::raycast(const glm::vec3& from, const glm::vec3& to, const Character* ignore) {
    // Building comes before syncParts, which moves capsules in the collision world made here.
    ensureBuilt();
    ++work.shotRays;
    work.note(ArenaWork::Kind::Shot, ignore, from, to);
    syncParts();
    // Decides which capsules can stop the ray. The slot and its reference are tested before the
    // owner is read; parts of `ignore` and of dead characters let the ray through.
    auto accept = [&](int slot) {
        if (slot < 0 || std::size_t(slot) >= parts_.size() || !parts_[std::size_t(slot)].part) return false;
        if (!parts_[std::size_t(slot)].alive) return false;
        Character* owner = parts_[std::size_t(slot)].owner.get();
        return owner != ignore && (!owner || owner->alive());
    };
    CollisionWorld::RayResult found = collision_->cast(from, to, accept);
    RayHit hit;
    hit.hit = found.hit;
    hit.point = found.point;
    // Handed out through the reference, which is null for a part that has gone.
    if (found.part >= 0 && std::size_t(found.part) < parts_.size()) hit.part = parts_[std::size_t(found.part)].alive.get();
    return hit;
}

RayHit Arena::raycastWalls(const glm::vec3& from, const glm::vec3& to) {
    ensureBuilt();
    ++work.sightRays;
    work.note(ArenaWork::Kind::Sight, nullptr, from, to);
    // Only boxes are tested, so the parts need no sync and no character blocks the ray. Floors are
    // among the boxes and can stop it.
    CollisionWorld::RayResult found = collision_->castBoxes(from, to);
    RayHit hit;
    hit.hit = found.hit;
    hit.point = found.point;
    return hit;
}

bool Arena::lineOfSight(const glm::vec3& from, const glm::vec3& to) {
    ensureBuilt();
    ++work.sightRays;
    work.note(ArenaWork::Kind::Sight, nullptr, from, to);
    return !collision_->castBoxes(from, to).hit;
}

bool Arena::findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    ensureBuilt();
    ++work.paths;
    work.note(ArenaWork::Kind::Path, nullptr, from, to);
    // The mesh is made from the boxes alone, so a path takes no account of characters.
    return navigation_->findPath(from, to, corners);
}

// Pushes the cylinder out of every obstacle box it overlaps, in the box's own frame; twice, so that
// a corner between two boxes holds too.
glm::vec3 Arena::resolveMotion(const glm::vec3& from, const glm::vec3& to, float radius) {
    ensureBuilt();
    // `from` gives only the height at which boxes are judged; the push starts at `to` and leaves
    // its height alone. Each box sees the position the boxes before it left.
    glm::vec3 at = to;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Obstacle& box : obstacles_) {
            // Leaves out what can be stepped over or passed under. With the feet at 0, a box whose
            // top is at 0.2 or whose bottom is at 1.6 is skipped, and one reaching from 0 to 0.5
            // blocks.
            if (box.top < from.y + 0.3f || box.bottom > from.y + 1.5f) continue;
            const float ox = at.x - box.x, oz = at.z - box.z;
            // beyond the circle round the box (and a rounding's worth more), the cylinder cannot touch it
            float clear = box.around + radius + 1e-3f;
            if (ox * ox + oz * oz >= clear * clear) continue;
            float c = box.cosYaw, s = box.sinYaw;
            // into the box's frame: turn by -yaw about the up axis
            float lx = c * ox - s * oz, lz = s * ox + c * oz;
            // The point of the footprint nearest to the centre; for a centre inside, it is the
            // centre itself and the distance is 0.
            float cx = std::clamp(lx, -box.halfX, box.halfX);
            float cz = std::clamp(lz, -box.halfZ, box.halfZ);
            float dx = lx - cx, dz = lz - cz;
            float distance = std::sqrt(dx * dx + dz * dz);
            if (distance >= radius) continue;
            // Out along the line from the nearest point until the gap equals the radius: with half
            // width 1, radius 0.4 and the centre at lx 1.2, lz 0, the gap is 0.2 and lx becomes
            // 1.4. The bound keeps the division away from zero.
            if (distance > 1e-6f) {
                lx = cx + dx / distance * radius;
                lz = cz + dz / distance * radius;
            } else { // the centre is inside: out by the shortest way
                // With half extents 2 and 0.5, radius 0.4 and the centre at (1.8, 0.1), the ways
                // out are 0.2 and 0.4, so lx becomes 2.4. copysign keeps the side the centre is
                // already on.
                float outX = box.halfX - std::abs(lx), outZ = box.halfZ - std::abs(lz);
                if (outX < outZ) lx = std::copysign(box.halfX + radius, lx);
                else lz = std::copysign(box.halfZ + radius, lz);
            }
            // The opposite turn, by +yaw, back to world axes before the next box is tested.
            at.x = box.x + c * lx + s * lz;
            at.z = box.z - s * lx + c * lz;
        }
    }
    return at;
}

void Arena::coverSpotsFrom(const glm::vec3& threat, float radius, std::vector<glm::vec3>& spots) {
    ensureBuilt();
    spots.clear();
    for (const Box& box : boxes_) {
        if (!box.cover) continue;
        glm::vec3 away = flat(box.center - threat);
        // A threat right over the centre gives no direction to normalise, so this box offers no
        // spot.
        if (glm::length(away) < 1e-3f) continue;
        // The larger half extent counts from whichever side the threat looks: 1.0 by 0.4 with
        // radius 0.4 puts the spot 1.7 from the centre.
        float reach = std::max(box.halfExtents.x, box.halfExtents.z) + radius + 0.3f;
        glm::vec3 spot = box.center + glm::normalize(away) * reach;
        spots.push_back({spot.x, threat.y, spot.z});
    }
}

// Picks the cover spot nearest to `near`, measured on the flat, leaving out those within 1.5 of
// `avoid` or closer to the threat than clearOfThreat. If none is left, `near` itself comes back.
// Of two equally near, the earlier box's spot wins.
glm::vec3 Arena::coverPointFrom(const glm::vec3& threat, const glm::vec3& near, float radius,
                                const glm::vec3* avoid, float clearOfThreat) {
    glm::vec3 best = near;
    float bestDistance = std::numeric_limits<float>::max();
    coverSpotsFrom(threat, radius, coverSpots_);
    for (glm::vec3 spot : coverSpots_) {
        spot.y = near.y;
        if (avoid && glm::length(flat(spot - *avoid)) < 1.5f) continue;
        if (glm::length(flat(spot - threat)) < clearOfThreat) continue;
        float distance = glm::length(flat(spot - near));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = spot;
        }
    }
    return best;
}

bool Arena::nextToCover(const glm::vec3& at, float reach) {
    ensureBuilt();
    for (const Box& box : boxes_) {
        if (!box.cover) continue;
        glm::vec3 offset = flat(at - box.center);
        float c = box.cosYaw, s = box.sinYaw;
        float lx = c * offset.x - s * offset.z, lz = s * offset.x + c * offset.z;
        // How far the point lies outside the footprint on each axis, 0 within it: half extent 1
        // and lx 1.5 give 0.5. Height plays no part.
        float dx = std::max(std::abs(lx) - box.halfExtents.x, 0.0f), dz = std::max(std::abs(lz) - box.halfExtents.z, 0.0f);
        if (dx * dx + dz * dz <= reach * reach) return true;
    }
    return false;
}

// ---- the roll --------------------------------------------------------------------------------------

void Arena::addCharacter(Character& character) {
    // A character on the roll twice would turn up twice in the answers.
    for (auto& each : characters_)
        if (each.get() == &character) return;
    // Joining at the end leaves the indexes in the grid valid; until the next grid, the neighbour
    // questions read the roll from griddedCount_ on as well.
    characters_.emplace_back(&character);
    work.note(ArenaWork::Kind::Enter, &character, character.position(), {}, character.radius);
}

void Arena::removeCharacter(Character& character) {
    // References whose character has gone are cleared out too. The grid keeps plain pointers to
    // characters, so it must not be read again after this, which the -1 below sees to.
    std::erase_if(characters_, [&](auto& each) { return !each || each.get() == &character; });
    work.note(ArenaWork::Kind::Leave, &character);
    griddedStep_ = -1; // the roll's indexes moved
}

// ---- neighbours ------------------------------------------------------------------------------------

// A counting sort of the living characters into cells of the box around them all (a cell of at least
// 1 unit, at most 256 x 256 of them); each cell keeps the roll's order.
void Arena::buildGrid() {
    constexpr int mostCells = 256;
    // Each living character's feet, read once: the roll's index, or -1 for one dead or gone.
    std::vector<Gridded>& living = gridScratch_;
    living.clear();
    // With nobody alive the bounds stay 0 and the grid is a single empty cell.
    float lowX = 0.0f, lowZ = 0.0f, highX = 0.0f, highZ = 0.0f;
    gridWidest_ = 0.0f;
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        Character* each = characters_[i].get();
        if (!each || !each->alive()) continue;
        glm::vec3 at = each->position();
        // The first living character sets the bounds; otherwise the zeros would stretch the box to
        // the world's origin.
        bool any = !living.empty();
        lowX = any ? std::min(lowX, at.x) : at.x, highX = any ? std::max(highX, at.x) : at.x;
        lowZ = any ? std::min(lowZ, at.z) : at.z, highZ = any ? std::max(highZ, at.z) : at.z;
        gridWidest_ = std::max(gridWidest_, each->radius);
        living.push_back({at.x, at.z, each->radius, int(i), each});
    }
    // Dividing by 255 leaves room for the + 1 below: a span of 510 gives cells of 2 and 256
    // columns, a span of 20 cells of 1 and 21 columns.
    gridCell_ = std::max({1.0f, (highX - lowX) / float(mostCells - 1), (highZ - lowZ) / float(mostCells - 1)});
    gridX_ = lowX, gridZ_ = lowZ;
    gridColumns_ = int((highX - lowX) / gridCell_) + 1, gridRows_ = int((highZ - lowZ) / gridCell_) + 1;
    cellStarts_.assign(std::size_t(gridColumns_ * gridRows_) + 1, 0);
    cellOfIndex_.assign(characters_.size(), -1);
    for (auto& [side, indexes] : bySide_) indexes.clear();
    for (const Gridded& each : living) {
        int column = std::clamp(int((each.x - gridX_) / gridCell_), 0, gridColumns_ - 1);
        int row = std::clamp(int((each.z - gridZ_) / gridCell_), 0, gridRows_ - 1);
        cellOfIndex_[std::size_t(each.index)] = row * gridColumns_ + column;
        // Counted one place late, so that the running sum leaves each cell's first place at its
        // own index and its end at the next: counts 2, 0, 3 stand as 0, 2, 0, 3 and become 0, 2,
        // 2, 5.
        ++cellStarts_[std::size_t(row * gridColumns_ + column) + 1];
    }
    for (std::size_t cell = 1; cell < cellStarts_.size(); ++cell) cellStarts_[cell] += cellStarts_[cell - 1];
    gridded_.resize(living.size());
    std::vector<int>& filled = nearIndexes_; // how many each cell has taken so far
    filled.assign(cellStarts_.size(), 0);
    std::vector<int>* lastSide = nullptr;
    int lastSideOf = 0;
    for (const Gridded& each : living) {
        int cell = cellOfIndex_[std::size_t(each.index)];
        Character& character = *each.character;
        // Going through the living in the roll's order is what keeps that order within a cell. The
        // slot lets noteMoved find the copy without a search.
        character.gridSlot_ = cellStarts_[std::size_t(cell)] + filled[std::size_t(cell)]++;
        gridded_[std::size_t(character.gridSlot_)] = each;
        // The side is looked up only when it differs from the last character's. sideOf may grow
        // bySide_ and move its lists, but lastSide is set anew by that same call.
        if (!lastSide || lastSideOf != character.side) lastSide = &sideOf(lastSideOf = character.side);
        lastSide->push_back(each.index);
    }
    griddedCount_ = characters_.size();
    movedSinceGrid_ = 0.0f;
    griddedFrame_ = engine().time().frameCount;
    griddedStep_ = physicsSteps_;
}

void Arena::noteMoved(Character& character, const glm::vec3& now, float distance) {
    // The largest distance is kept, not a sum, so `distance` has to cover the whole way from where
    // the character stood when the grid was made; otherwise the searches would look in too few
    // cells.
    movedSinceGrid_ = std::max(movedSinceGrid_, distance);
    std::size_t slot = std::size_t(character.gridSlot_);
    // A character may carry a slot from an older grid, so the entry must name this very one before
    // its copy is changed. It stays in its old cell.
    if (character.gridSlot_ >= 0 && slot < gridded_.size() && gridded_[slot].character == &character) {
        gridded_[slot].x = now.x;
        gridded_[slot].z = now.z;
    }
}

std::vector<int>& Arena::sideOf(int side) {
    for (auto& [each, indexes] : bySide_)
        if (each == side) return indexes;
    return bySide_.emplace_back(side, std::vector<int>{}).second;
}

void Arena::refreshGrid() {
    // Questions within one frame and step share a grid.
    if (griddedStep_ != physicsSteps_ || griddedFrame_ != engine().time().frameCount) buildGrid();
}

const std::vector<Character*>& Arena::enemiesOf(int side) {
    // Has to come before nearIndexes_ is filled, for buildGrid uses that vector as scratch.
    refreshGrid();
    // Each side's list is in the roll's order already: one other side is taken as it is, more are merged.
    std::vector<int>& indexes = nearIndexes_;
    indexes.clear();
    for (auto& [each, ofSide] : bySide_) {
        if (each == side) continue;
        // An offset, not an iterator, since the insert may move the vector. The lists 0, 3 and 1,
        // 4 merge into 0, 1, 3, 4.
        const auto middle = long(indexes.size());
        indexes.insert(indexes.end(), ofSide.begin(), ofSide.end());
        std::inplace_merge(indexes.begin(), indexes.begin() + middle, indexes.end());
    }
    // Asked of the character itself, which may have died or changed sides since the grid was made.
    auto enemy = [&](std::size_t i) {
        Character* each = characters_[i].get();
        return each && each->alive() && each->side != side;
    };
    near_.clear();
    for (int i : indexes)
        if (enemy(std::size_t(i))) near_.push_back(characters_[std::size_t(i)].get());
    for (std::size_t i = griddedCount_; i < characters_.size(); ++i) // taken on since the grid was made
        if (enemy(i)) near_.push_back(characters_[i].get());
    return near_;
}

const std::vector<Character*>& Arena::charactersAlong(const glm::vec3& from, const glm::vec3& to, float reach) {
    refreshGrid();
    near_.clear();
    glm::vec3 line = flat(to - from);
    float length = glm::length(line);
    // Without a length there is no direction to divide out, and nobody is found.
    if (length < 1e-4f) return near_;
    line /= length;
    auto beside = [&](const Character& each) {
        if (!each.alive()) return false;
        glm::vec3 offset = flat(each.position() - from);
        float along = glm::dot(offset, line);
        // The nearest point on the line must lie strictly between the ends, so a character behind
        // `from` or past `to` is left out even if its body overlaps that end.
        return along > 0.0f && along < length && glm::length(offset - line * along) < each.radius + reach;
    };
    // A character can touch the band from a cell outside it, by its radius or by having moved
    // since the grid was made; the margin takes in both.
    float margin = reach + gridWidest_ + movedSinceGrid_;
    auto cell = [&](float at, float origin, int cells) {
        return std::clamp(int(std::floor((at - origin) / gridCell_)), 0, cells - 1);
    };
    int firstRow = cell(std::min(from.z, to.z) - margin, gridZ_, gridRows_);
    int lastRow = cell(std::max(from.z, to.z) + margin, gridZ_, gridRows_);
    constexpr float endless = std::numeric_limits<float>::max();
    for (int row = firstRow; row <= lastRow; ++row) {
        // The part of the segment whose band crosses this row (an edge row holds whoever stood beyond it).
        float low = row == 0 ? -endless : gridZ_ + float(row) * gridCell_ - margin;
        float high = row == gridRows_ - 1 ? endless : gridZ_ + float(row + 1) * gridCell_ + margin;
        float first = 0.0f, last = 1.0f, dz = to.z - from.z;
        if (std::abs(dz) > 1e-6f) {
            // The fractions of the segment at which it enters and leaves the row's band. From z 0
            // to 10 with gridZ_ 0, cells of 1 and margin 1, an inner row 4 reaches from 3 to 6, so
            // 0.3 to 0.6; only the columns beside that stretch are searched.
            float a = (low - from.z) / dz, b = (high - from.z) / dz;
            first = std::max(0.0f, std::min(a, b));
            last = std::min(1.0f, std::max(a, b));
            if (first > last) continue;
        }
        float x0 = from.x + (to.x - from.x) * first, x1 = from.x + (to.x - from.x) * last;
        int firstColumn = cell(std::min(x0, x1) - margin, gridX_, gridColumns_);
        int lastColumn = cell(std::max(x0, x1) + margin, gridX_, gridColumns_);
        // A row's cells lie side by side in gridded_, so its columns make one run. The extra entry
        // at the end of cellStarts_ closes the very last cell.
        std::size_t begin = std::size_t(cellStarts_[std::size_t(row * gridColumns_ + firstColumn)]);
        std::size_t end = std::size_t(cellStarts_[std::size_t(row * gridColumns_ + lastColumn + 1)]);
        for (std::size_t k = begin; k < end; ++k)
            if (beside(*gridded_[k].character)) near_.push_back(gridded_[k].character);
    }
    for (std::size_t i = griddedCount_; i < characters_.size(); ++i) // taken on since the grid was made
        if (Character* each = characters_[i].get(); each && beside(*each)) near_.push_back(each);
    return near_;
}

// Visits everyone in a rectangle of cells, so `visit` must test the distance itself. Callers
// refresh the grid first. The entry is passed from gridded_ itself, which lets findCrowd work out
// its place.
template <class Visit> void Arena::forEachGriddedWithin(const glm::vec3& at, float margin, Visit visit) const {
    auto [firstColumn, lastColumn] = cellSpan(at.x - margin, at.x + margin, gridX_, gridCell_, gridColumns_);
    auto [firstRow, lastRow] = cellSpan(at.z - margin, at.z + margin, gridZ_, gridCell_, gridRows_);
    for (int row = firstRow; row <= lastRow; ++row) {
        auto begin = std::size_t(cellStarts_[std::size_t(row * gridColumns_ + firstColumn)]);
        auto end = std::size_t(cellStarts_[std::size_t(row * gridColumns_ + lastColumn + 1)]);
        for (std::size_t k = begin; k < end; ++k) visit(gridded_[k]);
    }
}

const std::vector<Character*>& Arena::charactersNear(const glm::vec3& at, float reach) {
    refreshGrid();
    // A character on the grid is still on the roll, for leaving it makes the grid again.
    auto nearNow = [&](const Character& each) {
        if (!each.alive()) return false;
        glm::vec3 apart = each.position() - at;
        return apart.x * apart.x + apart.z * apart.z < (each.radius + reach) * (each.radius + reach);
    };
    auto near = [&](std::size_t i) {
        Character* each = characters_[i].get();
        return each && nearNow(*each);
    };
    std::vector<std::pair<int, Character*>>& found = nearFound_;
    found.clear();
    forEachGriddedWithin(at, reach + gridWidest_ + movedSinceGrid_, [&](const Gridded& each) {
        // A cheap test on the copied feet, with slack for moves; nearNow then decides by the
        // character's present position.
        float dx = each.x - at.x, dz = each.z - at.z, within = each.radius + reach + movedSinceGrid_;
        if (dx * dx + dz * dz < within * within && nearNow(*each.character)) found.emplace_back(each.index, each.character);
    });
    // No two entries share an index, so this is the roll's order and the pointers are never
    // compared. The late ones below have higher indexes and keep that order.
    std::sort(found.begin(), found.end());
    near_.clear();
    for (auto [index, character] : found) near_.push_back(character);
    for (std::size_t i = griddedCount_; i < characters_.size(); ++i) // taken on since the grid was made
        if (near(i)) near_.push_back(characters_[i].get());
    return near_;
}

// The search of charactersNear over the grid's copy of the feet: a character stays in the cell it
// stood in at the grid's making, within movedSinceGrid_ of it, while its copy follows its motor.
// The grid holds only the living: a death leaves the roll, which makes the grid again.
const std::vector<Arena::Neighbour>& Arena::crowdNear(const glm::vec3& at, float reach) {
    crowd_.clear();
    forEachInCrowd(at, reach, [](const Neighbour&) { return true; },
                   [&](const Neighbour& each) { crowd_.push_back(each); });
    return crowd_;
}

// Each one found is a key of its index on the roll over its place in gridded_, in the grid's order.
const std::vector<std::uint64_t>& Arena::findCrowd(const glm::vec3& at, float reach) {
    refreshGrid();
    std::vector<std::uint64_t>& found = crowdFound_;
    found.clear();
    std::size_t visits = 0;
    forEachGriddedWithin(at, reach + gridWidest_ + movedSinceGrid_, [&](const Gridded& each) {
        ++visits;
        // No slack for moves here, as the copies follow them; the cells searched need it, because
        // a moved character stays listed in its old cell.
        float dx = each.x - at.x, dz = each.z - at.z, within = each.radius + reach;
        if (dx * dx + dz * dz < within * within)
            found.push_back(std::uint64_t(each.index) << 32 | std::uint64_t(&each - gridded_.data()));
    });
    work.crowdVisits += long(visits);
    return found;
}

// Into the roll's order: a crowd is a handful, so one by one into its place.
void Arena::orderCrowd() {
    std::vector<std::uint64_t>& found = crowdFound_;
    // Works on what findCrowd left. Each key slides down past the larger ones: indexes 5, 2, 4
    // become 2, 5, 4 and then 2, 4, 5.
    for (std::size_t i = 1; i < found.size(); ++i) {
        std::uint64_t key = found[i];
        std::size_t k = i;
        for (; k > 0 && found[k - 1] > key; --k) found[k] = found[k - 1];
        found[k] = key;
    }
}

bool Arena::lateNeighbour(std::size_t index, const glm::vec3& at, float reach, Neighbour& neighbour) const {
    Character* each = characters_[index].get();
    if (!each || !each->alive()) return false;
    glm::vec3 feet = each->position();
    float dx = feet.x - at.x, dz = feet.z - at.z, within = each->radius + reach;
    // Filled in even when the character turns out to be too far off, so it counts only if the
    // answer is true.
    neighbour = {each, feet.x, feet.z, each->radius};
    return dx * dx + dz * dz < within * within;
}

void Arena::noteShot(const glm::vec3& from, const glm::vec3& to, bool hitBody, bool stopped) {
    constexpr std::size_t mostKept = 128;
    double now = engine().time().time;
    // Shots are added in order of time, so the front is the oldest. Making room before adding
    // keeps the list at 128 or fewer.
    while (!recentShots_.empty() &&
           (recentShots_.size() >= mostKept || recentShots_.front().time < now - shotTraceSeconds))
        recentShots_.pop_front();
    recentShots_.push_back({from, to, hitBody, now, stopped});
}

void Arena::describe(Fields& fields) const {
    nlohmann::json deaths = nlohmann::json::object();
    // JSON object keys are strings, hence the side's number as text.
    for (auto& [side, count] : deathsBySide) deaths[std::to_string(side)] = count;
    // The box count is 0 until a question has built the arena, and again after rebuild. The
    // character count is the roll's length, the dead included.
    fields.add("boxes", int(boxes_.size()))
        .add("characters", int(characters_.size()))
        .add("shotsFired", shotsFired)
        .add("shotsHit", shotsHit)
        .add("friendlyFire", friendlyFire)
        .add("deathsBySide", deaths);
}

void Arena::drawInWorld(WorldFrame& frame) const { drawShotTracers(*this, frame); }

} // namespace engine::character
