// The SQLite profile file: values and types survive reopening, a frame is written all
// or nothing, other tools can read the file, a second game is refused, and unreadable
// files are kept aside byte for byte while a fresh profile starts.
#include "SettingsTestFiles.h"
#include "platform/settings/ProfileWriteCheck.h"
#include "platform/settings/SettingsFileLock.h"
#include "platform/settings/SettingsFileSetAside.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <functional>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

using namespace settings_test;

// Has no closing semicolon, so callers append their own, with whatever statements follow. The
// value column declares no type on purpose: SQLite then keeps each value in the storage class it
// was given, where a TEXT column would turn the integer 5 into the text '5'.
constexpr const char* prefsTableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                                      "type TEXT NOT NULL CHECK(type = 'int' OR type = 'float' OR type = 'string'), "
                                      "value NOT NULL)";

// Gives each test its own folder with no profile in it yet. What the opens say gathers in one
// stream, so a test that expects silence checks that none of its opens reported anything.
class SqliteSettingsFile : public ::testing::Test {
protected:
    // The returned store holds the file's lock for as long as it lives. A test that opens again
    // must first let the earlier store go, usually by ending a scope, or the second open throws
    // SettingsFileBusy.
    SettingsStore open() { return SettingsStore(openSqliteSettings(profile, messages)); }
    std::vector<std::string> setAsideNames() const {
        std::vector<std::string> mains;
        // A file set aside may bring its -wal and -shm along under the same prefix. Leaving those
        // out makes the count one of databases set aside, not of files.
        for (const std::string& name : namesStartingWith(dir.path(), "profile.sqlite.unreadable-"))
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) mains.push_back(name);
        return mains;
    }

    TempDir dir;
    // Must stay declared after dir: members are initialised in order of declaration, and this one
    // is built from the folder's path.
    fs::path profile = dir / "profile.sqlite";
    std::ostringstream messages;
};

// Tells values apart more strictly than == does. The alternative held must match first, so an int
// 1 is not a float 1. Floats are then compared by their bits, because -0.0f == 0.0f is true and
// would hide a lost sign.
bool sameBits(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 1)
        return std::bit_cast<std::uint32_t>(std::get<float>(a)) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

TEST_F(SqliteSettingsFile, CommittedValuesAndTypesSurviveReopeningButUncommittedOnesDoNot) {
    {
        SettingsStore store = open();
        store.setInt("COINS", 120);
        store.setFloat("VOLUME", 0.75f);
        store.setString("LEVEL", "3");
        store.commit();
        // The row held the string "3", so this commit has to replace the type along with the
        // value. A stale type beside the new value would show as a wrong PrefValue after
        // reopening.
        store.setInt("LEVEL", 4); // a later frame changes the type
        store.commit();
        // Set after the last commit, so it exists in memory alone when the scope ends. Closing the
        // store must not write it.
        store.setInt("UNSAVED", 1);
    }
    SettingsStore store = open();
    EXPECT_EQ(store.get("COINS"), PrefValue(120));
    EXPECT_EQ(store.get("VOLUME"), PrefValue(0.75f));
    EXPECT_EQ(store.get("LEVEL"), PrefValue(4));
    EXPECT_FALSE(store.hasKey("UNSAVED"));
    EXPECT_EQ(messages.str(), "");
}

TEST_F(SqliteSettingsFile, KeysAndValuesRoundTripLiterally) {
    // Text that would act as SQL or as a bind parameter if it were pasted into a statement, then
    // values at the edges of their types. The strings with a zero byte give their length (10 and
    // 3), since the constructor would otherwise stop at that byte.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"'; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
        {"玩家", std::string("玩家 ✓")},
        {"?1", std::string("?2 :value @x $y")},
        {"", std::string("")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"INT_MIN", std::numeric_limits<std::int32_t>::min()},
        {"INT_MAX", std::numeric_limits<std::int32_t>::max()},
        {"TENTH", 0.1f},
        {"NEG_ZERO", -0.0f},
        {"TINY", std::numeric_limits<float>::denorm_min()},
        {"HUGE", FLT_MAX},
        {"INF", -std::numeric_limits<float>::infinity()},
        {"LONG", std::string(100000, 'x')},
    };
    {
        SettingsStore store = open();
        for (const auto& [key, value] : cases) {
            // The index is the place of the type in PrefValue: 0 is a 32-bit int, 1 a float, 2 a
            // string. Exactly one of the three setters runs for a case.
            if (value.index() == 0) store.setInt(key, std::get<std::int32_t>(value));
            if (value.index() == 1) store.setFloat(key, std::get<float>(value));
            if (value.index() == 2) store.setString(key, std::get<std::string>(value));
        }
        store.commit();
    }
    SettingsStore store = open();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        // Stops the test on a missing key, since the next line dereferences the optional.
        ASSERT_TRUE(store.get(key).has_value());
        EXPECT_TRUE(sameBits(*store.get(key), value));
    }
    // One row per case, 13 in all: the DROP and DELETE texts did nothing, and no two keys ran
    // together, as a key cut at its zero byte might.
    EXPECT_EQ(RawDb(profile).single("SELECT count(*) FROM prefs"), std::to_string(cases.size()));
}

