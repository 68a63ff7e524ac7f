/*
 * Checks the conversion between Euler angles in degrees and quaternions in both directions, first
 * by feeding each result into the next turn, then by single round trips, and last by rotating the
 * forward axis +z. Angles are given as pitch, yaw and roll in x, y and z. Comparisons use small
 * tolerances because the values pass through trigonometric functions.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using engine::eulerDegreesOf;
using engine::rotationFromEulerDegrees;

TEST(Transform, YawTurnedInStepsOfTenDegreesGoesAllTheWayRound) {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    for (int step = 1; step <= 36; ++step) {
        glm::vec3 e = eulerDegreesOf(rotation);
        // The yaw is read back from the quaternion at each step instead of being counted
        // separately, so a reading that folded back past 90 degrees would stop the turn.
        rotation = rotationFromEulerDegrees({e.x, e.y + 10.0f, e.z});
        glm::vec3 after = eulerDegreesOf(rotation);
        // Step 9 expects 90 and step 36 expects 360 % 360 = 0.
        float expected = float(step * 10 % 360);
        EXPECT_NEAR(after.y, expected, 1e-3) << "step " << step;
        EXPECT_NEAR(after.x, 0.0f, 1e-3) << "step " << step;
        EXPECT_NEAR(after.z, 0.0f, 1e-3) << "step " << step;
    }
}

TEST(Transform, EulerAnglesReadBackAsTheyWereGiven) {
    struct Case {
        glm::vec3 given, read;
    };
    // Yaw reads back from 0 up to 360, so -90 becomes 270, while a pitch of -30 keeps its sign.
    for (auto [given, read] :
         {Case{{0, 95, 0}, {0, 95, 0}}, Case{{-30, 200, 0}, {-30, 200, 0}}, Case{{45, 270, 10}, {45, 270, 10}},
          Case{{0, -90, 0}, {0, 270, 0}}, Case{{0, 0, 357}, {0, 0, 357}}}) {
        glm::vec3 e = eulerDegreesOf(rotationFromEulerDegrees(given));
        EXPECT_NEAR(e.x, read.x, 1e-3) << given.x << " " << given.y << " " << given.z;
        EXPECT_NEAR(e.y, read.y, 1e-3) << given.x << " " << given.y << " " << given.z;
        EXPECT_NEAR(e.z, read.z, 1e-3) << given.x << " " << given.y << " " << given.z;
    }
}

TEST(Transform, YawTurnsAboutTheUpAxisAndPitchAboutTheTurnedRightAxis) {
    glm::vec3 forward = rotationFromEulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5);
    glm::vec3 lookingDown = rotationFromEulerDegrees({30, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(lookingDown.y, -0.5f, 1e-5); // a positive pitch tips the forward axis down
    // The forward part left after pitching by 30 degrees is cos 30, about 0.866, and the yaw of 90
    // has turned it onto x.
    EXPECT_GT(lookingDown.x, 0.8f);
}

} // namespace
