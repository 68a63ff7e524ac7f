// The in-memory behaviour of SettingsStore: typed reads, type replacement, and how a
// frame's writes reach the backend (once per key, one call per frame, retried on failure).
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

using Changes = std::vector<std::pair<std::string, PrefValue>>;

// Records each commit call; can be told to fail the next ones.
struct RecordingBackend final : SettingsBackend {
    // The store takes its backend by unique_ptr, so the record sits in a separate object that a
    // test can read, and alter through failuresLeft and refusedKey, while the store is in use.
    struct Log {
        std::map<std::string, PrefValue> stored;
        std::vector<Changes> commits;
        int failuresLeft = 0;
        std::string refusedKey; // the file refuses this key on its own, every time
    };
    explicit RecordingBackend(Log& target) : log(target) {}
    std::map<std::string, PrefValue> loadAll() override { return log.stored; }
    // Takes a batch whole or not at all: both throws come before anything is recorded, so a failed
    // call leaves commits and stored as they were. Tests that count commits therefore count
    // successful calls only.
    void commit(const Changes& changes) override {
        if (log.failuresLeft > 0) {
            --log.failuresLeft;
            throw std::runtime_error("disk full");
        }
        // The whole batch is searched first, because recording while searching would save the
        // changes that stand ahead of the refused key.
        for (const auto& change : changes)
            if (change.first == log.refusedKey) throw SettingsKeyRefused(change.first, "refused " + change.first);
        log.commits.push_back(changes);
        for (const auto& [key, value] : changes) log.stored.insert_or_assign(key, value);
    }
    // Held by reference, so the Log must outlive the backend and the store that owns it.
    Log& log;
};

struct StoreWithLog {
    // Must stay declared before store: members are built in this order and destroyed in reverse,
    // and the store's backend uses log from construction on.
    RecordingBackend::Log log;
    SettingsStore store;
    explicit StoreWithLog(std::map<std::string, PrefValue> stored = {})
        : log{std::move(stored), {}, 0, {}}, store(std::make_unique<RecordingBackend>(log)) {}
};

TEST(SettingsStore, AbsentKeyReadsAsZeroEmptyAndNothing) {
    // A const store also proves that these reads need no write access, so looking up a missing key
    // cannot be what creates it.
    const SettingsStore store;
    EXPECT_FALSE(store.hasKey("COINS"));
    EXPECT_EQ(store.getInt("COINS"), 0);
    EXPECT_EQ(store.getFloat("COINS"), 0.0f);
    EXPECT_EQ(store.getString("COINS"), "");
    EXPECT_FALSE(store.get("COINS").has_value());
}

TEST(SettingsStore, ReadWithAnotherTypeGivesThatTypesDefault) {
    SettingsStore store;
    store.setInt("I", 7);
    store.setFloat("F", 2.5f);
    store.setString("S", "12");
    EXPECT_EQ(store.getInt("I"), 7);
    // The stored 7 is not converted to 7.0f; a typed read answers only for a value of its own
    // type.
    EXPECT_EQ(store.getFloat("I"), 0.0f);
    EXPECT_EQ(store.getString("I"), "");
    EXPECT_EQ(store.getFloat("F"), 2.5f);
    EXPECT_EQ(store.getInt("F"), 0);
    EXPECT_EQ(store.getString("F"), "");
    EXPECT_EQ(store.getString("S"), "12");
    EXPECT_EQ(store.getInt("S"), 0); // no parsing of text
    EXPECT_EQ(store.getFloat("S"), 0.0f);
    EXPECT_TRUE(store.hasKey("S"));
}

TEST(SettingsStore, SetReplacesValueAndType) {
    SettingsStore store;
    store.setInt("LEVEL", 3);
    store.setString("LEVEL", "three");
    // PrefValue equality compares the held type as well as the value, so this checks both at once.
    EXPECT_EQ(store.get("LEVEL"), PrefValue(std::string("three")));
    EXPECT_EQ(store.getInt("LEVEL"), 0);
    store.setFloat("LEVEL", 3.5f);
    EXPECT_EQ(store.get("LEVEL"), PrefValue(3.5f));
    EXPECT_EQ(store.getString("LEVEL"), "");
}

TEST(SettingsStore, LoadsEveryStoredKeyAtConstruction) {
    StoreWithLog s({{"COINS", 120}, {"VOLUME", 0.75f}, {"NAME", std::string("Ann")}});
    EXPECT_EQ(s.store.getInt("COINS"), 120);
    EXPECT_EQ(s.store.getFloat("VOLUME"), 0.75f);
    EXPECT_EQ(s.store.getString("NAME"), "Ann");
    // Loaded values count as already saved; otherwise the first commit would write the whole file
    // back.
    EXPECT_FALSE(s.store.hasPendingWrites());
}

