#include "platform/character/Character.h"

#include "platform/character/Arena.h"
#include "platform/character/BodyPart.h"
#include "platform/character/CharacterLook.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Figure.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::character {

namespace {
constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};

// Brings an angle into the range from -180 to 180, with 180 itself becoming -180. The second step
// is needed because fmod keeps the sign: -190 gives -10, then 350, then 170.
float wrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

float yawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(-direction.x, -direction.z)); }

// Each drawn part of the figure with the bone it is on and where it shows on the screen.
nlohmann::json partRecords(const WorldFrame& frame, const std::vector<FigurePart>& parts) {
    nlohmann::json records = nlohmann::json::array();
    for (const FigurePart& part : parts) {
        nlohmann::json record{{"part", part.name}, {"bone", boneName(part.bone)}};
        if (!part.weapon.empty()) record["weapon"] = part.weapon;
        if (auto rect = frame.screenRectOf(part.first, part.first + part.count))
            record["rect"] = {rect->x0, rect->y0, rect->x1, rect->y1};
        records.push_back(std::move(record));
    }
    return records;
}
} // namespace

// Keeps only the yaw of the object's rotation; pitch and roll are dropped. A look straight up or
// down has no yaw and counts as 0.
float Character::placedYaw() const {
    glm::vec3 look = gameObject().transform().localRotation * glm::vec3(0.0f, 0.0f, -1.0f);
    return (look.x == 0.0f && look.z == 0.0f) ? 0.0f : yawOf(look);
}

void Character::awake() {
    yaw_ = targetYaw_ = placedYaw();
    health_ = gameObject().getComponent<Health>();
    inventory_ = gameObject().getComponent<Inventory>();
    // Without a Health there is nothing to listen to: onDeath() is not hooked up and alive() stays
    // true.
    if (Health* health = health_.get()) health->addDeathListener([this](Health&, const std::string&) { onDeath(); });
}

// A spawner turns a new copy after it woke: the facing it was given counts from here on.
void Character::start() {
    yaw_ = placedYaw();
    // A turn asked for earlier keeps its target and is carried out from the placed facing. After
    // setYaw() the rotation already holds that yaw, so both values agree.
    if (!steered_) targetYaw_ = yaw_;
}

void Character::onEnable() {
    if (Arena* found = arena()) found->addCharacter(*this);
}

void Character::onDisable() {
    if (Arena* found = arena()) found->removeCharacter(*this);
}

void Character::setYaw(float degrees) {
    // Setting the target as well keeps the next physics step from turning back to an older one.
    yaw_ = targetYaw_ = wrapDegrees(degrees);
    steered_ = true;
    gameObject().transform().localRotation = glm::angleAxis(glm::radians(yaw_), up);
}

glm::vec3 Character::forward() const {
    float radians = glm::radians(yaw_);
    return {-std::sin(radians), 0.0f, -std::cos(radians)};
}

void Character::move(const glm::vec3& direction, bool run, float pace) {
    glm::vec3 flat{direction.x, 0.0f, direction.z};
    float length = glm::length(flat);
    // Too short to give a direction; dividing by this length could yield NaN.
    if (length < 1e-6f) return stop();
    direction_ = flat / length;
    // Stays in force until the next move() or stop(). Running at pace 0.5 with the default speeds
    // gives 6 * 0.5 = 3 units per second.
    speed_ = (run ? runSpeed : walkSpeed) * std::clamp(pace, 0.0f, 1.0f);
}

void Character::stop() {
    direction_ = glm::vec3(0.0f);
    speed_ = 0.0f;
}

void Character::turnTowards(const glm::vec3& direction) {
    // A direction with no ground part leaves the current target as it is.
    if (std::abs(direction.x) < 1e-6f && std::abs(direction.z) < 1e-6f) return;
    targetYaw_ = yawOf(direction);
    steered_ = true;
}

// Counts from the present yaw, not the target, so a turn still under way is dropped.
void Character::turnBy(float degrees) { setYaw(yaw_ + degrees); }

glm::vec3 Character::position() const {
    const GameObject& object = gameObject();
    return object.parent() ? worldPosition(object) : object.transform().localPosition;
}
glm::vec3 Character::eyePosition() const { return position() + up * eyeHeight; }
glm::vec3 Character::aimPoint() const { return position() + up * (height * 0.6f); }
bool Character::alive() const {
    Health* health = health_.get();
    return !health || !health->dead;
}
Health* Character::health() const { return health_.get(); }
Inventory* Character::inventory() const { return inventory_.get(); }

Arena* Character::arena() const {
    // The search is repeated on each call for as long as the handle is empty.
    if (!arena_) arena_ = Arena::of(engine());
    return arena_.get();
}

