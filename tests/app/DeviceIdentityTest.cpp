// The device identifier stays the same for one installation.
#include "app/DeviceIdentity.h"
#include "support/ChildProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Checks that asking twice for the identifier of one profile path gives the same text of 32
// characters, which is kept in a device-id file in the profile's directory. This must also hold
// after a garbled file was replaced and when a link already stands at the name of the half-written
// file. With a profile in memory two calls give different identifiers.
TEST(DeviceIdentity, IsMadeOnceAndKeptBesideTheProfile) {
    testing_support::TempDir dir;
    std::string first = app::installationIdentifier(dir.file("profile.sqlite"));
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(app::installationIdentifier(dir.file("profile.sqlite")), first);
    EXPECT_NE(app::installationIdentifier(":memory:"), app::installationIdentifier(":memory:"));
}

TEST(DeviceIdentity, AGarbledIdentifierFileIsReplaced) {
    testing_support::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the identifier is asked for.
    std::ofstream(dir.file("device-id")) << "not an id";
    std::string made = app::installationIdentifier(dir.file("profile.sqlite"));
    EXPECT_EQ(made.size(), 32u);
    EXPECT_EQ(app::installationIdentifier(dir.file("profile.sqlite")), made);
}

// A link planted where the half-written file goes must not let the identifier overwrite the
// file it points to.
TEST(DeviceIdentity, ALinkAtThePartialFilesPlaceNeverOverwritesItsTarget) {
    // Both kinds matter because they look different to the program: a symbolic link can be
    // recognised as a link, while a hard link is a regular file that shares its data with the
    // victim. Opening either one for truncation would empty the victim.
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        testing_support::TempDir dir;
        const std::string victim = dir.file("victim");
        std::ofstream(victim) << "keep me";
        const std::string partial = dir.file("device-id.partial");
        if (hard) std::filesystem::create_hard_link(victim, partial);
        else std::filesystem::create_symlink(victim, partial);

        const std::string made = app::installationIdentifier(dir.file("profile.sqlite"));
        std::string kept;
        std::getline(std::ifstream(victim), kept);
        EXPECT_EQ(kept, "keep me");
        EXPECT_EQ(app::installationIdentifier(dir.file("profile.sqlite")), made) << "the identifier was still kept";
    }
}

} // namespace