TEST_F(SqliteSettingsFile, OtherToolsReadTheDocumentedSchemaWhileTheGameRuns) {
    SettingsStore store = open();
    store.setInt("COINS", 120);
    store.setFloat("VOLUME", 0.5f);
    store.setString("NAME", "Ann");
    store.commit();

    // Connects while the store is still open. The lock that keeps a second game out does not stop
    // an ordinary SQLite connection, and in WAL mode a reader sees the last commit without waiting
    // for the writer.
    RawDb tool(profile);
    EXPECT_EQ(tool.single("PRAGMA user_version"), "1");
    EXPECT_EQ(tool.single("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(tool.single("SELECT value FROM prefs WHERE key='COINS'"), "120");
    // typeof gives the storage class SQLite really used, which the type column merely claims. An
    // int must be an integer, a float a real and a string text, or a later read would find the two
    // at odds.
    EXPECT_EQ(tool.column("SELECT key || ' ' || type || ' ' || typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"COINS int integer", "NAME string text", "VOLUME float real"}));
}

// A trigger (as another tool might add) makes the file refuse one key of the frame.
TEST_F(SqliteSettingsFile, KeyTheFileRefusesIsReportedAndKeptWhileTheRestOfTheFrameIsSaved) {
    // These two rows are committed first, so the next frame updates them while C_POISON and D_LAST
    // are inserts. The trigger fires on inserts, and its condition picks out C_POISON.
    SettingsStore store = open();
    store.setInt("A_FIRST", 1);
    store.setInt("B_SECOND", 1);
    store.commit();

    RawDb tool(profile);
    // RAISE(ABORT) undoes the statement that fired it but leaves the surrounding transaction open.
    // That is what allows the rest of the frame to be committed after one key is refused.
    tool.exec("CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'C_POISON' "
              "BEGIN SELECT RAISE(ABORT, 'poisoned key'); END");
    store.setInt("A_FIRST", 2);
    store.setInt("B_SECOND", 2);
    store.setInt("C_POISON", 2);
    store.setInt("D_LAST", 2);
    try {
        store.commit();
        FAIL() << "commit should have thrown";
    } catch (const SettingsKeyRefused& error) {
        EXPECT_EQ(error.key(), "C_POISON");
        EXPECT_NE(std::string(error.what()).find("poisoned key"), std::string::npos) << error.what();
    }
    // D_LAST comes after the refused key and is saved all the same, so a refusal does not end the
    // frame. The exception reports the key once the others are stored.
    EXPECT_EQ(tool.column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"A_FIRST=2", "B_SECOND=2", "D_LAST=2"}));
    // The refused key stays pending with its value. The commit after the trigger is dropped writes
    // it without another setInt.
    EXPECT_EQ(store.pendingKeys(), (std::vector<std::string>{"C_POISON"}));

    tool.exec("DROP TRIGGER poison");
    store.commit();
    EXPECT_EQ(tool.column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"A_FIRST=2", "B_SECOND=2", "C_POISON=2", "D_LAST=2"}));
}

// A frame's keys the file holds already change in one statement, twenty at a time; frames of every
// size round the twenty, mixing held and new keys, come back whole, and a row refused inside such a
// statement is still named, the frame's other keys saved.
TEST_F(SqliteSettingsFile, FramesOfManyKeysHeldAndNewAreSavedWholeAndARefusedRowIsNamed) {
    SettingsStore store = open();
    // Holds KEY_0, KEY_2 and so on to KEY_48, 25 rows. A frame of the first so many keys then
    // meets held and new ones in turn.
    for (int i = 0; i < 50; i += 2) store.setInt("KEY_" + std::to_string(i), -1); // every other key held
    store.commit();
    // Each round also leaves its keys held for the next. The frame of 19 has 11 held and 8 new,
    // the frame of 21 has all 21 held, one more than a statement takes, and the frame of 45 has 33
    // held and 12 new.
    for (int keys : {1, 2, 19, 20, 21, 45}) {
        // The value names both the frame and the key: KEY_3 is 1903 in the frame of 19 and 2003 in
        // the frame of 20. A row left from an earlier frame or given its neighbour's value is
        // therefore noticed.
        for (int i = 0; i < keys; ++i) store.setInt("KEY_" + std::to_string(i), keys * 100 + i);
        store.commit();
        // The order matters. Writing store = open() would open the file before the old store was
        // let go, and the open would be refused as busy. Assigning an empty store first releases
        // the lock.
        SettingsStore reopened = [&] {
            store = SettingsStore(); // lets go of the file
            return open();
        }();
        for (int i = 0; i < keys; ++i) ASSERT_EQ(reopened.getInt("KEY_" + std::to_string(i)), keys * 100 + i) << keys;
        store = std::move(reopened);
    }
    RawDb tool(profile);
    // This trigger watches updates, not inserts, because KEY_4 is held by now and changes in the
    // statement shared with other keys.
    tool.exec("CREATE TRIGGER poison BEFORE UPDATE ON prefs WHEN NEW.key = 'KEY_4' "
              "BEGIN SELECT RAISE(ABORT, 'poisoned key'); END");
    for (int i = 0; i < 8; ++i) store.setInt("KEY_" + std::to_string(i), 7);
    try {
        store.commit();
        FAIL() << "commit should have thrown";
    } catch (const SettingsKeyRefused& error) {
        EXPECT_EQ(error.key(), "KEY_4");
    }
    // The 7 in the query is the value written, the 7 expected is the count: eight keys were set
    // and KEY_4 was refused. It still holds 4504 from the frame of 45, so it is not counted.
    EXPECT_EQ(tool.column("SELECT count(*) FROM prefs WHERE value = 7"), (std::vector<std::string>{"7"}));
    EXPECT_EQ(store.pendingKeys(), (std::vector<std::string>{"KEY_4"}));
}

