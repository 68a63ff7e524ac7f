// A fault-injecting SQLite file system for the power-loss tests: it wraps the default one,
// remembers what each file held at its last sync, and at a chosen write or sync "loses power":
// that operation and every later one fails, and powerOn() puts every file back as it was at
// its last sync, as a disk would be after the power came back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace settings_test {

class PowerCutVfs {
public:
    // Becomes the default file system of this process until destroyed.
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // The power goes at the n-th write, truncate or sync from now (counting from 1); 0 never.
    void cutAt(long n);
    bool powerIsOff() const { return off_; }
    long operations() const { return operations_; } // writes, truncates and syncs counted so far
    // Every file is put back as it stood at its last sync (a file never synced is emptied),
    // and the power is on again with nothing remembered.
    void powerOn();

private:
    struct Undo {
        std::int64_t offset;
        std::string before; // the bytes the write covered, as far as the file reached
        std::int64_t sizeBefore;
    };
    struct File;
    friend struct File;

    static int open(sqlite3_vfs*, const char*, sqlite3_file*, int, int*);
    static int remove(sqlite3_vfs*, const char*, int);
    static int access(sqlite3_vfs*, const char*, int, int*);
    static int fullPathname(sqlite3_vfs*, const char*, int, char*);
    static int randomness(sqlite3_vfs*, int, char*);
    static int sleep(sqlite3_vfs*, int);
    static int currentTime(sqlite3_vfs*, double*);
    static int lastError(sqlite3_vfs*, int, char*);
    static int currentTimeInt64(sqlite3_vfs*, sqlite3_int64*);

    // False when the power is (now) off: the operation must fail.
    bool spend();
    void remember(const std::string& path, sqlite3_file* real, std::int64_t offset, std::int64_t length);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    long cutAt_ = 0;
    long operations_ = 0;
    bool off_ = false;
    std::map<std::string, std::vector<Undo>> unsynced_; // per file, oldest first
};

} // namespace settings_test
