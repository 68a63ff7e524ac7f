// The device identifier stays the same for one installation.
#include "app/DeviceIdentity.h"
#include "support/ChildProcess.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(DeviceIdentity, IsMadeOnceAndKeptBesideTheProfile) {
    testing_support::TempDir dir;
    std::string first = app::installationIdentifier(dir.file("profile.sqlite"));
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(app::installationIdentifier(dir.file("profile.sqlite")), first);
    EXPECT_NE(app::installationIdentifier(":memory:"), app::installationIdentifier(":memory:"));
}

TEST(DeviceIdentity, AGarbledIdentifierFileIsReplaced) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("device-id")) << "not an id";
    std::string made = app::installationIdentifier(dir.file("profile.sqlite"));
    EXPECT_EQ(made.size(), 32u);
    EXPECT_EQ(app::installationIdentifier(dir.file("profile.sqlite")), made);
}

} // namespace
