// The bare work of a match (bare_match.h): boxes in a collision world of the library's own, whose
// rays are the sight lines and the first half of a shot; the body parts' capsules in a broadphase
// tree of their own, which the second half of a shot walks, met exactly; paths over a navigation
// mesh of the same boxes; and the characters as an array of feet, kept apart through a grid made
// once per physics step and pushed out of the boxes with each box's turn worked out beforehand.
#include "bare_match.h"

#include "platform/character/Arena.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/NavigationMesh.h"
#include "platform/character/StaticBox.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldTransform.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace bare {

namespace character = engine::character;
using Kind = character::ArenaWork::Kind;

namespace {

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Yaw is in radians about the up axis. Rays meet every box, but only those marked as obstacles
// push characters out, and only the others can give walkable ground.
struct Box {
    glm::vec3 center, halfExtents;
    float yaw;
    bool obstacle;
};

// An obstacle as the push-out reads it: its turn's cosine and sine, its height span and the circle round it.
struct Obstacle {
    // `around` is the footprint's half diagonal, so half sizes 3 and 4 give 5; it lets the
    // push-out dismiss a far box without turning anything into its frame.
    float x, z, halfX, halfZ, bottom, top, c, s, around;
};

struct PartShape {
    // `height` is the capsule's centre above the feet. `halfHeight` covers only the straight
    // middle, so the capsule ends at halfHeight + radius from its centre.
    float height, radius, halfHeight;
};

// From a capsule's centre to its box's corner, a little wider than the capsule (as the library's
// worlds keep every box), so that the tree refits a walking capsule's box less often.
btVector3 reachOf(const PartShape& part) {
    constexpr float slack = 0.02f;
    return {part.radius + slack, part.radius + part.halfHeight + slack, part.radius + slack};
}

struct Agent {
    float x = 0.0f, y = 0.0f, z = 0.0f, radius = 0.4f;
    // `moved` marks an agent whose feet have changed since its capsules were last placed in the
    // tree; the next PartSync clears it.
    bool alive = false, moved = false;
};

struct Piece {
    Kind kind;
    int who; // an agent, -1 for none
    glm::vec3 from, to;
    float radius;
};

// Where a ray from `from` along `line` (t from 0 to 1) enters an upright capsule, or -1.
float entryInto(const btVector3& from, const btVector3& line, const btVector3& center, float radius, float halfHeight) {
    // The straight side and the two end spheres are solved separately and the smallest t in range
    // wins. A line that starts inside the capsule has its entry behind it, at a negative t, and so
    // gives -1.
    float nearest = -1.0f;
    auto take = [&](float t) {
        if (t >= 0.0f && t <= 1.0f && (nearest < 0.0f || t < nearest)) nearest = t;
    };
    const btVector3 o = from - center;
    const float a = line.x() * line.x() + line.z() * line.z();
    // A vertical line never crosses the side, and dividing by its `a` would blow up; only the end
    // spheres can answer for it.
    if (a > 1e-12f) {
        const float b = o.x() * line.x() + o.z() * line.z();
        // The quadratic is written with half its middle term, so the entry is (-b - sqrt(disc)) /
        // a. From x = -5 along (10, 0, 0) with radius 1: a = 100, b = -50, disc = 2500 - 2400 =
        // 100, t = 0.4, which is x = -1.
        const float disc = b * b - a * (o.x() * o.x() + o.z() * o.z() - radius * radius);
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            // The side is solved as an endless cylinder, so an entry above or below the straight
            // part is dropped and left to the end spheres.
            if (std::abs(o.y() + t * line.y()) <= halfHeight) take(t);
        }
    }
    const float aa = line.dot(line);
    for (float end : {-halfHeight, halfHeight}) {
        const btVector3 w = o - btVector3(0, end, 0);
        const float b = w.dot(line), disc = b * b - aa * (w.dot(w) - radius * radius);
        // A line of no length is skipped before the division by `aa`.
        if (aa <= 0.0f || disc < 0.0f) continue;
        const float t = (-b - std::sqrt(disc)) / aa;
        // Only the outer half of each end sphere is the capsule's surface. With halfHeight 0.5, an
        // entry into the upper sphere at height 0.3 lies within the straight part and does not
        // count.
        if ((o.y() + t * line.y()) * (end > 0.0f ? 1.0f : -1.0f) >= halfHeight) take(t);
    }
    return nearest;
}

} // namespace

