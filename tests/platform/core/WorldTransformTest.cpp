// World positions composed point by point agree with the full matrices of the same hierarchy.
#include "support/TestScenes.h"

#include "platform/core/WorldTransform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::scenesOf;

namespace {

struct Placement {
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
};

// Writes only local values, so a placement counts relative to the parent the object already has.
void place(GameObject& object, const Placement& placement) {
    object.transform().localPosition = placement.position;
    object.transform().setLocalEulerDegrees(placement.eulerDegrees);
    object.transform().localScale = placement.scale;
}

TEST(WorldPosition, AgreesWithTheWorldMatrixUnderTurnedScaledAndNestedParents) {
    // Each inner list is one line of descent, from the root down. In the second chain the child's
    // offset lies on the axis its parent turns about, so it ends at (5, 1.65, -2). The third and
    // fourth add uneven scales under turned parents, where scaling and turning in the wrong order
    // gives a different point.
    const std::vector<std::vector<Placement>> chains = {
        {{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}},                                    // a root
        {{{5, 0, -2}, {0, 90, 0}, {1, 1, 1}}, {{0, 1.65f, 0}, {0, 0, 0}, {1, 1, 1}}}, // a body part
        {{{-3, 1, 4}, {20, 135, 10}, {2, 0.5f, 3}}, {{1, -2, 0.5f}, {-40, 10, 80}, {1, 1, 1}}},
        {{{0, 0, 0}, {0, 45, 0}, {1, 2, 1}},
         {{2, 0, 0}, {30, 0, 0}, {0.5f, 0.5f, 0.5f}},
         {{0, 0, 4}, {0, 0, 60}, {3, 1, 1}},
         {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}}},
    };
    for (std::size_t c = 0; c < chains.size(); ++c) {
        Engine engine(scenesOf({[&](Engine& e) {
            // Null for the first level, which makes it a root; each later object hangs under the
            // one before.
            GameObject* parent = nullptr;
            for (std::size_t level = 0; level < chains[c].size(); ++level) {
                GameObject& object = e.createObject("Level" + std::to_string(level), parent);
                place(object, chains[c][level]);
                parent = &object;
            }
        }}));
        engine.step();
        GameObject* object = engine.activeScene().findRoot("Level0");
        // Walks down until findChild finds no further level and returns null, so each object of
        // the chain is compared and not just the deepest.
        for (std::size_t level = 0; object; ++level) {
            glm::vec3 composed = worldPosition(*object);
            // glm stores matrices by column, and the fourth column holds the translation, which is
            // the object's world position.
            glm::vec3 fromMatrix = glm::vec3(worldMatrix(*object)[3]);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(composed[axis], fromMatrix[axis], 1e-4f) << "chain " << c << " level " << level;
            object = object->findChild("Level" + std::to_string(level + 1));
        }
    }
}

// Only the root is changed between the two reads, so a position remembered for the child would
// show up as a stale value.
TEST(WorldPosition, FollowsAParentThatMovesAndTurnsBetweenTwoReads) {
    Engine engine(scenesOf({[](Engine& e) {
        GameObject& root = e.createObject("Root");
        e.createObject("Child", &root).transform().localPosition = {0, 0, -2};
    }}));
    engine.step();
    GameObject& root = *engine.activeScene().findRoot("Root");
    GameObject& child = *root.findChild("Child");
    glm::vec3 before = worldPosition(child);
    // The root still stands unturned at the origin, so the local offset is the world position.
    EXPECT_NEAR(before.z, -2.0f, 1e-6f);
    root.transform().localPosition = {10, 0, 0};
    root.transform().setLocalEulerDegrees({0, 90, 0}); // -z turns towards -x
    glm::vec3 after = worldPosition(child);
    // The quarter turn takes the offset (0, 0, -2) to (-2, 0, 0), and the root's 10 makes it 8.
    EXPECT_NEAR(after.x, 8.0f, 1e-5f);
    EXPECT_NEAR(after.z, 0.0f, 1e-5f);
}

} // namespace