// The motor's physics step: turn towards the wanted yaw, then move the cylinder, sliding along
// whatever static geometry stops it.
void Character::fixedUpdate() {
    if (!alive()) return;
    float dt = engine().time().fixedDeltaTime;
    float turn = wrapDegrees(targetYaw_ - yaw_);
    if (turn != 0.0f) {
        float most = turnSpeed * dt;
        yaw_ = wrapDegrees(yaw_ + std::clamp(turn, -most, most));
        gameObject().transform().localRotation = glm::angleAxis(glm::radians(yaw_), up);
    }
    if (speed_ <= 0.0f) return;
    glm::vec3& local = gameObject().transform().localPosition;
    glm::vec3 from = position();
    glm::vec3 to = from + direction_ * (speed_ * dt);
    if (Arena* found = arena()) {
        ++found->work.motorMoves;
        found->work.note(ArenaWork::Kind::Move, this, from, to, radius);
        to = found->resolveMotion(from, keepApart(*found, to), radius);
        local += to - from;
        found->noteMoved(*this, position(), glm::length(to - from));
    } else {
        local += to - from;
    }
    footsteps_.moved(engine(), glm::length(to - from), speed_ > walkSpeed, position());
}

// A moving character steps out of the living characters it would walk into (the static geometry
// has the last word, so nobody is pushed into a wall). The steps out carry it no farther than its own
// radius in one physics step: a thick crowd clears over a few steps, and only the characters within
// that reach need looking at.
glm::vec3 Character::keepApart(Arena& arena, glm::vec3 to) const {
    const float farthest = radius;
    glm::vec3 at = to;
    // Most of a crowd stands out of reach: told on the squares, a hair wide of the root's rounding.
    auto within = [&](const glm::vec3& from, const Arena::Neighbour& other) {
        float dx = from.x - other.x, dz = from.z - other.z, reach = radius + other.radius;
        return other.character != this && dx * dx + dz * dz < reach * reach * 1.0001f;
    };
    // Nobody within reach of where it steps: nobody pushes, in whatever order they are looked at.
    auto touches = [&](const Arena::Neighbour& other) { return within(to, other); };
    arena.forEachInCrowd(to, radius + farthest, touches, [&](const Arena::Neighbour& other) {
        if (!within(at, other)) return;
        glm::vec3 apart{at.x - other.x, 0.0f, at.z - other.z};
        float reach = radius + other.radius;
        float distance = glm::length(apart);
        if (distance >= reach || distance < 1e-5f) return;
        at += apart * ((reach - distance) / distance);
        glm::vec3 pushed = at - to;
        if (float length = glm::length(pushed); length > farthest) at = to + pushed * (farthest / length);
    });
    return at;
}

void Character::onDeath() {
    // The physics step skips the dead, so without this moving() would go on reporting the last
    // speed.
    stop();
    if (Arena* found = arena()) {
        found->noteDeath(side);
        found->removeCharacter(*this);
        for (BodyPart* part : gameObject().getComponentsInChildren<BodyPart>(true)) found->removePart(*part);
    }
    if (bodyRemovalSeconds > 0.0f) engine().destroy(gameObject(), bodyRemovalSeconds);
}

void Character::describe(Fields& fields) const {
    fields.add("side", side)
        .add("yaw", yaw_)
        .add("position", position())
        .add("moving", moving())
        .add("alive", alive())
        .add("walkSpeed", walkSpeed, 0.0f, mostSpeed)
        .add("runSpeed", runSpeed, 0.0f, mostSpeed)
        .add("bodyRemovalSeconds", bodyRemovalSeconds)
        .add("opacity", opacity);
}

namespace {
// A figure drawn less tall than this on the screen is built coarsely.
constexpr float farFigurePixels = 80.0f;

// Whether the figure standing at `feet` shows small on the screen (or not at all).
bool seenFar(const WorldFrame& frame, const glm::vec3& feet, float height) {
    auto low = frame.screenPoint(feet), high = frame.screenPoint(feet + glm::vec3(0.0f, height, 0.0f));
    return !low || !high || glm::length(*high - *low) < farFigurePixels;
}
} // namespace

void Character::drawInWorld(WorldFrame& frame) const {
    std::size_t first = frame.list.meshes.size();
    glm::mat4 root = worldMatrix(gameObject());
    bool far = seenFar(frame, glm::vec3(root[3]), height);
    std::vector<FigurePart> parts;
    glm::vec3 muzzle = addFigure(frame.list, root, characterLook(*this, sideColour(side)),
                                 characterMotion(*this, frame.time), far ? FigureDetail::Far : FigureDetail::Near, &parts);
    if (opacity < 1.0f)
        for (std::size_t i = first; i < frame.list.meshes.size(); ++i) frame.list.meshes[i].colour.a *= opacity;
    frame.muzzles.push_back({&gameObject(), eyePosition(), muzzle});
    if (!frame.listsWhatIsDrawn) return;
    auto rect = frame.screenRectOf(first);
    if (!rect) return;
    DrawnItem item{"character", frame.pathOf(gameObject()), alive() ? "side " + std::to_string(side) : "dead",
                   rect->x0, rect->y0, rect->x1, rect->y1};
    // Seen: nothing static stands between the camera and the middle of the body or the head.
    glm::vec3 eye = frame.eye();
    Arena* world = arena();
    bool seen = !world || world->lineOfSight(eye, aimPoint()) ||
                world->lineOfSight(eye, eyePosition() + glm::vec3(0.0f, 0.15f, 0.0f));
    item.more = {{"side", side},
                 {"alive", alive()},
                 {"seen", seen},
                 {"opacity", opacity},
                 {"detail", far ? "far" : "near"},
                 {"parts", partRecords(frame, parts)}};
    frame.drawn.add(std::move(item));
}

} // namespace engine::character