// Members are built top down and destroyed bottom up, so the configuration, dispatcher and box
// tree must stay above the collision world that points to them.
struct BareMatch::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase boxPhase;
    btCollisionWorld boxes{&dispatcher, &boxPhase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxObjects;
    std::vector<Obstacle> obstacles;
    character::NavigationMesh navigation;
    std::vector<glm::vec3> corners;

    btDbvtBroadphase partPhase;              // the capsules' tree; only rays walk it
    std::vector<PartShape> layout;           // a character's parts, above its feet
    std::vector<btBroadphaseProxy*> proxies; // agent * layout.size() + part
    std::vector<Agent> agents;
    // The character's address serves only as a key here. Indices are handed out in order of first
    // sight and never reused, so an agent keeps its place in `agents` and `proxies`.
    std::unordered_map<const void*, int> agentOf;
    std::vector<Piece> pieces;
    long partHits = 0;

    // The grid of the living feet, made at the first move of each physics step.
    bool gridStale = true;
    // `cell` is a grid square's side, `widest` the largest living radius when the grid was made,
    // and `moved` the longest single move since then; the last two widen the neighbour search.
    float cell = 1.0f, originX = 0.0f, originZ = 0.0f, widest = 0.0f, moved = 0.0f;
    int columns = 0, rows = 0;
    // Cell c's agents are gridded[cellStarts[c]] up to, but not including, gridded[cellStarts[c +
    // 1]]. `cellOf` is -1 for the dead, and `late` lists those who entered after the grid was
    // made.
    std::vector<int> cellStarts, gridded, cellOf, late;

    Impl() {
        // Deferred, the trees do not look for overlapping pairs whenever a box is added or moved.
        // Nothing here asks for pairs; both trees serve rays.
        boxPhase.m_deferedcollide = true;
        partPhase.m_deferedcollide = true;
        // Stretches a moved box ahead along its motion, so an agent walking steadily stays inside
        // it for longer before the tree has to change.
        partPhase.setVelocityPrediction(2.0f);
    }
    // The collision objects are declared after the world and would be freed before it, so they are
    // taken out first. The capsules' proxies belong to their tree and go back through it; empty
    // slots are agents with no capsules placed.
    ~Impl() {
        for (auto& object : boxObjects) boxes.removeCollisionObject(object.get());
        for (btBroadphaseProxy* proxy : proxies)
            if (proxy) partPhase.destroyProxy(proxy, &dispatcher);
    }

    void addBoxes(const std::vector<Box>& all);
    void addAgentsUpTo(std::size_t count);
    void placeParts(int agent);
    void buildGrid();
    void move(const Piece& piece);
    glm::vec3 keepApart(int self, glm::vec3 to);
    glm::vec3 pushOut(const glm::vec3& from, glm::vec3 at, float radius) const;
    void shoot(const Piece& piece);
};

