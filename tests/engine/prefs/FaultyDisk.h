#pragma once

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace PrefsTest {

// A disk that fills up on command: a SQLite file system over the real one
// that, while it exists, is the default for every connection opened, so
// the store under test meets it exactly as it would meet a full disk.
// When full, every write fails with SQLITE_FULL and no new block of the
// shared-memory index can be allocated (SQLITE_IOERR_SHMSIZE, as the real
// file system reports it); blocks that already exist keep working, as
// memory already given out does. Creating empty files still works, as it
// does on a full file system. It can also kill the process at a chosen write.
class FaultyDisk {
public:
    FaultyDisk() : real(sqlite3_vfs_find(nullptr)) {
        if (real == nullptr || active != nullptr) throw std::runtime_error("FaultyDisk: no default VFS, or nested");
        active = this;
        vfs = *real;
        vfs.zName = "faulty-disk";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = Open;
        vfs.pNext = nullptr;
        if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) throw std::runtime_error("FaultyDisk: cannot register");
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
        active = nullptr;
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void SetFull(bool isFull) noexcept { full = isFull; }
    // Kills the process (SIGKILL, as a player's swipe or the system would)
    // just before the write with this number, counting from 1: a kill at a
    // point chosen among the program's writes rather than in time.
    void KillBeforeWrite(int number) noexcept { killBefore = number; }
    // The same, counting from the next write: a kill among the writes of
    // one part of a run (a visit to the room) rather than of its start-up.
    void KillBeforeWriteFromNow(int number) noexcept { killBefore = writes + number; }
    // Writes refused since the disk was made.
    [[nodiscard]] int RefusedWrites() const noexcept { return refused; }

private:
    // Our part of an open file, followed in memory by the real one's.
    struct File {
        sqlite3_file base;
        const sqlite3_io_methods* realMethods;
        sqlite3_io_methods methods;
        std::string path;

        [[nodiscard]] sqlite3_file* Real() noexcept { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* faulty = new (file) File{};
        const int opened = active->real->xOpen(active->real, name, faulty->Real(), flags, outFlags);
        if (opened != SQLITE_OK || faulty->Real()->pMethods == nullptr) {
            faulty->~File();
            file->pMethods = nullptr;
            return opened;
        }
        faulty->path = name != nullptr ? name : "";
        faulty->realMethods = faulty->Real()->pMethods;
        faulty->methods = *faulty->realMethods;
        faulty->methods.xClose = Close;
        faulty->methods.xWrite = Write;
        if (faulty->methods.iVersion >= 2 && faulty->methods.xShmMap != nullptr) faulty->methods.xShmMap = ShmMap;
        // Every other call goes straight to the real file.
        faulty->methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return Of(f).realMethods->xRead(Of(f).Real(), data, amount, offset);
        };
        faulty->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Of(f).realMethods->xTruncate(Of(f).Real(), size);
        };
        faulty->methods.xSync = [](sqlite3_file* f, int flags) { return Of(f).realMethods->xSync(Of(f).Real(), flags); };
        faulty->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Of(f).realMethods->xFileSize(Of(f).Real(), size);
        };
        faulty->methods.xLock = [](sqlite3_file* f, int level) { return Of(f).realMethods->xLock(Of(f).Real(), level); };
        faulty->methods.xUnlock = [](sqlite3_file* f, int level) {
            return Of(f).realMethods->xUnlock(Of(f).Real(), level);
        };
        faulty->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Of(f).realMethods->xCheckReservedLock(Of(f).Real(), out);
        };
        faulty->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Of(f).realMethods->xFileControl(Of(f).Real(), op, arg);
        };
        faulty->methods.xSectorSize = [](sqlite3_file* f) { return Of(f).realMethods->xSectorSize(Of(f).Real()); };
        faulty->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f).realMethods->xDeviceCharacteristics(Of(f).Real());
        };
        if (faulty->methods.iVersion >= 2) {
            faulty->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Of(f).realMethods->xShmLock(Of(f).Real(), offset, n, flags);
            };
            faulty->methods.xShmBarrier = [](sqlite3_file* f) { Of(f).realMethods->xShmBarrier(Of(f).Real()); };
            faulty->methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Of(f).realMethods->xShmUnmap(Of(f).Real(), deleteFlag);
            };
        }
        // No memory-mapped reads: they would bypass the calls above.
        if (faulty->methods.iVersion >= 3) faulty->methods.iVersion = 2;
        file->pMethods = &faulty->methods;
        return SQLITE_OK;
    }

    static int Close(sqlite3_file* file) {
        File& faulty = Of(file);
        const int closed = faulty.realMethods->xClose(faulty.Real());
        faulty.~File();
        return closed;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (++active->writes == active->killBefore) raise(SIGKILL);
        if (active->full) {
            ++active->refused;
            return SQLITE_FULL;
        }
        return Of(file).realMethods->xWrite(Of(file).Real(), data, amount, offset);
    }

    // A block of the index that the -shm file does not hold yet needs disk space.
    static int ShmMap(sqlite3_file* file, int block, int blockSize, int extend, void volatile** memory) {
        File& faulty = Of(file);
        struct stat shm {};
        const bool held = stat((faulty.path + "-shm").c_str(), &shm) == 0 &&
                          shm.st_size >= static_cast<off_t>(block + 1) * blockSize;
        if (active->full && extend != 0 && !held) {
            ++active->refused;
            *memory = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
        return faulty.realMethods->xShmMap(faulty.Real(), block, blockSize, extend, memory);
    }

    static inline FaultyDisk* active = nullptr;
    sqlite3_vfs* real;
    sqlite3_vfs vfs{};
    std::atomic<bool> full = false;
    std::atomic<int> refused = 0;
    std::atomic<int> writes = 0;
    std::atomic<int> killBefore = 0;
};

} // namespace PrefsTest