// Each case makes the profile read-only in its own way; the tests run as the superuser too,
// whom the mode bits do not stop, so the game's own refusal is what is checked.
TEST_F(SqliteSettingsFile, ReadOnlyProfileOrFolderIsRefusedAtOpenAndLeftAsItWas) {
    // One way to make a profile unwritable, and the words the refusal must use for it, so that the
    // player is told which file or folder to mend.
    struct Case {
        const char* name;
        bool existing;
        const char* readOnly; // "" for the profile file, else a suffix or "/" for the folder
        const char* named;    // part of the message
    };
    const std::vector<Case> cases = {
        {"read-only file", true, "", "the file"},
        {"read-only write-ahead log", true, "-wal", "-wal"},
        {"read-only folder, existing profile", true, "/", "the folder"},
        {"read-only folder, new profile", false, "/", "the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const fs::path folder = caseDir / "arena";
        fs::create_directory(folder);
        const fs::path file = folder / "profile.sqlite";
        if (c.existing) {
            RawDb tool(file);
            tool.exec(prefsTableSql + std::string("; PRAGMA user_version = 1; PRAGMA journal_mode = WAL;"));
            // Closing the last connection would normally copy the log into the database and delete
            // it. Turning that off leaves a -wal file for the second case to make read-only, with
            // the row below held in it.
            sqlite3_db_config(tool.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            tool.exec("INSERT INTO prefs VALUES('COINS', 'int', 7)");
        }
        // "/" stands for the folder. Anything else is added to the profile's name, so "" is the
        // database itself and "-wal" its log.
        const fs::path target = std::string(c.readOnly) == "/" ? folder : fs::path(file.string() + c.readOnly);
        // An empty prefix matches every name. The list is taken before the open, so a journal,
        // lock file or set-aside file left by the refused open would make the comparison fail.
        const auto before = namesStartingWith(folder, "");
        fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        std::ostringstream said;
        try {
            SettingsStore store(openSqliteSettings(file, said));
            ADD_FAILURE() << "a profile that cannot be saved was opened";
        } catch (const SettingsFileNotWritable& refusal) {
            const std::string message = refusal.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_NE(message.find("not writable"), std::string::npos) << message;
        }
        // Write permission comes back before the row is read, since opening a WAL database may
        // need to write beside it.
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(namesStartingWith(folder, ""), before) << "nothing was made, moved or deleted";
        if (c.existing) {
            // The row was left in the log, so reading 7 shows that the log was neither deleted nor
            // parted from its database.
            EXPECT_EQ(RawDb(file).single("SELECT value FROM prefs WHERE key='COINS'"), "7");
        }
    }
}

TEST_F(SqliteSettingsFile, SecondOpenWhileTheFirstIsAliveIsRefusedAsBusy) {
    // Held in an optional so that the test can end the first store, and with it the lock, at a
    // chosen point instead of at the end of the scope.
    std::optional<SettingsStore> first = open();
    first->setInt("COINS", 9);
    first->commit();
    try {
        open();
        FAIL() << "second open should have thrown";
    } catch (const SettingsFileBusy& busy) {
        EXPECT_NE(std::string(busy.what()).find(profile.string()), std::string::npos) << busy.what();
    }
    // Once the first store is gone the same path opens again, with the committed value in it. The
    // refusal lasted no longer than the lock.
    first.reset();
    EXPECT_EQ(open().getInt("COINS"), 9);
}

// The lock belongs to the file, so another path to it is no way around it.
TEST_F(SqliteSettingsFile, SecondGameReachingTheFileThroughALinkIsRefusedAsBusy) {
    // The two links ask different things of the lock. A symbolic link can be resolved to the first
    // path, but a hard link is an equal second name for the file, so comparing resolved paths
    // would not find it.
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        TempDir caseDir;
        const fs::path file = caseDir / "profile.sqlite";
        std::ostringstream said;
        SettingsStore first(openSqliteSettings(file, said));
        first.setInt("COINS", 9);
        // Committed before the link is made, so that there is a file for a hard link to point at.
        first.commit();
        const fs::path other = caseDir / "other.sqlite";
        if (hard) fs::create_hard_link(file, other);
        else fs::create_symlink(file, other);
        try {
            SettingsStore second(openSqliteSettings(other, said));
            ADD_FAILURE() << "two games run on one file";
        } catch (const SettingsFileBusy& busy) {
            const std::string message = busy.what();
            // The message gives the path the player asked for, not the one the first game used,
            // and the process that holds the lock. Both stores live in this test, so that is its
            // own process.
            EXPECT_NE(message.find(other.string()), std::string::npos) << message;
            EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos) << message;
        }
    }
}