// Each box becomes a static collision object for the rays and twelve triangles for the navigation
// mesh, and an obstacle also becomes an entry for the push-out.
void BareMatch::Impl::addBoxes(const std::vector<Box>& all) {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<bool> walkable;
    // Indices into the eight corners made below, where bit 2 is +x, bit 1 is +y and bit 0 is +z,
    // so corner 6 is +x, +y, -z. Each face is wound so that its normal points out of the box; the
    // walkable test relies on that.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const Box& box : all) {
        auto& shape = boxShapes.emplace_back(std::make_unique<btBoxShape>(bt(box.halfExtents)));
        auto& object = boxObjects.emplace_back(std::make_unique<btCollisionObject>());
        object->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), box.yaw), bt(box.center)));
        object->setCollisionShape(shape.get());
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // The mask leaves out the static group, so the boxes never pair with each other; a ray's
        // default filter still meets them.
        boxes.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        if (box.obstacle)
            obstacles.push_back({box.center.x, box.center.z, box.halfExtents.x, box.halfExtents.z,
                                 box.center.y - box.halfExtents.y, box.center.y + box.halfExtents.y, std::cos(box.yaw),
                                 std::sin(box.yaw), std::hypot(box.halfExtents.x, box.halfExtents.z)});
        int first = int(vertices.size());
        glm::quat turn = glm::angleAxis(box.yaw, glm::vec3(0.0f, 1.0f, 0.0f));
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 sign{corner & 4 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 1 ? 1.0f : -1.0f};
            vertices.push_back(box.center + turn * (sign * box.halfExtents));
        }
        for (const auto& face : faces)
            for (int half = 0; half < 2; ++half) {
                // Splits the face into two triangles that share its first corner and keep its
                // winding: {2, 3, 7, 6} gives 2, 3, 7 and 2, 7, 6.
                int a = first + face[0], b = first + face[1 + half], c = first + face[2 + half];
                triangles.insert(triangles.end(), {a, b, c});
                glm::vec3 normal = glm::cross(vertices[std::size_t(b)] - vertices[std::size_t(a)],
                                              vertices[std::size_t(c)] - vertices[std::size_t(a)]);
                // One flag per triangle. Boxes turn only about the up axis, so normals have y of
                // 1, 0 or -1 and just the tops pass. Obstacles' triangles go to the mesh too,
                // flagged unwalkable.
                walkable.push_back(!box.obstacle && glm::normalize(normal).y > 0.9f);
            }
    }
    navigation.build(vertices, triangles, walkable, character::NavigationSettings{});
}

void BareMatch::Impl::addAgentsUpTo(std::size_t count) {
    // Only ever grows. New agents start dead and new proxy slots empty, and as the layout is fixed
    // after construction, the existing slots keep their indices.
    if (agents.size() < count) agents.resize(count);
    proxies.resize(agents.size() * layout.size(), nullptr);
}

// A living agent's capsules where its feet stand, in the tree from its first placing on; a dead
// one's taken out of the tree.
void BareMatch::Impl::placeParts(int agent) {
    const Agent& each = agents[std::size_t(agent)];
    for (std::size_t k = 0; k < layout.size(); ++k) {
        // A reference into the slot, so that creating or destroying a proxy below is recorded
        // there.
        btBroadphaseProxy*& proxy = proxies[std::size_t(agent) * layout.size() + k];
        if (!each.alive) {
            if (proxy) partPhase.destroyProxy(proxy, &dispatcher);
            proxy = nullptr;
            continue;
        }
        const PartShape& part = layout[k];
        btVector3 at(each.x, each.y + part.height, each.z), reach = reachOf(part);
        if (proxy) {
            partPhase.setAabb(proxy, at - reach, at + reach, &dispatcher);
            continue;
        }
        // The proxy's user pointer carries the slot's number, not an address; shoot() divides it
        // back. With 6 parts, slot 20 is agent 3, part 2.
        auto index = reinterpret_cast<void*>(std::intptr_t(std::size_t(agent) * layout.size() + k));
        proxy =
            partPhase.createProxy(at - reach, at + reach, CAPSULE_SHAPE_PROXYTYPE, index,
                                  btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::DefaultFilter, &dispatcher);
    }
}

