// A save that cannot reach the disk is never taken for success: during play it is told once
// with its cause and retried at later frames; at quit a bounded retry either saves or says
// which settings were lost and why.
#include "platform/settings/SettingsTestFiles.h"
#include "support/TestScenes.h"

#include "platform/settings/SqliteSettings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace settings_test;
using engine::Engine;

// The error sink captures this, so the object has to stay where it was built. The errors list is
// declared before the game and so is destroyed after it, which keeps the sink usable while the
// game shuts down.
struct SavingGame {
    explicit SavingGame(const fs::path& file) {
        engine::EngineOptions options;
        std::ostringstream said;
        options.settings = std::make_unique<engine::SettingsStore>(engine::openSqliteSettings(file, said));
        options.errorSink = [this](const std::string& message) { errors.push_back(message); };
        // Long enough for a lock released after 100 ms to be noticed, short enough that the cases
        // which never recover end soon.
        options.saveRetryAtQuit = std::chrono::milliseconds(300);
        game = std::make_unique<Engine>(testing_support::scenesOf({[](Engine&) {}}), std::move(options));
        game->settings().setInt("COINS", 1);
        // This step puts COINS = 1 on disk, the older value that a failed save must leave in
        // place.
        game->step();
    }
    std::vector<std::string> errors;
    std::unique_ptr<Engine> game;
};

bool says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Lets every file of the process grow by no more than a few bytes, as a full disk would.
class FileSizeLimit {
public:
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once the signal is
    // ignored, the write fails with "File too large" instead, and the engine can report it.
    explicit FileSizeLimit(const fs::path& folder) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The limit is one absolute size for the whole process, not an allowance per file, so it
        // starts from the largest file in the folder. If that is 20480 bytes, nothing may grow
        // past 20496.
        rlim_t largest = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            largest = std::max(largest, static_cast<rlim_t>(entry.file_size()));
        rlimit tight = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        tight.rlim_cur = largest + 16;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

struct FailureCase {
    const char* name;
    // A shared_ptr<void> remembers how to destroy the object it was made from, so one type can
    // hold either fault and letting go of it runs the right destructor.
    std::function<std::shared_ptr<void>(const fs::path& profile)> fault; // the fault lasts while held
    const char* cause;
};

std::vector<FailureCase> failureCases() {
    return {
        {"another program holds the write lock",
         [](const fs::path& profile) {
             auto holder = std::make_shared<RawDb>(profile);
             // IMMEDIATE takes the write lock now; a plain BEGIN would wait until the first write
             // and block nobody yet.
             holder->exec("BEGIN IMMEDIATE");
             return std::static_pointer_cast<void>(holder);
         },
         "database is locked"},
        {"the file may not grow (a full disk)",
         [](const fs::path& profile) { return std::make_shared<FileSizeLimit>(profile.parent_path()); },
         "File too large"},
    };
}

TEST(EngineSaveFailure, SaveThatCannotReachTheDiskIsToldOnceThenQuitSaysWhatWasLostAndWhy) {
    for (const FailureCase& c : failureCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path profile = dir / "profile.sqlite";
        SavingGame s(profile);
        ASSERT_TRUE(s.errors.empty());
        std::shared_ptr<void> fault = c.fault(profile);
        s.game->settings().setInt("COINS", 2);
        // A changed number could fit into space the file already has. 200000 characters cannot fit
        // in the 16 spare bytes, so the save has to hit the size limit.
        s.game->settings().setString("NAME", std::string(200000, 'n'));
        s.game->stepFrames(3);
        ASSERT_EQ(s.errors.size(), 1u) << "told once, not every frame";
        EXPECT_TRUE(says(s.errors[0], c.cause)) << s.errors[0];

        const engine::QuitOutcome outcome = s.game->quit();
        EXPECT_FALSE(outcome.saved);
        for (const char* part : {"COINS", "NAME", c.cause}) EXPECT_TRUE(says(outcome.message, part)) << outcome.message;
        EXPECT_EQ(s.game->quit().message, outcome.message) << "a second quit answers the first's";
        fault.reset();
        // The value from before the fault is still there, so nothing of the failed save replaced
        // it.
        EXPECT_EQ(RawDb(profile).single("SELECT value FROM prefs WHERE key = 'COINS'"), "1");
    }
}

TEST(EngineSaveFailure, LockReleasedDuringPlayOrDuringTheQuitWaitStillSavesEverything) {
    TempDir dir;
    const fs::path profile = dir / "profile.sqlite";
    SavingGame s(profile);
    auto holder = std::make_unique<RawDb>(profile);
    holder->exec("BEGIN IMMEDIATE");
    s.game->settings().setInt("COINS", 2);
    s.game->stepFrames(2);
    holder->exec("ROLLBACK");
    s.game->step();
    // The two frames under the lock gave one message between them, and the first save that worked
    // after the rollback gave the second.
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_TRUE(says(s.errors[1], "saved again")) << s.errors[1];
    EXPECT_EQ(RawDb(profile).single("SELECT value FROM prefs WHERE key = 'COINS'"), "2");

    holder->exec("BEGIN IMMEDIATE");
    s.game->settings().setInt("COINS", 3);
    // quit() blocks this thread while it retries, so another thread must release the lock. It does
    // so after 100 ms, inside the 300 ms allowed, and is joined before the holder is used or
    // destroyed here.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder->exec("ROLLBACK");
    });
    const engine::QuitOutcome outcome = s.game->quit();
    release.join();
    EXPECT_TRUE(outcome.saved) << outcome.message;
    EXPECT_EQ(RawDb(profile).single("SELECT value FROM prefs WHERE key = 'COINS'"), "3");
}

} // namespace
