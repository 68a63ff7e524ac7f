// A laid-out rectangle compared with the expected one to a hundredth of a pixel on each side.
#pragma once

#include "platform/core/Rect.h"

#include <gtest/gtest.h>

namespace testing_support {

inline void expectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.x0, expected.x0, 0.01f);
    EXPECT_NEAR(actual.y0, expected.y0, 0.01f);
    EXPECT_NEAR(actual.x1, expected.x1, 0.01f);
    EXPECT_NEAR(actual.y1, expected.y1, 0.01f);
}

} // namespace testing_support