// A counting sort of the living agents by cell: find the bounds, count per cell, sum the counts
// into starts, then drop each index into place. As it reads the present positions, `moved` and
// `late` start over.
void BareMatch::Impl::buildGrid() {
    gridStale = false;
    moved = 0.0f;
    widest = 0.0f;
    float lowX = 0.0f, lowZ = 0.0f, highX = 0.0f, highZ = 0.0f;
    // The first living agent replaces the zero bounds, which would otherwise stretch the grid to
    // the world's origin. With nobody alive the grid is one empty cell.
    bool any = false;
    for (const Agent& each : agents) {
        if (!each.alive) continue;
        lowX = any ? std::min(lowX, each.x) : each.x, highX = any ? std::max(highX, each.x) : each.x;
        lowZ = any ? std::min(lowZ, each.z) : each.z, highZ = any ? std::max(highZ, each.z) : each.z;
        widest = std::max(widest, each.radius);
        any = true;
    }
    // Cells are at least 1 wide and grow with the spread, so neither side has more than about 256
    // of them: a spread of 510 gives cells of 2 and 256 columns.
    cell = std::max({1.0f, (highX - lowX) / 255.0f, (highZ - lowZ) / 255.0f});
    originX = lowX, originZ = lowZ;
    columns = int((highX - lowX) / cell) + 1, rows = int((highZ - lowZ) / cell) + 1;
    cellStarts.assign(std::size_t(columns * rows) + 1, 0);
    cellOf.assign(agents.size(), -1);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Agent& each = agents[i];
        if (!each.alive) continue;
        int column = std::clamp(int((each.x - originX) / cell), 0, columns - 1);
        int row = std::clamp(int((each.z - originZ) / cell), 0, rows - 1);
        cellOf[i] = row * columns + column;
        // Counted one slot further on, so that the running sum yields starts: counts 2, 0, 3 are
        // stored as 0, 2, 0, 3 and become 0, 2, 2, 5, which puts the third cell at 2 to 4.
        ++cellStarts[std::size_t(cellOf[i]) + 1];
    }
    for (std::size_t c = 1; c < cellStarts.size(); ++c) cellStarts[c] += cellStarts[c - 1];
    gridded.resize(std::size_t(cellStarts.back()));
    // A copy of the starts serves as write positions, because `cellStarts` itself must stay intact
    // for the lookups.
    std::vector<int> filled(cellStarts.begin(), cellStarts.end() - 1);
    for (std::size_t i = 0; i < agents.size(); ++i)
        if (cellOf[i] >= 0) gridded[std::size_t(filled[std::size_t(cellOf[i])]++)] = int(i);
    late.clear();
}

// Steps out of every living agent it would walk into, no farther than its radius in one step.
glm::vec3 BareMatch::Impl::keepApart(int self, glm::vec3 to) {
    const Agent& me = agents[std::size_t(self)];
    // How far off a neighbour's cell may be and still matter: both radii, the distance `at` may
    // drift from `to`, and the shift of neighbours since the grid was made. With radii of 0.4 and
    // `moved` at 0.1 that is 1.3.
    const float farthest = me.radius, margin = me.radius + farthest + widest + moved;
    glm::vec3 at = to;
    auto push = [&](int other) {
        const Agent& them = agents[std::size_t(other)];
        if (other == self || !them.alive) return;
        float dx = at.x - them.x, dz = at.z - them.z, reach = me.radius + them.radius;
        float squared = dx * dx + dz * dz;
        // Two agents on practically the same spot have no direction to part in, and dividing by
        // their distance would blow up, so they are left as they are.
        if (squared >= reach * reach || squared < 1e-10f) return;
        // Lengthens the offset to the sum of the radii: with reach 0.8 and distance 0.5, `by` is
        // 0.6 and the offset grows by 0.3 to 0.8. The next neighbour is tested from the new place,
        // so the order counts.
        float distance = std::sqrt(squared), by = (reach - distance) / distance;
        at.x += dx * by, at.z += dz * by;
        float px = at.x - to.x, pz = at.z - to.z, length = std::sqrt(px * px + pz * pz);
        // Caps the total drift from `to`, not the single push: at radius 0.4, a drift of 0.6 is
        // scaled back to 0.4 in the same direction.
        if (length > farthest) at.x = to.x + px * (farthest / length), at.z = to.z + pz * (farthest / length);
    };
    // First and last cell within the margin on one axis, clamped so that a place beyond the grid
    // still looks at its edge cells.
    auto span = [&](float middle, float origin, int cells) {
        return std::pair{std::clamp(int(std::floor((middle - margin - origin) / cell)), 0, cells - 1),
                         std::clamp(int(std::floor((middle + margin - origin) / cell)), 0, cells - 1)};
    };
    auto [firstColumn, lastColumn] = span(to.x, originX, columns);
    auto [firstRow, lastRow] = span(to.z, originZ, rows);
    for (int row = firstRow; row <= lastRow; ++row) {
        int begin = cellStarts[std::size_t(row * columns + firstColumn)];
        // A row's cells lie side by side in `gridded`, so its columns are read as one run. The
        // extra last entry of `cellStarts` closes the run of the very last cell.
        int end = cellStarts[std::size_t(row * columns + lastColumn + 1)];
        for (int k = begin; k < end; ++k) push(gridded[std::size_t(k)]);
    }
    for (int other : late) push(other);
    return at;
}

