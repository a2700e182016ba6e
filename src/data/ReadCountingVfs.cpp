#include "data/ReadCountingVfs.h"

#include "data/SqliteFileLayer.h"

#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <thread>

namespace vz {

namespace {

using namespace filelayer;

constexpr char kName[] = "vz-read-counting";

// A file of the layer: the count and the map's extent, then the default layer's own file.
struct alignas(kFileAlignment) CountingFile {
    LayeredFile layered;
    std::atomic<qint64> bytes;
    // The map's start and the end of the pages handed out of it so far (the connection's thread).
    char* mapStart;
    sqlite3_int64 mapTouched;
};

// The slice of the map let go of at a time: a few milliseconds each.
constexpr sqlite3_int64 kReleaseSliceBytes = sqlite3_int64(32) << 20;

sqlite3_vfs countingVfs;

CountingFile* counting(sqlite3_file* file)
{
    return reinterpret_cast<CountingFile*>(file);
}

int closeFile(sqlite3_file* file)
{
    const int rc = passClose(file);
    counting(file)->bytes.~atomic();
    return rc;
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    counting(file)->bytes.fetch_add(amount, std::memory_order_relaxed);
    return passRead(file, buffer, amount, offset);
}

int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    const int rc = passFetch(file, offset, amount, page);
    // A page not handed out through the map is read by a read call instead, and counted there.
    if (rc == SQLITE_OK && *page) {
        CountingFile* c = counting(file);
        c->bytes.fetch_add(amount, std::memory_order_relaxed);
        // A map made anew (the file grew) starts elsewhere: only the latest is remembered.
        char* start = static_cast<char*>(*page) - offset;
        if (start != c->mapStart) {
            c->mapStart = start;
            c->mapTouched = 0;
        }
        c->mapTouched = std::max(c->mapTouched, offset + amount);
    }
    return rc;
}

const sqlite3_io_methods countingMethods = {
    3,
    closeFile,
    readFile,
    passWrite,
    passTruncate,
    passSync,
    passFileSize,
    passLock,
    passUnlock,
    passCheckReservedLock,
    passFileControl,
    passSectorSize,
    passDeviceCharacteristics,
    passShmMap,
    passShmLock,
    passShmBarrier,
    passShmUnmap,
    fetch,
    passUnfetch,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    CountingFile* wrapped = counting(file);
    new (&wrapped->bytes) std::atomic<qint64>(0);
    wrapped->mapStart = nullptr;
    wrapped->mapTouched = 0;
    const int rc =
        openLayered(name, file, int(sizeof(CountingFile)), &countingMethods, flags, outFlags);
    if (!wrapped->layered.base.pMethods)
        wrapped->bytes.~atomic();
    return rc;
}

CountingFile* mainFileOf(sqlite3* connection)
{
    return counting(mainFileThrough(connection, countingVfs));
}

} // namespace

const char* readCountingVfsName()
{
    static std::once_flag registered;
    std::call_once(registered,
                   [] { registerLayer(countingVfs, kName, int(sizeof(CountingFile)), openFile); });
    return kName;
}

const std::atomic<qint64>* bytesReadCount(sqlite3* connection)
{
    CountingFile* file = mainFileOf(connection);
    return file ? &file->bytes : nullptr;
}

void releaseMappedPages(sqlite3* connection)
{
    CountingFile* file = mainFileOf(connection);
    if (!file || !file->mapStart)
        return;
    // Each slice takes the process's map only to read, as a page being touched does: the other
    // threads go on between and beside the slices. The map itself stays, and a page touched
    // again is read in again.
    for (sqlite3_int64 done = 0; done < file->mapTouched; done += kReleaseSliceBytes) {
        const sqlite3_int64 slice = std::min(kReleaseSliceBytes, file->mapTouched - done);
        ::madvise(file->mapStart + done, std::size_t(slice), MADV_DONTNEED);
        std::this_thread::yield();
    }
}

} // namespace vz
