// Power cuts at many moments (inside a frame's commit, a checkpoint, closing, opening, and
// setting an unreadable file aside): with only what was synced left on the disk, the profile
// is always the last committed frame (or the one being committed), and nothing set aside is lost.
#include "SettingsTestFiles.h"
#include "platform/settings/PowerCutVfs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettings.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace engine {
namespace {

using namespace settings_test;

constexpr int powerLossKeys = 20;
constexpr int framesPerRun = 40;
constexpr std::size_t bulkBytes = 60000; // many pages a frame, so checkpoints come often

std::string keyName(int i) { return "key-" + std::to_string(i); }
std::string bulkFor(int counter) { return std::string(bulkBytes, static_cast<char>('a' + counter % 26)); }

// Writes frames until the power goes (or the run ends and the profile is closed). Returns the
// last frame whose commit returned, and sets `attempted` to the last one started.
int playUntilThePowerGoes(const fs::path& profile, int from, int& attempted) {
    int committed = from;
    attempted = from;
    try {
        std::ostringstream said;
        SettingsStore store(openSqliteSettings(profile, said));
        for (int frame = 0; frame < framesPerRun; ++frame) {
            attempted = committed + 1;
            for (int k = 0; k < powerLossKeys; ++k) store.setInt(keyName(k), attempted);
            store.setString("BULK", bulkFor(attempted));
            store.commit();
            committed = attempted;
        }
    } catch (const std::exception&) {
        // the power went: the store is gone with whatever it had not saved
    }
    return committed;
}

TEST(SettingsPowerLoss, AfterACutAtAnyMomentTheProfileIsTheLastCommittedFrame) {
    TempDir dir;
    const fs::path profile = dir / "profile.sqlite";
    PowerCutVfs disk;
    std::mt19937 random(20261223);
    int stored = 0;
    long runLength = 0;
    {
        int attempted = 0;
        stored = playUntilThePowerGoes(profile, 0, attempted); // a run without a cut, to measure one
        runLength = disk.operations();
        disk.powerOn();
    }
    ASSERT_GT(runLength, 2 * framesPerRun);
    std::uniform_int_distribution<long> moment(1, runLength + runLength / 4);
    for (int cut = 0; cut < 150; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        disk.cutAt(moment(random));
        int attempted = 0;
        const int committed = playUntilThePowerGoes(profile, stored, attempted);
        disk.powerOn();

        std::ostringstream said;
        const SettingsStore store(openSqliteSettings(profile, said));
        ASSERT_EQ(said.str(), "") << "the profile must stay readable";
        const int counter = store.getInt(keyName(0));
        ASSERT_TRUE(counter == committed || counter == attempted)
            << "holds frame " << counter << ", last committed " << committed;
        for (int k = 1; k < powerLossKeys; ++k) ASSERT_EQ(store.getInt(keyName(k)), counter) << k;
        if (counter > 0) {
            ASSERT_EQ(store.getString("BULK"), bulkFor(counter));
        }
        stored = counter;
    }
}

// An unreadable profile whose last rows live only in its write-ahead log.
void makeUnreadableWithWal(const fs::path& file) {
    RawDb tool(file);
    tool.exec("PRAGMA journal_mode = WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
              "value NOT NULL); PRAGMA user_version = 2;");
    sqlite3_db_config(tool.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    tool.exec("INSERT INTO prefs VALUES('ONLY_IN_WAL', 'int', 7)");
}

// Whether some file named like the profile still holds the unreadable profile's rows.
bool unreadableRowsSurvive(const fs::path& folder) {
    for (const std::string& name : namesStartingWith(folder, "profile.sqlite")) {
        if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with(".lock")) continue;
        try {
            if (RawDb(folder / name).single("SELECT value FROM prefs WHERE key = 'ONLY_IN_WAL'") == "7") return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

TEST(SettingsPowerLoss, ACutWhileAnUnreadableProfileIsSetAsideLosesNeitherIt) {
    PowerCutVfs disk;
    long openLength = 0;
    {
        TempDir dir;
        makeUnreadableWithWal(dir / "profile.sqlite");
        disk.cutAt(0);
        int attempted = 0;
        playUntilThePowerGoes(dir / "profile.sqlite", 0, attempted);
        openLength = disk.operations();
        disk.powerOn();
    }
    for (long cut = 1; cut <= openLength; cut += std::max(1L, openLength / 60)) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TempDir dir;
        makeUnreadableWithWal(dir / "profile.sqlite");
        disk.cutAt(cut);
        int attempted = 0;
        const int committed = playUntilThePowerGoes(dir / "profile.sqlite", 0, attempted);
        disk.powerOn();

        std::ostringstream said;
        const SettingsStore store(openSqliteSettings(dir / "profile.sqlite", said));
        const int counter = store.getInt(keyName(0));
        ASSERT_TRUE(counter == committed || counter == attempted) << counter << " vs " << committed;
        ASSERT_TRUE(unreadableRowsSurvive(dir.path()));
    }
}

} // namespace
} // namespace engine