// Out of every obstacle box the cylinder overlaps, in the box's own frame; twice, for corners.
glm::vec3 BareMatch::Impl::pushOut(const glm::vec3& from, glm::vec3 at, float radius) const {
    for (int pass = 0; pass < 2; ++pass)
        for (const Obstacle& box : obstacles) {
            // Height is judged from where the move starts. With feet at 0, a box whose top is at
            // 0.25 does not block and one reaching 0.5 does; a box that begins above 1.5 is passed
            // under.
            if (box.top < from.y + 0.3f || box.bottom > from.y + 1.5f) continue;
            float ox = at.x - box.x, oz = at.z - box.z, clear = box.around + radius;
            if (ox * ox + oz * oz >= clear * clear) continue;
            // Turns the offset back by the box's yaw, so that the box lies along the axes; the
            // last two lines of the loop turn the result forward again.
            float lx = box.c * ox - box.s * oz, lz = box.s * ox + box.c * oz;
            // The point of the footprint nearest to the centre. It equals the centre itself when
            // that is inside the box, which makes the distance 0.
            float cx = std::clamp(lx, -box.halfX, box.halfX), cz = std::clamp(lz, -box.halfZ, box.halfZ);
            float dx = lx - cx, dz = lz - cz, distance = std::sqrt(dx * dx + dz * dz);
            if (distance >= radius) continue;
            if (distance > 1e-6f) {
                // The centre is outside but too near, so it moves straight away from the nearest
                // point until the distance is the radius: half size 1, radius 0.4 and lx 1.2 give
                // 1.4.
                lx = cx + dx / distance * radius;
                lz = cz + dz / distance * radius;
            } else if (box.halfX - std::abs(lx) < box.halfZ - std::abs(lz)) {
                // The centre is inside, so it leaves by the nearer pair of sides, on the side it
                // is already on: half size 1, radius 0.4 and lx -0.8 give -1.4.
                lx = std::copysign(box.halfX + radius, lx);
            } else {
                lz = std::copysign(box.halfZ + radius, lz);
            }
            at.x = box.x + box.c * lx + box.s * lz;
            at.z = box.z - box.s * lx + box.c * lz;
        }
    return at;
}

void BareMatch::Impl::move(const Piece& piece) {
    if (gridStale) buildGrid();
    Agent& agent = agents[std::size_t(piece.who)];
    // The boxes have the last word, since making way for a neighbour can carry an agent into a
    // wall.
    glm::vec3 to = pushOut(piece.from, keepApart(piece.who, piece.to), piece.radius);
    // Measured from the agent's own place in this replay, which is what the grid was made from,
    // and not from the logged start of the move.
    float dx = to.x - agent.x, dz = to.z - agent.z;
    moved = std::max(moved, std::sqrt(dx * dx + dz * dz));
    agent.x = to.x, agent.y = to.y, agent.z = to.z;
    agent.moved = true;
}

