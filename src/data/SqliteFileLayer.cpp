/*
 * Forwards SQLite's file calls from a layer's file object to the default layer's file stored
 * behind it. registerLayer makes room for both objects in one allocation, and openLayered places
 * and opens the inner one when SQLite opens a file. The pass functions then reach it through
 * realOf, so they depend on openLayered having set that pointer. mainFileThrough leads back from a
 * connection to the layer's file.
 */
#include "data/SqliteFileLayer.h"

namespace vz::filelayer {

namespace {

sqlite3_vfs* defaultLayer()
{
    // Looked up on the first call only, so all layers keep the same inner layer even if SQLite's
    // default changes later.
    static sqlite3_vfs* const found = sqlite3_vfs_find(nullptr);
    return found;
}

} // namespace

int passClose(sqlite3_file* file)
{
    // After an open that failed early the inner file has no methods, and there is nothing to
    // close.
    sqlite3_file* inner = realOf(file);
    return inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
}

int passRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int passWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}

int passTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int passSync(sqlite3_file* file, int flags)
{
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int passFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int passLock(sqlite3_file* file, int lock)
{
    return realOf(file)->pMethods->xLock(realOf(file), lock);
}

int passUnlock(sqlite3_file* file, int lock)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), lock);
}

int passCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}

int passFileControl(sqlite3_file* file, int op, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}

int passSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int passDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

int passShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, mapped);
}

int passShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void passShmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int passShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int passFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, page);
}

int passUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

int openLayered(sqlite3_filename name, sqlite3_file* file, int ownBytes,
                const sqlite3_io_methods* methods, int flags, int* outFlags)
{
    auto* layered = reinterpret_cast<LayeredFile*>(file);
    layered->base.pMethods = nullptr;
    // With ownBytes at 16, the inner file starts 16 bytes into the allocation. The value must
    // match the one given to registerLayer, or the inner file would overrun the space reserved for
    // it.
    layered->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + ownBytes);
    sqlite3_vfs* const inner = defaultLayer();
    const int rc = inner->xOpen(inner, name, layered->real, flags, outFlags);
    // The pass functions call the shared-memory and fetch methods without a check, so an older
    // table is turned down here. Its file is closed at once, because SQLite won't call xClose
    // while base.pMethods is null.
    if (layered->real->pMethods && layered->real->pMethods->iVersion >= 3)
        layered->base.pMethods = methods;
    else if (layered->real->pMethods)
        layered->real->pMethods->xClose(layered->real);
    // An older file may have opened with SQLITE_OK but is closed by now, so success becomes
    // SQLITE_CANTOPEN; a real error code is kept.
    if (!layered->base.pMethods)
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    return rc;
}

void registerLayer(sqlite3_vfs& layer, const char* name, int ownBytes,
                   int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*))
{
    sqlite3_vfs* const inner = defaultLayer();
    // The copy keeps the default layer's other methods and its pAppData, so deleting, path and
    // access calls work unchanged.
    layer = *inner;
    layer.pNext = nullptr;
    layer.zName = name;
    layer.szOsFile = ownBytes + inner->szOsFile;
    layer.xOpen = open;
    // SQLite keeps this pointer and the name's, not copies: both must outlive the registration.
    sqlite3_vfs_register(&layer, 0);
}

sqlite3_file* mainFileThrough(sqlite3* connection, const sqlite3_vfs& layer)
{
    sqlite3_vfs* vfs = nullptr;
    sqlite3_file* file = nullptr;
    // The layer is compared before the file is asked for, so a caller may treat the result as that
    // layer's own type.
    if (!connection ||
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK ||
        vfs != &layer ||
        sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return nullptr;
    return file;
}

} // namespace vz::filelayer