// A link planted at the lock file's place must not make the game write into its target.
// A name SQLite could read as a URI is the file of that very name: the one the lock stands on.
TEST_F(SqliteSettingsFile, NameThatLooksLikeAUriIsTheLockedFileOfThatName) {
    const fs::path before = fs::current_path();
    for (const char* name : {"file:profile.sqlite", "file:profile.sqlite?vfs=unix-none"}) {
        SCOPED_TRACE(name);
        TempDir caseDir;
        // The names must stay relative to be tried at all: put behind a folder's path they would
        // no longer begin with "file:".
        fs::current_path(caseDir.path());
        {
            std::ostringstream said;
            SettingsStore first(openSqliteSettings(name, said));
            first.setInt("COINS", 9);
            first.commit();
            // The first store is still open, so the second call under the very same name must meet
            // its lock.
            EXPECT_THROW(SettingsStore(openSqliteSettings(name, said)), SettingsFileBusy);
        }
        // The working directory belongs to the whole process. It is put back before the ASSERT
        // below, which leaves the test at once when it fails.
        fs::current_path(before);
        ASSERT_TRUE(fs::exists(caseDir / name));
        EXPECT_EQ(RawDb(caseDir / name).single("SELECT value FROM prefs WHERE key = 'COINS'"), "9");
        // Read as a URI, either name would mean a file called profile.sqlite. The lock would then
        // stand on one file and the data go into another.
        EXPECT_FALSE(fs::exists(caseDir / "profile.sqlite")) << "the profile went to another file than the locked one";
    }
}

TEST_F(SqliteSettingsFile, LinkAtTheLockFilesPlaceIsRefusedAndItsTargetKept) {
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        TempDir caseDir;
        const fs::path victim = caseDir / "victim";
        writeBytes(victim, "keep me");
        const fs::path file = caseDir / "profile.sqlite";
        // The link is put in place before the first open, at the exact path where the lock file
        // belongs, and the profile itself does not exist yet.
        if (hard) fs::create_hard_link(victim, SettingsFileLock::lockPathFor(file));
        else fs::create_symlink(victim, SettingsFileLock::lockPathFor(file));
        std::ostringstream said;
        try {
            SettingsStore store(openSqliteSettings(file, said));
            ADD_FAILURE() << "the lock file's link was used";
        } catch (const std::runtime_error& refusal) {
            EXPECT_NE(std::string(refusal.what()).find("Remove it"), std::string::npos) << refusal.what();
        }
        // A lock file opened through the link and then emptied or written to would have changed
        // these bytes.
        EXPECT_EQ(readBytes(victim), "keep me");
    }
}

