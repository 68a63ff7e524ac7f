// A game session and its driver in the test's own process, on a profile kept in memory unless the
// options say otherwise: the fixture of tests that talk to the driver line by line.
#pragma once

#include "app/Driver.h"
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace testing_support {

inline app::SessionOptions inMemoryProfile() {
    app::SessionOptions made;
    made.profile = ":memory:";
    return made;
}

struct DrivenSession : ::testing::Test {
    explicit DrivenSession(app::SessionOptions given = inMemoryProfile()) : options(std::move(given)) {}

    app::SessionOptions options;
    std::ostringstream messages;
    app::GameSession session{options, messages};
    app::Driver driver{session};
};

} // namespace testing_support
