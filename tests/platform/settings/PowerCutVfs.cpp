// Each write first saves the bytes it covers (an undo record); a sync forgets the records of
// its file; losing power replays them backwards. The real file is never synced: only the model
// of the disk matters here, and the tests stay fast.
#include "platform/settings/PowerCutVfs.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace settings_test {

// Stands between SQLite and the process's default file system. open() places a File in the buffer
// SQLite allocates, with the real file's handle right behind it, and File's callbacks forward to
// that handle. Writes, truncates and syncs first ask spend(), which counts them and turns the
// power off at the chosen one. Writes and shrinking truncates then pass through remember(), which
// fills unsynced_ by path, and a sync or a delete empties that entry. powerOn() needs the
// connections closed first; it replays what is left in unsynced_ and resets the counters.
struct PowerCutVfs::File {
    sqlite3_file base; // first, so SQLite's pointer is ours
    PowerCutVfs* owner;
    std::string* path;
    sqlite3_file* real;

    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    const sqlite3_io_methods& realMethods() const { return *real->pMethods; }

    // Closing is neither counted nor refused when the power is off, so a connection can still be
    // torn down after a cut. Only the path is freed here: the File itself lies in SQLite's buffer.
    static int close(sqlite3_file* f) {
        File& file = of(f);
        const int rc = file.real->pMethods ? file.realMethods().xClose(file.real) : SQLITE_OK;
        delete file.path;
        file.path = nullptr;
        return rc;
    }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        File& file = of(f);
        if (file.owner->off_) return SQLITE_IOERR_READ;
        return file.realMethods().xRead(file.real, buffer, amount, offset);
    }
    static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        File& file = of(f);
        if (!file.owner->spend()) return SQLITE_IOERR_WRITE;
        // The old bytes have to be read before xWrite replaces them. The write at which the power
        // goes never gets here, so it leaves the file untouched.
        file.owner->remember(*file.path, file.real, offset, amount);
        return file.realMethods().xWrite(file.real, buffer, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        File& file = of(f);
        if (!file.owner->spend()) return SQLITE_IOERR_TRUNCATE;
        sqlite3_int64 current = 0;
        file.realMethods().xFileSize(file.real, &current);
        // Only a shrinking truncate loses bytes: cutting a file of 10000 bytes to 4096 saves the
        // 5904 bytes from offset 4096 on.
        if (current > size) file.owner->remember(*file.path, file.real, size, current - size);
        return file.realMethods().xTruncate(file.real, size);
    }
    static int sync(sqlite3_file* f, int) {
        File& file = of(f);
        if (!file.owner->spend()) return SQLITE_IOERR_FSYNC;
        // Records are kept by path, so this also drops those made through another handle on the
        // same file.
        file.owner->unsynced_.erase(*file.path);
        return SQLITE_OK;
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        File& file = of(f);
        if (file.owner->off_) return SQLITE_IOERR_FSTAT;
        return file.realMethods().xFileSize(file.real, size);
    }
    static int lock(sqlite3_file* f, int level) {
        File& file = of(f);
        if (file.owner->off_) return SQLITE_IOERR_LOCK;
        return file.realMethods().xLock(file.real, level);
    }
    // Unlocking reaches the real file even with the power off, so locks can be given back after a
    // cut.
    static int unlock(sqlite3_file* f, int level) { return of(f).realMethods().xUnlock(of(f).real, level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return of(f).realMethods().xCheckReservedLock(of(f).real, out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return of(f).realMethods().xFileControl(of(f).real, op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return of(f).realMethods().xSectorSize(of(f).real); }
    static int deviceCharacteristics(sqlite3_file* f) { return of(f).realMethods().xDeviceCharacteristics(of(f).real); }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
        File& file = of(f);
        if (file.owner->off_) return SQLITE_IOERR_SHMMAP;
        return file.realMethods().xShmMap(file.real, region, size, extend, memory);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return of(f).realMethods().xShmLock(of(f).real, offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { of(f).realMethods().xShmBarrier(of(f).real); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return of(f).realMethods().xShmUnmap(of(f).real, deleteFlag);
    }

    // Version 2 offers SQLite the shared-memory methods that write-ahead logging needs. The two
    // null entries belong to version 3, memory-mapped access, which would let SQLite read pages
    // without calling read().
    static constexpr sqlite3_io_methods methods{2,
                                                close,
                                                read,
                                                write,
                                                truncate,
                                                sync,
                                                fileSize,
                                                lock,
                                                unlock,
                                                checkReservedLock,
                                                fileControl,
                                                sectorSize,
                                                deviceCharacteristics,
                                                shmMap,
                                                shmLock,
                                                shmBarrier,
                                                shmUnmap,
                                                nullptr,
                                                nullptr};
};

namespace {

PowerCutVfs& ownerOf(sqlite3_vfs* vfs) { return *static_cast<PowerCutVfs*>(vfs->pAppData); }

// Rounds the size of four pointers up to a multiple of 16, so that the real handle behind a File
// is aligned. With 8-byte pointers, (32 + 15) / 16 * 16 gives 32. A field added to File must be
// counted here too, or the static_assert in the constructor fails.
constexpr int alignedFileSize() { return static_cast<int>((sizeof(sqlite3_file*) * 4 + 15) / 16 * 16); }

} // namespace

PowerCutVfs::PowerCutVfs() {
    // Must come before the registration below, after which the default would be this object
    // itself.
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no default SQLite file system");
    static_assert(sizeof(File) <= alignedFileSize());
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each file: room for a File and for the real handle
    // after it.
    vfs_.szOsFile = alignedFileSize() + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "power-cut";
    vfs_.pAppData = this;
    vfs_.xOpen = open;
    vfs_.xDelete = remove;
    vfs_.xAccess = access;
    vfs_.xFullPathname = fullPathname;
    vfs_.xRandomness = randomness;
    vfs_.xSleep = sleep;
    vfs_.xCurrentTime = currentTime;
    vfs_.xGetLastError = lastError;
    vfs_.xCurrentTimeInt64 = currentTimeInt64;
    // SQLite keeps the address of vfs_, so this object must outlive every connection opened
    // through it.
    sqlite3_vfs_register(&vfs_, 1);
}

PowerCutVfs::~PowerCutVfs() { sqlite3_vfs_unregister(&vfs_); }

void PowerCutVfs::cutAt(long n) {
    operations_ = 0;
    cutAt_ = n;
}

// With cutAt(3), the first two calls return true and the third turns the power off and returns
// false. Later calls return false before counting, so operations_ stays at 3. With cutAt_ at 0 the
// calls are only counted.
bool PowerCutVfs::spend() {
    if (off_) return false;
    ++operations_;
    if (cutAt_ > 0 && operations_ >= cutAt_) off_ = true;
    return !off_;
}

void PowerCutVfs::remember(const std::string& path, sqlite3_file* real, std::int64_t offset, std::int64_t length) {
    // open() stores an empty path for a file SQLite opened without a name; powerOn() could not
    // reopen such a file.
    if (path.empty()) return;
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    Undo undo{offset, {}, size};
    // Only bytes that exist are saved: writing 4096 bytes at 2048 into a 4096-byte file saves
    // 2048. A write at or past the end saves none, and sizeBefore alone undoes it.
    if (offset < size) {
        undo.before.resize(static_cast<std::size_t>(std::min<std::int64_t>(length, size - offset)));
        real->pMethods->xRead(real, undo.before.data(), static_cast<int>(undo.before.size()), offset);
    }
    unsynced_[path].push_back(std::move(undo));
}

// Called once every connection is closed: writing through a second descriptor while SQLite
// holds locks on the file would drop them.
void PowerCutVfs::powerOn() {
    for (auto& [path, undos] : unsynced_) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        // Newest first, because records may overlap: if A became B and then C, the replay puts
        // back B and then A.
        for (auto undo = undos.rbegin(); undo != undos.rend(); ++undo) {
            if (!undo->before.empty())
                (void)!::pwrite(fd, undo->before.data(), undo->before.size(), static_cast<off_t>(undo->offset));
            (void)!::ftruncate(fd, static_cast<off_t>(undo->sizeBefore));
        }
        ::close(fd);
    }
    unsynced_.clear();
    off_ = false;
    cutAt_ = 0;
    operations_ = 0;
}

int PowerCutVfs::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    PowerCutVfs& self = ownerOf(vfs);
    File& file = File::of(f);
    // Stays null until the open has succeeded, since SQLite calls xClose only on a file whose
    // methods are set.
    file.base.pMethods = nullptr;
    file.owner = &self;
    file.path = nullptr;
    file.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + alignedFileSize());
    if (self.off_) return SQLITE_CANTOPEN;
    const int rc = self.real_->xOpen(self.real_, name, file.real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    file.path = new std::string(name ? name : "");
    file.base.pMethods = &File::methods;
    return SQLITE_OK;
}

int PowerCutVfs::remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    PowerCutVfs& self = ownerOf(vfs);
    if (self.off_) return SQLITE_IOERR_DELETE;
    // A deletion takes effect at once and is not undone. Records left behind would be replayed
    // into a later file of the same name.
    self.unsynced_.erase(name);
    return self.real_->xDelete(self.real_, name, syncDirectory);
}

int PowerCutVfs::access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return ownerOf(vfs).real_->xAccess(ownerOf(vfs).real_, name, flags, out);
}
int PowerCutVfs::fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return ownerOf(vfs).real_->xFullPathname(ownerOf(vfs).real_, name, size, out);
}
int PowerCutVfs::randomness(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs).real_->xRandomness(ownerOf(vfs).real_, size, out);
}
int PowerCutVfs::sleep(sqlite3_vfs* vfs, int micros) { return ownerOf(vfs).real_->xSleep(ownerOf(vfs).real_, micros); }
int PowerCutVfs::currentTime(sqlite3_vfs* vfs, double* out) {
    return ownerOf(vfs).real_->xCurrentTime(ownerOf(vfs).real_, out);
}
int PowerCutVfs::lastError(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs).real_->xGetLastError(ownerOf(vfs).real_, size, out);
}
int PowerCutVfs::currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return ownerOf(vfs).real_->xCurrentTimeInt64(ownerOf(vfs).real_, out);
}

} // namespace settings_test
