#pragma once

#include <sqlite3.h>

#include <cstddef>

// The pieces every file layer of the program over SQLite's own (default) layer shares: a layer's
// file begins with LayeredFile, SQLite allocates the default layer's file object with it, after
// the layer's own part, and whatever the layer does not change goes to the default layer as it is.
namespace vz::filelayer {

// SQLite's allocations, a file object among them, are aligned to 8 bytes and no more: a layer's
// file declares no stricter alignment (the compiler would use instructions that fault on less),
// and its size stays a multiple of it, so that the default layer's file after it is aligned too.
inline constexpr std::size_t kFileAlignment = 8;

struct LayeredFile {
    sqlite3_file base;
    sqlite3_file* real; // the default layer's file
};

inline sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<LayeredFile*>(file)->real;
}

// The default layer's methods, unchanged, for the entries of a layer's table that it leaves alone.
int passClose(sqlite3_file* file);
int passRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
int passWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
int passTruncate(sqlite3_file* file, sqlite3_int64 size);
int passSync(sqlite3_file* file, int flags);
int passFileSize(sqlite3_file* file, sqlite3_int64* size);
int passLock(sqlite3_file* file, int lock);
int passUnlock(sqlite3_file* file, int lock);
int passCheckReservedLock(sqlite3_file* file, int* reserved);
int passFileControl(sqlite3_file* file, int op, void* argument);
int passSectorSize(sqlite3_file* file);
int passDeviceCharacteristics(sqlite3_file* file);
int passShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped);
int passShmLock(sqlite3_file* file, int offset, int n, int flags);
void passShmBarrier(sqlite3_file* file);
int passShmUnmap(sqlite3_file* file, int deleteFlag);
int passFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page);
int passUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page);

// Opens the default layer's file inside `file`, a layer's file whose own part is `ownBytes` long,
// and gives it the layer's `methods` exactly when the default layer's are set, version 3 (the
// shared memory of the write-ahead log, the map): SQLite calls xClose on a file whose methods are
// set, also after a failed open. SQLITE_CANTOPEN where the default layer's file is older.
int openLayered(sqlite3_filename name, sqlite3_file* file, int ownBytes,
                const sqlite3_io_methods* methods, int flags, int* outFlags);

// Registers `layer`, never as the default: SQLite's default layer with the name `name`, files of
// `ownBytes` more and `open` to open them. Once per layer.
void registerLayer(sqlite3_vfs& layer, const char* name, int ownBytes,
                   int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*));

// The main file of `connection` where it was opened through `layer`; null otherwise, and for no
// connection (PostgreSQL's).
sqlite3_file* mainFileThrough(sqlite3* connection, const sqlite3_vfs& layer);

} // namespace vz::filelayer
