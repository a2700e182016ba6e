#pragma once

struct sqlite3;

namespace vz {

// SQLite's own file layer for a file that a connection writes through from start to end, a backup
// copy of the database: a run of pages written one after another reaches the file in one write
// call, where SQLite's pager writes page by page (a copy of a 2 GB file made 470,000 write calls,
// which cost more than the copying itself). What is gathered is written before any other use of
// the file (a read, its size, a truncation, a sync, a lock change, a file control, its map, its
// close), so the connection sees its file as it wrote it. A write that fails is kept: every call
// after it fails with its code, and flushGatheredWrites returns it. The main file is written
// behind (WriteBehind) as its end grows, so that its sync does not find it all in the cache.
// Everything else goes to SQLite's default layer unchanged.

// The layer's name, for sqlite3_open_v2; the layer is registered on the first call, never as the
// default.
const char* gatheredWritesVfsName();

// Writes out what the main file of `connection` has gathered and returns the first failure of its
// writes, SQLITE_OK when none (and for a connection not opened through the layer). Called before
// the connection closes: SQLite does not report a failure of the close itself.
int flushGatheredWrites(sqlite3* connection);

} // namespace vz