// What a start killed while moving a file aside left: the database is already under its new
// name, its log is not. SQLite deletes a log beside a missing or empty database.
TEST_F(SqliteSettingsFile, LogLeftWithoutItsDatabaseIsKeptAsideNotDeleted) {
    {
        RawDb tool(profile);
        tool.exec(prefsTableSql + std::string("; PRAGMA user_version = 1; PRAGMA journal_mode = WAL;"));
        // Keeps the close from folding the log into the database, so the row below remains in the
        // log, which is the file that must not be lost.
        sqlite3_db_config(tool.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        tool.exec("INSERT INTO prefs VALUES('ONLY_IN_WAL', 'int', 7)");
    }
    const fs::path wal = profile.string() + "-wal";
    const std::string log = readBytes(wal);
    ASSERT_FALSE(log.empty());
    // Moves the database alone, under the kind of name the game gives a file set aside. Its log
    // stays behind under the profile's name.
    fs::rename(profile, dir / "profile.sqlite.unreadable-20260101-000000");

    // A fresh profile must not take the stray log for its own. The store is a temporary, so the
    // file is closed again before the folder is searched.
    EXPECT_FALSE(open().hasKey("ONLY_IN_WAL"));
    std::vector<std::string> logs;
    // The database moved above has the prefix too. Asking for the -wal ending and for the same
    // bytes finds the log itself, kept whole.
    for (const std::string& name : namesStartingWith(dir.path(), "profile.sqlite.unreadable-"))
        if (name.ends_with("-wal") && readBytes(dir / name) == log) logs.push_back(name);
    EXPECT_EQ(logs.size(), 1u) << "the log was not kept";
    EXPECT_NE(messages.str().find("without its database"), std::string::npos) << messages.str();
}

TEST_F(SqliteSettingsFile, BusyFileIsNotSetAsideEvenWhenUnreadable) {
    // Stands in for another running game by holding just the lock, without any store.
    const SettingsFileLock otherGame(profile);
    writeBytes(profile, "not a database at all");
    // The file would be set aside if it were examined first. Being refused as busy shows that the
    // lock is taken before the content is judged, so a file in another game's use is not moved
    // from under it.
    EXPECT_THROW(open(), SettingsFileBusy);
    EXPECT_EQ(readBytes(profile), "not a database at all");
    EXPECT_TRUE(setAsideNames().empty());
}

// A way to make a bad file at a given path, and words that must appear in what the player is told,
// so that a file rejected for some other reason does not pass.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason; // part of the message
};

// The connection is a temporary and closes at the end of the statement. A case can then read the
// file's bytes and patch them with no connection open on it.
void makeWithSql(const fs::path& file, const std::string& sql) { RawDb(file).exec(sql); }

std::vector<UnreadableCase> unreadableCases() {
    // The functions below capture this text by copy, because they are called after this function
    // has returned.
    const std::string table = prefsTableSql + std::string(";");
    return {
        {"garbage bytes",
         [](const fs::path& f) {
             std::string garbage(3000, '\x7f'); // appended to, not summed: gcc 12 at -O2 misreads the sum's copy
             writeBytes(f, garbage.append("not a profile"));
         },
         "not an SQLite database"},
        {"a single byte", [](const fs::path& f) { writeBytes(f, "x"); }, "1 byte long"},
        {"schema format SQLite cannot read",
         [table](const fs::path& f) {
             // A valid profile is built first and then one byte is changed, so the changed byte is
             // the sole reason to reject it. The next case works the same way.
             makeWithSql(f, table + "PRAGMA user_version = 1;");
             std::string bytes = readBytes(f);
             bytes[47] = '\x05'; // the header's schema format number; SQLite knows 1 to 4
             writeBytes(f, bytes);
         },
         "unsupported file format"},
        {"key index that disagrees with its table",
         [table](const fs::path& f) {
             makeWithSql(f, table + "INSERT INTO prefs VALUES('COINS','int',5); PRAGMA user_version = 1;");
             std::string bytes = readBytes(f);
             // The search begins at 4096 to pass over the first page, and offset 4 is the last
             // letter of COINS. The row becomes COINZ with its length unchanged, so the page still
             // parses and the fault shows only when table and index are compared.
             bytes[bytes.find("COINS", 4096) + 4] = 'Z'; // the table's row, on page 2; the index keeps "COINS"
             writeBytes(f, bytes);
         },
         "missing from index"},
        {"another program's database",
         [](const fs::path& f) {
             makeWithSql(f, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);");
         },
         "another kind"},
        {"format version without a table", [](const fs::path& f) { makeWithSql(f, "PRAGMA user_version = 1;"); },
         "no prefs table"},
        {"prefs table of another shape",
         [](const fs::path& f) { makeWithSql(f, "CREATE TABLE prefs(name TEXT, value); PRAGMA user_version = 1;"); },
         "columns (name, value)"},
        {"value column declared TEXT NOT NULL",
         [](const fs::path& f) {
             // With this declaration SQLite stores the inserted 5 as the text '5', so the row
             // would contradict its own type of 'int'. The declaration is named as the reason,
             // before any row is.
             makeWithSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT "
                            "NULL); INSERT INTO prefs VALUES('COINS','int',5); PRAGMA user_version = 1;");
         },
         "declared as"},
        {"value column declared INTEGER",
         [](const fs::path& f) {
             // An INTEGER column would store a float such as 2.0 as the integer 2, so floats could
             // not keep their storage class.
             makeWithSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value INTEGER); "
                            "INSERT INTO prefs VALUES('COINS','int',5); PRAGMA user_version = 1;");
         },
         "declared as"},
        {"type check missing",
         [](const fs::path& f) {
             makeWithSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL); "
                            "PRAGMA user_version = 1;");
         },
         "declared as"},
        {"newer format version",
         [table](const fs::path& f) {
             makeWithSql(f, table + "INSERT INTO prefs VALUES('COINS','int',5); PRAGMA user_version = 2;");
         },
         "newer version"},
        {"int row holding text",
         [table](const fs::path& f) {
             // The check on the type column accepts this row, and the untyped value column keeps
             // 'lots' as text. The mismatch is found by looking at the row.
             makeWithSql(f, table + "INSERT INTO prefs VALUES('COINS','int','lots'); PRAGMA user_version = 1;");
         },
         "'COINS' has type 'int' but holds a TEXT value"},
        {"string row holding a number",
         [table](const fs::path& f) {
             makeWithSql(f, table + "INSERT INTO prefs VALUES('NAME','string',42); PRAGMA user_version = 1;");
         },
         "'NAME' has type 'string' but holds an INTEGER value"},
        {"trigger that undoes every save",
         [table](const fs::path& f) {
             // The table and its row are in order here. The trigger alone makes the file unfit,
             // since with it a save could succeed and still leave nothing behind.
             makeWithSql(f, table + "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END; "
                                    "INSERT INTO prefs VALUES('COINS','int',5); PRAGMA user_version = 1;");
         },
         "it holds a trigger 'wipe' beside the prefs table"},
        {"index of another tool's",
         [table](const fs::path& f) {
             makeWithSql(f, table + "CREATE INDEX byvalue ON prefs(value); PRAGMA user_version = 1;");
         },
         "it holds an index 'byvalue'"},
        {"view over the table",
         [table](const fs::path& f) {
             makeWithSql(f, table + "CREATE VIEW coins AS SELECT * FROM prefs; PRAGMA user_version = 1;");
         },
         "it holds a view 'coins'"},
        {"second table",
         [table](const fs::path& f) { makeWithSql(f, table + "CREATE TABLE notes(x); PRAGMA user_version = 1;"); },
         "it holds a table 'notes'"},
        {"int row beyond 32 bits",
         [table](const fs::path& f) {
             // SQLite integers have 64 bits, so the file can hold 5000000000, but an int setting
             // ends at 2147483647. Narrowing it would give the player a wrong number, so the file
             // is rejected.
             makeWithSql(f, table + "INSERT INTO prefs VALUES('COINS','int',5000000000); PRAGMA user_version = 1;");
         },
         "outside the range of an int"},
        {"float row beyond a float's range",
         [table](const fs::path& f) {
             // A REAL is a double and holds 1e300, while the largest float is about 3.4e38.
             makeWithSql(f, table + "INSERT INTO prefs VALUES('SENS','float',1e300); PRAGMA user_version = 1;");
         },
         "'SENS' holds 1e+300, outside the range of a float"},
    };
}

