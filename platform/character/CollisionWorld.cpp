#include "platform/character/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::character {

namespace {
btVector3 toBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 fromBullet(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

// Where a ray from `from` along `line` (t from 0 to 1) enters an upright capsule around `center`,
// or -1 when it does not (a ray that starts inside meets no surface on its way out).
btScalar entryInto(const btVector3& from, const btVector3& line, const btVector3& center, btScalar radius,
                   btScalar halfHeight) {
    btScalar nearest = -1;
    auto take = [&](btScalar t) {
        if (t >= 0 && t <= 1 && (nearest < 0 || t < nearest)) nearest = t;
    };
    const btVector3 o = from - center;
    const btScalar a = line.x() * line.x() + line.z() * line.z();
    if (a > btScalar(1e-12)) { // the side
        const btScalar b = o.x() * line.x() + o.z() * line.z();
        const btScalar k = o.x() * o.x() + o.z() * o.z() - radius * radius;
        const btScalar disc = b * b - a * k;
        if (disc >= 0) {
            const btScalar t = (-b - btSqrt(disc)) / a;
            if (btFabs(o.y() + t * line.y()) <= halfHeight) take(t);
        }
    }
    for (btScalar end : {-halfHeight, halfHeight}) { // the round ends
        const btVector3 w = o - btVector3(0, end, 0);
        const btScalar aa = line.dot(line), b = w.dot(line), k = w.dot(w) - radius * radius;
        const btScalar disc = b * b - aa * k;
        if (aa <= 0 || disc < 0) continue;
        const btScalar t = (-b - btSqrt(disc)) / aa;
        if ((o.y() + t * line.y()) * (end > 0 ? 1 : -1) >= halfHeight) take(t);
    }
    return nearest;
}

// The nearest accepted capsule on a ray: the broadphase's tree gives the capsules whose boxes the ray
// crosses, and each one's surface is met exactly.
struct NearestCapsule : btBroadphaseRayCallback {
    NearestCapsule(const btVector3& from, const btVector3& to, const std::function<bool(int)>& accept)
        : from_(from), line_(to - from), accept_(accept) {
        const btVector3 direction = line_.fuzzyZero() ? btVector3(1, 0, 0) : line_.normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(line_);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int id = object->getUserIndex();
        if (accept_ && !accept_(id)) return true;
        auto* shape = static_cast<const btCapsuleShape*>(object->getCollisionShape());
        const btScalar t =
            entryInto(from_, line_, object->getWorldTransform().getOrigin(), shape->getRadius(), shape->getHalfHeight());
        if (t >= 0 && (part < 0 || t < fraction)) {
            fraction = t;
            part = id;
        }
        return true;
    }
    btVector3 from_, line_;
    const std::function<bool(int)>& accept_;
    btScalar fraction = 1;
    int part = -1;
};

} // namespace

// A world of the library's own; only rays are asked of it, never contacts, so a moved shape need not
// look for the shapes it now overlaps (which the broadphase would otherwise do at every move).
struct RayWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    RayWorld() { broadphase.m_deferedcollide = true; }
};

// The boxes and the capsules stand in worlds of their own: a sight line, which only boxes stop,
// never walks the capsules, and a shot looks for capsules only up to the box it meets.
struct CollisionWorld::Impl {
    RayWorld fixed, moving;
    // A moving capsule's box in the tree reaches ahead of it along its motion, so that the tree is
    // rebuilt around it only every few frames of walking rather than at every one.
    Impl() { moving.broadphase.setVelocityPrediction(2.0f); }
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    struct Capsule {
        std::unique_ptr<btCapsuleShape> shape;
        std::unique_ptr<btCollisionObject> object;
        btVector3 reach{0, 0, 0}; // from its centre to its box's corner: the upright shape's half extents
    };
    // By id (ids are small and taken again once let go); removed with their shape, so a long match does not grow.
    std::vector<Capsule> capsules;
    Capsule* capsule(int id) {
        if (id < 0 || std::size_t(id) >= capsules.size() || !capsules[std::size_t(id)].object) return nullptr;
        return &capsules[std::size_t(id)];
    }

    ~Impl() {
        for (auto& capsule : capsules)
            if (capsule.object) moving.world.removeCollisionObject(capsule.object.get());
        for (auto& object : boxes) fixed.world.removeCollisionObject(object.get());
    }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}
CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::addBox(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians) {
    auto& shape = impl_->shapes.emplace_back(std::make_unique<btBoxShape>(toBullet(halfExtents)));
    auto& object = impl_->boxes.emplace_back(std::make_unique<btCollisionObject>());
    btTransform placement(btQuaternion(btVector3(0, 1, 0), yawRadians), toBullet(center));
    object->setWorldTransform(placement);
    object->setCollisionShape(shape.get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setUserIndex(-1);
    impl_->fixed.world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void CollisionWorld::addCapsule(int id, const glm::vec3& center, float radius, float halfHeight) {
    removeCapsule(id);
    auto shape = std::make_unique<btCapsuleShape>(radius, 2.0f * halfHeight);
    auto object = std::make_unique<btCollisionObject>();
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    object->setCollisionShape(shape.get());
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    object->setUserIndex(id);
    // Seen by rays only: capsules make no broadphase pairs with each other.
    impl_->moving.world.addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::DefaultFilter);
    if (std::size_t(id) >= impl_->capsules.size()) impl_->capsules.resize(std::size_t(id) + 1);
    btVector3 reach(radius, radius + halfHeight, radius);
    impl_->capsules[std::size_t(id)] = Impl::Capsule{std::move(shape), std::move(object), reach};
}

void CollisionWorld::moveCapsule(int id, const glm::vec3& center) {
    Impl::Capsule* capsule = impl_->capsule(id);
    if (!capsule) return;
    // An upright capsule's box is its centre and its half extents, widened by the contact threshold as
    // the world widens every box it keeps; worked out here rather than asked of the shape at each move.
    const btVector3 at = toBullet(center), threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                                      gContactBreakingThreshold);
    capsule->object->getWorldTransform().setOrigin(at);
    impl_->moving.broadphase.setAabb(capsule->object->getBroadphaseHandle(), (at - capsule->reach) - threshold,
                                     (at + capsule->reach) + threshold, &impl_->moving.dispatcher);
}

void CollisionWorld::removeCapsule(int id) {
    Impl::Capsule* capsule = impl_->capsule(id);
    if (!capsule) return;
    impl_->moving.world.removeCollisionObject(capsule->object.get());
    *capsule = Impl::Capsule{};
}

CollisionWorld::RayResult CollisionWorld::castBoxes(const glm::vec3& from, const glm::vec3& to) const {
    btVector3 start = toBullet(from), end = toBullet(to);
    btCollisionWorld::ClosestRayResultCallback callback(start, end);
    impl_->fixed.world.rayTest(start, end, callback);
    RayResult result;
    if (!callback.hasHit()) return result;
    result.hit = true;
    result.point = fromBullet(callback.m_hitPointWorld);
    return result;
}

CollisionWorld::RayResult CollisionWorld::cast(const glm::vec3& from, const glm::vec3& to,
                                               const std::function<bool(int)>& acceptCapsule) const {
    RayResult box = castBoxes(from, to);
    btVector3 start = toBullet(from), end = toBullet(box.hit ? box.point : to);
    NearestCapsule callback(start, end, acceptCapsule);
    impl_->moving.broadphase.rayTest(start, end, callback);
    if (callback.part < 0) return box;
    RayResult result;
    result.hit = true;
    result.point = fromBullet(start + callback.line_ * callback.fraction);
    result.part = callback.part;
    return result;
}

} // namespace engine::character