// Keys that share long beginnings or endings, differ in one middle byte, are prefixes of each other
// or empty, loaded and then set past several growths of the store's index, each read back as its own.
TEST(SettingsStore, EveryKeyReadsItsOwnValueHoweverManyAndHoweverAlike) {
    std::vector<std::string> keys = {"", "a", "ab", "abcdefg", "abcdefgh", "abcdefghi", "PROFILE_KEY_1"};
    for (int i = 0; i < 600; ++i) keys.push_back("PROFILE_KEY_" + std::to_string(i) + "_OF_A_LONGER_NAME");
    for (char middle = 'a'; middle <= 'z'; ++middle)
        keys.push_back(std::string("SAME_BEGINNING_") + middle + "_SAME_ENDING_OF_TWENTY");
    RecordingBackend::Log log;
    // The value is the key's index, so a lookup that lands on another key shows up as a wrong
    // number. Every third key is loaded and the rest are set later: of 633 keys, 211 come through
    // loadAll and 422 through setInt. The log has to be filled before the store is built from it.
    for (std::size_t i = 0; i < keys.size(); i += 3) log.stored[keys[i]] = std::int32_t(i);
    SettingsStore store(std::make_unique<RecordingBackend>(log));
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i % 3 != 0) store.setInt(keys[i], std::int32_t(i));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Needed beside the value check, since key 0 holds 0, which is also what a missing key
        // reads as.
        EXPECT_TRUE(store.hasKey(keys[i])) << '"' << keys[i] << '"';
        EXPECT_EQ(store.getInt(keys[i]), std::int32_t(i)) << '"' << keys[i] << '"';
    }
    // Near misses of present keys: a length between two prefixes, the number just past the last
    // one (599), a capital in place of the small middle letter, a bare beginning, and one byte too
    // many.
    for (const char* absent : {"abc", "PROFILE_KEY_600_OF_A_LONGER_NAME", "SAME_BEGINNING_A_SAME_ENDING_OF_TWENTY",
                               "PROFILE_KEY_", "abcdefghij"}) {
        EXPECT_FALSE(store.hasKey(absent)) << absent;
        EXPECT_EQ(store.getInt(absent), 0) << absent;
    }
}

// The index picks a slot by a 64-bit hash's high bits: with a 32-bit size type the shift must still
// leave exactly log2(slots) bits, or the slot read lies past the table's end.
TEST(SettingsStore, HashShiftKeepsOneBitPerSlotDoublingWhateverTheSizeWidth) {
    // With 4, there are 16 slots and the shift is 60, so an all-ones hash gives 15, the last slot.
    // 31 is the largest power of two that a 32-bit size can hold.
    for (int log2 : {4, 10, 20, 31}) {
        const std::uint64_t mostHash = ~std::uint64_t(0);
        const int narrow = SettingsStore::hashShiftFor(std::uint32_t(1) << log2);
        const int wide = SettingsStore::hashShiftFor(std::uint64_t(1) << log2);
        EXPECT_EQ(narrow, 64 - log2) << log2;
        EXPECT_EQ(wide, 64 - log2) << log2;
        EXPECT_EQ(mostHash >> narrow, (std::uint64_t(1) << log2) - 1) << log2;
    }
}

TEST(SettingsStore, FrameWritesEachKeyOnceWithItsLastValueInOneCommit) {
    StoreWithLog s;
    s.store.setInt("COINS", 1);
    s.store.setInt("COINS", 2);
    s.store.setString("NAME", "a");
    s.store.setInt("COINS", 3);
    s.store.setFloat("NAME", 1.5f);
    EXPECT_TRUE(s.store.hasPendingWrites());
    s.store.commit();
    ASSERT_EQ(s.log.commits.size(), 1u);
    // Changes is a vector, so key order counts here too. COINS comes first both by name and by
    // first write, so either order would pass.
    EXPECT_EQ(s.log.commits[0], (Changes{{"COINS", 3}, {"NAME", 1.5f}}));
    EXPECT_FALSE(s.store.hasPendingWrites());
}

TEST(SettingsStore, CommitWithNothingPendingDoesNotReachTheBackend) {
    StoreWithLog s({{"COINS", 5}});
    s.store.commit();
    // Only the step from 5 to 6 may reach the backend; the last commit finds nothing left to send.
    s.store.setInt("COINS", 5); // the value it already holds
    EXPECT_FALSE(s.store.hasPendingWrites());
    s.store.commit();
    s.store.setInt("COINS", 6);
    s.store.commit();
    s.store.commit();
    ASSERT_EQ(s.log.commits.size(), 1u);
    EXPECT_EQ(s.log.commits[0], (Changes{{"COINS", 6}}));
}

TEST(SettingsStore, TheWriteCountMovesWithEveryChangeSoAReaderKnowsWhenToReadAgain) {
    StoreWithLog s({{"SKIN", std::string("A01")}});
    std::uint64_t seen = s.store.writeCount();
    s.store.setString("SKIN", "A01"); // the value it already holds
    EXPECT_EQ(s.store.writeCount(), seen);
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type. The cases are a new value, a new type, a new key set to the 0 it already read as, and
    // a new float key.
    for (auto write :
         {+[](SettingsStore& st) { st.setString("SKIN", "A02"); }, +[](SettingsStore& st) { st.setInt("SKIN", 2); },
          +[](SettingsStore& st) { st.setInt("W0", 0); }, +[](SettingsStore& st) { st.setFloat("MIRA", 1.5f); }}) {
        write(s.store);
        EXPECT_GT(s.store.writeCount(), seen);
        seen = s.store.writeCount();
    }
}