TEST_F(SqliteSettingsFile, UnreadableFileIsKeptAsideIntactAndAFreshProfileStarts) {
    for (const UnreadableCase& c : unreadableCases()) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const fs::path file = caseDir / "profile.sqlite";
        c.make(file);
        // Read after the case has closed the file and before the game opens it, so the comparison
        // below covers whatever the game does to it.
        const std::string original = readBytes(file);
        std::ostringstream said;
        {
            SettingsStore store(openSqliteSettings(file, said));
            // Several of the cases hold a COINS row. None of it may leak into the fresh profile,
            // not even where that row by itself could be read.
            EXPECT_FALSE(store.hasKey("COINS"));
            store.setInt("COINS", 1);
            store.commit();
        }
        const auto kept = namesStartingWith(caseDir.path(), "profile.sqlite.unreadable-");
        // Counts every file with the prefix, with no -wal or -shm left out, so a companion file
        // made by the game's own check would fail here as well.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readBytes(caseDir / kept[0]), original);
        EXPECT_NE(said.str().find(c.reason), std::string::npos) << said.str();
        EXPECT_NE(said.str().find(kept[0]), std::string::npos) << said.str();

        std::ostringstream saidAgain;
        // The second start finds the fresh profile, saves nothing aside and says nothing, so the
        // player sees the message once.
        EXPECT_EQ(SettingsStore(openSqliteSettings(file, saidAgain)).getInt("COINS"), 1);
        EXPECT_EQ(saidAgain.str(), "");
    }
}

