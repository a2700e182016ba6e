#pragma once

#include <QByteArray>
#include <QString>

namespace vz::test {

// Writes random bytes (from a fixed seed) over the root page of `table` in a closed SQLite file,
// as a failing disk would. Returns that page's number; 0 when the file could not be damaged.
int damageRootPage(const QString& sqliteFile, const QString& table);

// Writes 0xFF over the first 40 bytes of the cell pointers of one leaf page of `table` in a closed
// SQLite file: a table of several leaf pages (its root an interior page) whose middle leaf then
// cannot be read, while the leaves before it still can. Returns that page's number; 0 when the
// table has no such leaf or the file could not be damaged.
int damageLeafPage(const QString& sqliteFile, const QString& table);

// Changes one byte of the index `index` (one leaf page, on a whole-number column) in a closed
// SQLite file: its entry for `key` then points at the row of `otherKey`, the index and its table
// disagree, and every page still reads. Returns the page's number; 0 when the index is not such
// a page, either key is missing or their row numbers take more than a byte.
int misdirectIndexEntry(const QString& sqliteFile, const QString& index, qint64 key,
                        qint64 otherKey);

// The whole file, to show that nothing was written to it.
QByteArray fileBytes(const QString& path);

} // namespace vz::test