TEST(SettingsStore, SameNumberWithAnotherTypeIsStillWritten) {
    StoreWithLog s({{"A", 0}, {"B", 0.0f}});
    s.store.setFloat("A", 0.0f);
    // 0.0f == -0.0f is true, so a store that skipped writes by plain float equality would lose
    // this one.
    s.store.setFloat("B", -0.0f);
    s.store.commit();
    ASSERT_EQ(s.log.commits.size(), 1u);
    EXPECT_EQ(s.log.commits[0].size(), 2u);
    // Comparing with -0.0f would also pass for 0.0f; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(std::get<float>(s.log.stored.at("B"))));
}

TEST(SettingsStore, FailedCommitKeepsValuesAndRetriesThemWithLaterWrites) {
    StoreWithLog s({{"COINS", 10}});
    s.log.failuresLeft = 1;
    s.store.setInt("COINS", 11);
    s.store.setInt("LEVEL", 2);
    EXPECT_THROW(s.store.commit(), std::runtime_error);
    EXPECT_EQ(s.store.getInt("COINS"), 11);
    EXPECT_TRUE(s.store.hasPendingWrites());

    s.store.setInt("COINS", 10); // back to the saved value, but the failed write must still go out
    s.store.commit();
    ASSERT_EQ(s.log.commits.size(), 1u);
    EXPECT_EQ(s.log.commits[0], (Changes{{"COINS", 10}, {"LEVEL", 2}}));
    EXPECT_FALSE(s.store.hasPendingWrites());
}

TEST(SettingsStore, ValueTheFileCouldNotHoldIsRefusedWhenSetAndLeavesTheOldValue) {
    const std::string longest(SettingsStore::maxTextBytes, 'k');
    const std::string tooLong(SettingsStore::maxTextBytes + 1, 'k');
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> set;
    };
    const std::vector<Case> cases = {
        {"NaN", [](SettingsStore& s) { s.setFloat("SPEED", std::numeric_limits<float>::quiet_NaN()); }},
        {"text too long", [&](SettingsStore& s) { s.setString("SPEED", tooLong); }},
        {"key too long for an int", [&](SettingsStore& s) { s.setInt(tooLong, 1); }},
        {"key too long for a float", [&](SettingsStore& s) { s.setFloat(tooLong, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore store;
        store.setFloat("SPEED", 1.0f);
        // Saving the old value first means that anything pending after the throw could only come
        // from the refused set.
        store.commit();
        EXPECT_THROW(c.set(store), std::invalid_argument);
        EXPECT_EQ(store.getFloat("SPEED"), 1.0f);
        EXPECT_FALSE(store.hasPendingWrites());
    }
    SettingsStore store;
    store.setString(longest, longest); // the limit itself is allowed
    EXPECT_EQ(store.getString(longest).size(), SettingsStore::maxTextBytes);
}

TEST(SettingsStore, KeyTheBackendRefusesStaysPendingWithoutHoldingBackTheOthers) {
    StoreWithLog s;
    s.log.refusedKey = "POISON";
    s.store.setInt("COINS", 5);
    s.store.setString("POISON", "x");
    s.store.setInt("LEVEL", 2);
    // A try block instead of EXPECT_THROW, because the test also needs the key that the exception
    // carries.
    try {
        s.store.commit();
        FAIL() << "the refusal should be thrown";
    } catch (const SettingsKeyRefused& refusal) {
        EXPECT_EQ(refusal.key(), "POISON");
    }
    // The backend rejects any batch containing POISON, so the store must have sent the other two
    // again without it, within the same commit call.
    EXPECT_EQ(s.log.commits, (std::vector<Changes>{{{"COINS", 5}, {"LEVEL", 2}}}));
    EXPECT_EQ(s.store.pendingKeys(), (std::vector<std::string>{"POISON"}));

    s.store.setInt("COINS", 6); // later frames go on saving
    // POISON is still pending and is tried again, so each commit throws even though COINS gets
    // saved.
    EXPECT_THROW(s.store.commit(), SettingsKeyRefused);
    EXPECT_EQ(s.log.stored.at("COINS"), PrefValue(6));
    s.log.refusedKey.clear();
    // No new set is needed: the value kept since the first refusal goes out now.
    s.store.commit();
    EXPECT_EQ(s.log.stored.at("POISON"), PrefValue(std::string("x")));
    EXPECT_FALSE(s.store.hasPendingWrites());
}

TEST(SettingsStore, InMemoryStoreCommitsWithoutABackend) {
    SettingsStore store;
    store.setInt("COINS", 4);
    store.commit();
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(store.getInt("COINS"), 4);
}

} // namespace
} // namespace engine