// The nearest box on the line, then the nearest capsule short of it of a living agent but the shooter.
void BareMatch::Impl::shoot(const Piece& piece) {
    btVector3 from = bt(piece.from), to = bt(piece.to);
    btCollisionWorld::ClosestRayResultCallback wall(from, to);
    boxes.rayTest(from, to, wall);
    // Shortens the line to the wall, so capsules behind it are out of reach; the fractions below
    // are shares of the shortened line.
    if (wall.hasHit()) to = wall.m_hitPointWorld;
    // The tree hands over capsules whose boxes the line may cross, in no order of distance, so
    // each is solved exactly and the nearest kept.
    struct Nearest : btBroadphaseRayCallback {
        Impl* bare;
        int shooter;
        btVector3 from, line;
        float fraction = 1.0f;
        int part = -1;
        bool process(const btBroadphaseProxy* proxy) override {
            auto index = std::size_t(reinterpret_cast<std::intptr_t>(proxy->m_clientObject));
            std::size_t agent = index / bare->layout.size();
            const Agent& owner = bare->agents[agent];
            if (int(agent) == shooter || !owner.alive) return true;
            const PartShape& shape = bare->layout[index % bare->layout.size()];
            float t = entryInto(from, line, btVector3(owner.x, owner.y + shape.height, owner.z), shape.radius,
                                shape.halfHeight);
            // `part < 0` lets the first hit count even at a fraction of 1, which is not below the
            // starting value.
            if (t >= 0.0f && (part < 0 || t < fraction)) fraction = t, part = int(index);
            return true;
        }
    } nearest;
    nearest.bare = this;
    nearest.shooter = piece.who;
    nearest.from = from;
    nearest.line = to - from;
    // A line of no length cannot be normalised, so it gets an arbitrary direction.
    const btVector3 direction = nearest.line.fuzzyZero() ? btVector3(1, 0, 0) : nearest.line.normalized();
    for (int axis = 0; axis < 3; ++axis) {
        // The tree's box test reads these fields, and the caller has to fill them in. A zero
        // component gets a huge inverse instead of a division by zero, and the sign tells which
        // side of a box is met first on that axis.
        nearest.m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
        nearest.m_signs[axis] = nearest.m_rayDirectionInverse[axis] < 0;
    }
    // The direction has length 1, so this is the line's length: 8 for a line of (0, 0, -8).
    nearest.m_lambda_max = direction.dot(nearest.line);
    partPhase.rayTest(from, to, nearest);
    partHits += nearest.part >= 0;
}

BareMatch::BareMatch(engine::Engine& engine) : impl_(std::make_unique<Impl>()) {
    std::vector<Box> all;
    for (auto& root : engine.activeScene().roots())
        for (auto* box : root->getComponentsInChildren<character::StaticBox>()) {
            // Reads the yaw from where the box's -Z axis points: a quarter turn sends it to (-1,
            // 0, 0), and atan2(1, 0) gives a quarter turn back. Any tilt is dropped.
            glm::vec3 look = glm::quat_cast(engine::worldMatrix(box->gameObject())) * glm::vec3(0.0f, 0.0f, -1.0f);
            all.push_back({engine::worldPosition(box->gameObject()), box->halfExtents, std::atan2(-look.x, -look.z),
                           box->kind != character::BoxKind::Floor});
        }
    impl_->addBoxes(all);
    // The first character that has body parts sets the layout for all agents, as heights above its
    // feet.
    for (auto& each : character::Arena::of(engine)->characters()) {
        if (!each) continue;
        for (auto* part : each->gameObject().getComponentsInChildren<character::BodyPart>())
            impl_->layout.push_back(
                {engine::worldPosition(part->gameObject()).y - each->position().y, part->radius, part->halfHeight});
        if (!impl_->layout.empty()) break;
    }
}

BareMatch::~BareMatch() = default;

