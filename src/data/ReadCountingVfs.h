#pragma once

#include <QtGlobal>

#include <atomic>

struct sqlite3;

namespace vz {

// SQLite's own file layer with a count of what a connection reads of its files, by read calls and
// by mapped pages alike. The search of the file's pages reads the file through the memory map, a
// good part faster than by read calls, and says from the count how far it has come. Everything
// else goes to SQLite's default layer unchanged (its locks, its shared memory, its map).

// The layer's name, for a connection's "vfs"; the layer is registered on the first call, never as
// the default.
const char* readCountingVfsName();

// The count of bytes read of the main database file of `connection`; null when the connection was
// not opened through the layer. The count may be read from any thread, without the connection's
// lock (which a running statement holds), for as long as the connection stays open.
const std::atomic<qint64>* bytesReadCount(sqlite3* connection);

// Lets go of the pages of the main file's map that `connection` has touched, a slice at a time,
// so that its close finds little left to undo: a close that undoes the map of a whole large file
// at once holds every other thread of the process that touches a page it has not touched yet
// (the window's thread among them) for as long, more than 100 ms for 2 GB. The pages stay in
// the system's cache. Called on the connection's own thread, with no statement running; a
// connection not opened through the layer (or none, as on PostgreSQL) is left alone.
void releaseMappedPages(sqlite3* connection);

} // namespace vz