TEST_F(SqliteSettingsFile, DamagedPageIsDetectedAndKeptAside) {
    {
        RawDb tool(profile);
        tool.exec(prefsTableSql + std::string("; PRAGMA user_version = 1;"));
        // 200 values of 200 characters are at least 40000 bytes, spread over many pages, so the
        // damage falls on a page of the middle of the database and not on its first.
        for (int i = 0; i < 200; ++i)
            tool.exec("INSERT INTO prefs VALUES('KEY" + std::to_string(i) + "', 'string', '" + std::string(200, 'v') +
                      "')");
    }
    std::string bytes = readBytes(profile);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // With pages of 4096 bytes the first one ends at 4095. The file's header and schema stay good,
    // and the damage shows only when the second page is read.
    for (std::size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\xff'; // the header of the second page
    writeBytes(profile, bytes);

    EXPECT_EQ(open().hasKey("KEY1"), false);
    ASSERT_EQ(setAsideNames().size(), 1u);
    EXPECT_EQ(readBytes(dir / setAsideNames()[0]), bytes);
    EXPECT_NE(messages.str().find("could not be read"), std::string::npos) << messages.str();
}

TEST_F(SqliteSettingsFile, SetAsideTakesTheWriteAheadLogAlong) {
    {
        RawDb tool(profile);
        // Version 2 is newer than the game's own 1, which makes the file unreadable to the game
        // while SQLite can still read it. That lets the test query the kept file afterwards.
        tool.exec(prefsTableSql + std::string("; PRAGMA user_version = 2; PRAGMA journal_mode = WAL;"));
        sqlite3_db_config(tool.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        tool.exec("INSERT INTO prefs VALUES('ONLY_IN_WAL', 'int', 7)");
    }
    fs::path wal = profile;
    wal += "-wal";
    ASSERT_TRUE(fs::exists(wal));

    EXPECT_FALSE(open().hasKey("ONLY_IN_WAL"));
    ASSERT_EQ(setAsideNames().size(), 1u);
    const fs::path kept = dir / setAsideNames()[0];
    EXPECT_TRUE(fs::exists(kept.string() + "-wal"));
    // SQLite looks for a log under the database's name plus -wal. The row is found only if both
    // files were moved and the log was renamed to match.
    EXPECT_EQ(RawDb(kept).single("SELECT value FROM prefs WHERE key = 'ONLY_IN_WAL'"), "7");
}

// Reading a database in WAL mode makes its -wal and -shm files; the check that finds it unreadable
// must not leave them beside the file it sets aside.
TEST_F(SqliteSettingsFile, SetAsideGainsNoLogOrIndexFileThatItDidNotHave) {
    {
        RawDb tool(profile);
        tool.exec("PRAGMA journal_mode = WAL; CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);");
    }
    // Closing the last connection removed the log, yet the header still says WAL. Merely reading
    // such a file creates companions, which is the situation this test needs.
    ASSERT_FALSE(fs::exists(profile.string() + "-wal"));
    const std::string original = readBytes(profile);
    open();
    const auto kept = namesStartingWith(dir.path(), "profile.sqlite.unreadable-");
    ASSERT_EQ(kept.size(), 1u) << "only the database itself, no -wal or -shm beside it";
    EXPECT_EQ(readBytes(dir / kept[0]), original);
}

// A table made by hand from the documented declaration, laid out otherwise, is the game's own.
TEST_F(SqliteSettingsFile, DocumentedTableTypedByHandIsAdoptedWhateverItsSpacingAndCase) {
    // Differs from the game's text in case, spacing and line breaks, but SQLite reads the same
    // table from it. Comparing the declarations letter by letter would set this file aside.
    RawDb(profile).exec("create table PREFS (\n  key   TEXT primary key NOT NULL,\n  type  text NOT NULL "
                        "CHECK (type = 'int' OR type='float' or type = 'string'),\n  value NOT NULL\n);\n"
                        "INSERT INTO prefs VALUES('COINS', 'int', 5); PRAGMA user_version = 1;");
    EXPECT_EQ(open().getInt("COINS"), 5);
    EXPECT_TRUE(setAsideNames().empty()) << messages.str();
}

TEST_F(SqliteSettingsFile, EmptyFileBecomesTheProfileWithoutBeingSetAside) {
    // SQLite takes a file of no bytes for a new, empty database, so there is nothing to keep. One
    // byte is enough to change that: the single-byte case above is set aside.
    writeBytes(profile, "");
    {
        SettingsStore store = open();
        store.setInt("COINS", 3);
        store.commit();
    }
    EXPECT_EQ(open().getInt("COINS"), 3);
    EXPECT_TRUE(setAsideNames().empty());
    EXPECT_EQ(messages.str(), "");
}

TEST_F(SqliteSettingsFile, FileThatCannotBeOpenedIsAnErrorAndIsLeftAlone) {
    // This is a failure to open, not unreadable content. It must end in an error, because setting
    // the folder aside would move something that is not a profile.
    fs::create_directory(profile); // e.g. a folder where the profile should be
    EXPECT_THROW(open(), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(profile));
    EXPECT_TRUE(setAsideNames().empty());
}

TEST_F(SqliteSettingsFile, MemoryProfileWorksAndWritesNoFile) {
    const fs::path before = fs::current_path();
    // SQLite's own name for a database that lives in memory. It must reach SQLite unchanged, as
    // made into a path it would become a file of that name, which the last check looks for.
    SettingsStore store(openSqliteSettings(":memory:", messages));
    store.setString("NAME", "Ann");
    store.commit();
    EXPECT_EQ(store.getString("NAME"), "Ann");
    EXPECT_FALSE(fs::exists(before / ":memory:"));
}

TEST(SettingsSetAside, NeverReplacesAnEarlierSetAsideFile) {
    TempDir dir;
    const fs::path file = dir / "profile.sqlite";
    // One time is used for both calls, so a name made from the time alone would come out the same
    // twice and the second file would replace the first.
    const auto sameSecond = std::chrono::system_clock::now();
    writeBytes(file, "first");
    const fs::path first = setProfileAside(file, sameSecond);
    writeBytes(file, "second");
    const fs::path second = setProfileAside(file, sameSecond);

    EXPECT_NE(first, second);
    EXPECT_EQ(readBytes(first), "first");
    EXPECT_EQ(readBytes(second), "second");
    // The file is moved, not copied, which leaves the profile's place free for a fresh one.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(first.filename().string().starts_with("profile.sqlite.unreadable-"));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

using namespace settings_test;

// Rewrites the whole file with one byte changed. The file must exist, be closed and reach past the
// offset.
void setHeaderByte(const fs::path& file, std::size_t offset, unsigned char value) {
    std::string bytes = readBytes(file);
    bytes[offset] = static_cast<char>(value);
    writeBytes(file, bytes);
}

// Lets the game itself write the profile, so that the header byte changed later is its one oddity.
// It saves two settings, which is the number the message about the copy must give, and closes the
// file on return.
void makeProfileWithCoins(const fs::path& file, std::int32_t coins) {
    std::ostringstream ignored;
    SettingsStore store(openSqliteSettings(file, ignored));
    store.setInt("COINS", coins);
    store.setString("USERNAME", "Ada");
    store.commit();
}

// SQLite opens a file whose header gives a write version above 2 for reading only: the rows are
// copied into a fresh profile, the odd file is kept as it was, and the player saves again.
TEST(ProfileHeader, AWriteVersionAboveTwoIsCopiedIntoAFreshProfileAndTheOddFileKept) {
    // 3 is the first write version past the limit and 255 the largest that one byte can hold.
    for (int version : {3, 4, 255}) {
        SCOPED_TRACE(version);
        TempDir dir;
        const fs::path file = dir / "profile.sqlite";
        makeProfileWithCoins(file, 777);
        // Byte 18 is the write version. The read version in byte 19 is left alone, so SQLite can
        // still read the rows that are to be copied.
        setHeaderByte(file, 18, static_cast<unsigned char>(version));
        const std::string odd = readBytes(file);
        std::ostringstream said;
        {
            SettingsStore store(openSqliteSettings(file, said));
            EXPECT_EQ(store.getInt("COINS"), 777);
            EXPECT_EQ(store.getString("USERNAME"), "Ada");
            // A copy that could be read but not saved would be no help, so the new value is
            // committed here and looked for again after the next open.
            store.setInt("COINS", 778);
            store.commit();
        }
        std::vector<std::string> kept;
        for (const std::string& name : namesStartingWith(dir.path(), "profile.sqlite.readonly-header-"))
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) kept.push_back(name);
        ASSERT_EQ(kept.size(), 1u) << said.str();
        EXPECT_TRUE(readBytes(dir / kept[0]) == odd) << "the odd file is kept unchanged";
        EXPECT_NE(said.str().find("write version " + std::to_string(version) + " at byte 18"), std::string::npos)
            << said.str();
        EXPECT_NE(said.str().find("2 settings were copied"), std::string::npos) << said.str();
        EXPECT_NE(said.str().find(kept[0]), std::string::npos) << said.str();
        // The copy is made under this name and then takes the profile's place. One left behind
        // could be mistaken for unfinished work at a later start.
        EXPECT_FALSE(fs::exists(dir / "profile.sqlite.copy"));
        std::ostringstream saidAgain;
        EXPECT_EQ(SettingsStore(openSqliteSettings(file, saidAgain)).getInt("COINS"), 778);
        EXPECT_EQ(saidAgain.str(), "");
    }
}

// Killed after the odd file was set aside and before its finished copy took its place.
TEST(ProfileHeader, AFinishedCopyFoundWhereTheProfileIsMissingBecomesTheProfile) {
    TempDir dir;
    const fs::path file = dir / "profile.sqlite";
    makeProfileWithCoins(file, 55);
    // Renaming a complete profile gives exactly what such a start leaves: a readable copy and no
    // profile.
    fs::rename(file, dir / "profile.sqlite.copy");
    std::ostringstream said;
    // Starting afresh here would lose the player's settings, although the finished copy holds
    // them. The 55 shows that the copy was used.
    EXPECT_EQ(SettingsStore(openSqliteSettings(file, said)).getInt("COINS"), 55);
    EXPECT_FALSE(fs::exists(dir / "profile.sqlite.copy"));
    EXPECT_NE(said.str().find("taken from the copy"), std::string::npos) << said.str();
}

} // namespace
} // namespace engine