// Sets the agents to the living characters' present places. All are marked dead first, so that one
// no longer on the roll loses its capsules in the final placing. A replay moves the agents, so
// call this again before repeating one from the same start.
void BareMatch::standLike(engine::Engine& engine) {
    Impl& bare = *impl_;
    for (Agent& each : bare.agents) each.alive = false;
    const auto& roll = character::Arena::of(engine)->characters();
    for (auto& each : roll) {
        if (!each || !each->alive()) continue;
        // A known character keeps its index; a new one gets the count so far, so the fourth gets
        // 3.
        auto [found, added] = bare.agentOf.try_emplace(each.get(), int(bare.agentOf.size()));
        bare.addAgentsUpTo(bare.agentOf.size());
        glm::vec3 feet = each->position();
        bare.agents[std::size_t(found->second)] = Agent{feet.x, feet.y, feet.z, each->radius, true, false};
    }
    for (int i = 0; i < int(bare.agents.size()); ++i) bare.placeParts(i);
}

// Turns the log's addresses into indices ahead of time, so that replay() looks nothing up. Agents
// first seen here stay dead until their Enter.
void BareMatch::take(const std::vector<character::ArenaWork::Piece>& log) {
    Impl& bare = *impl_;
    bare.pieces.clear();
    auto agent = [&](const void* who) {
        // A piece of nobody's gets -1 and no place in the map.
        if (!who) return -1;
        auto [found, added] = bare.agentOf.try_emplace(who, int(bare.agentOf.size()));
        return found->second;
    };
    for (const auto& piece : log) {
        int who = agent(piece.who);
        bare.pieces.push_back({piece.kind, who, piece.from, piece.to, piece.radius});
    }
    bare.addAgentsUpTo(bare.agentOf.size());
    bare.gridStale = true;
    bare.partHits = 0;
}

// Runs the pieces in logged order, since each move depends on where the earlier ones left the
// agents. Sight and path results are dropped; shots leave only their hit count.
void BareMatch::replay() {
    Impl& bare = *impl_;
    for (const Piece& piece : bare.pieces) {
        switch (piece.kind) {
        // Only marks the grid; a step without moves never builds one.
        case Kind::Step: bare.gridStale = true; break;
        case Kind::Sight: {
            btCollisionWorld::ClosestRayResultCallback sight(bt(piece.from), bt(piece.to));
            bare.boxes.rayTest(bt(piece.from), bt(piece.to), sight);
            break;
        }
        case Kind::Shot: bare.shoot(piece); break;
        case Kind::Path: bare.navigation.findPath(piece.from, piece.to, bare.corners); break;
        case Kind::Move: bare.move(piece); break;
        case Kind::PartSync:
            // Agents that have not moved keep their boxes in the tree untouched.
            for (int i = 0; i < int(bare.agents.size()); ++i)
                if (bare.agents[std::size_t(i)].moved) {
                    bare.agents[std::size_t(i)].moved = false;
                    bare.placeParts(i);
                }
            break;
        case Kind::Enter: {
            Agent& each = bare.agents[std::size_t(piece.who)];
            // Entering sets `moved`, so the capsules join the tree at the next PartSync.
            each = Agent{piece.from.x, piece.from.y, piece.from.z, piece.radius, true, true};
            // A grid already made does not hold the newcomer, so keepApart() finds it through
            // `late`; a stale one will take it in when rebuilt.
            if (!bare.gridStale) bare.late.push_back(piece.who);
            break;
        }
        case Kind::Leave:
            // The capsules go at once. The grid may still list the agent, but keepApart() passes
            // over the dead.
            bare.agents[std::size_t(piece.who)].alive = false;
            bare.placeParts(piece.who);
            break;
        }
    }
}

// Shots that met a capsule since the last take(), summed over all replays of that log.
long BareMatch::partHits() const { return impl_->partHits; }

const char* BareMatch::leftOut() {
    return "the brains' choices (targets, cover, strafes, attack turns), the weapons' timing, spread and damage, "
           "health and deaths, spawning and the profile paid at each kill, the engine's objects, their "
           "lifecycle and the frame loop";
}

} // namespace bare
