/*
 * Damages closed SQLite files in place, byte by byte, so that tests can meet a chosen kind of
 * corruption. Each damaging function first asks SQLite for a root page and the page size, then
 * opens the file raw and seeks to (page - 1) * pageSize, as pages count from 1. The small decoders
 * read just enough of the page format to find the bytes to change. Page 1 is refused throughout,
 * because it begins with the file's header.
 */
#include "support/DamagedPages.h"

#include "data/Database.h"

#include <QFile>
#include <QRandomGenerator>

#include <optional>

namespace vz::test {

namespace {

// The root page of a table and the file's page size, read through a connection closed again.
struct RootPage {
    qint64 page = 0;
    qint64 pageSize = 0;
};

// The schema table lists tables and indexes alike, so one lookup serves both.
RootPage rootPageOf(const QString& sqliteFile, const QString& table)
{
    DatabaseTarget target;
    target.sqliteFile = sqliteFile;
    target.readOnly = true;
    auto db = Database::open(target);
    return {
        db->scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {Value(table)}).toLong(),
        db->scalar("PRAGMA page_size").toLong()};
}

// Bytes 0x01 0x2C give 300. The quint8 cast stops bytes from 0x80 up being sign-extended into the
// higher bits.
quint32 bigEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// A varint of the file format at `at`; `at` moves past it.
quint64 readVarint(const QByteArray& bytes, qsizetype& at)
{
    // Each byte adds seven bits while its high bit says more follow, so 0x81 0x01 gives 129; a
    // ninth byte adds all eight.
    quint64 value = 0;
    for (int i = 0; i < 9 && at < bytes.size(); ++i) {
        const quint8 byte = quint8(bytes.at(at++));
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            break;
    }
    return value;
}

// One entry of an index leaf: its key and row number, each a one-byte whole number (serial type
// 1), and where the row number's byte lies in the page.
struct IndexEntry {
    qint64 key = 0;
    qint64 rowid = 0;
    qsizetype rowidAt = -1;
};

std::optional<IndexEntry> indexEntryAt(const QByteArray& page, qsizetype cell)
{
    qsizetype at = cell;
    readVarint(page, at); // the payload's size
    const qsizetype record = at;
    const quint64 headerSize = readVarint(page, at);
    const quint64 keyType = readVarint(page, at);
    const quint64 rowidType = readVarint(page, at);
    // The header must end right after two types, which rules out indexes on more columns. SQLite
    // can store 0 and 1 as types without a value byte, and such entries are passed over too.
    if (keyType != 1 || rowidType != 1 || at != record + qsizetype(headerSize))
        return std::nullopt;
    return IndexEntry{qint8(page.at(at)), qint8(page.at(at + 1)), at + 1};
}

} // namespace

int misdirectIndexEntry(const QString& sqliteFile, const QString& index, qint64 key,
                        qint64 otherKey)
{
    constexpr char kLeafIndexPage = 0x0A;
    constexpr int kLeafHeader = 8;
    const auto [page, pageSize] = rootPageOf(sqliteFile, index);
    QFile file(sqliteFile);
    if (page < 2 || !file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * pageSize))
        return 0;
    const QByteArray bytes = file.read(pageSize);
    if (bytes.size() != pageSize || bytes.at(0) != kLeafIndexPage)
        return 0;
    std::optional<IndexEntry> from;
    std::optional<IndexEntry> to;
    const quint32 cells = bigEndian(bytes, 3, 2);
    // The cell count is at offset 3 and the two-byte cell pointers follow the header, so the third
    // pointer is at 12.
    for (quint32 i = 0; i < cells; ++i) {
        const std::optional<IndexEntry> entry =
            indexEntryAt(bytes, bigEndian(bytes, kLeafHeader + 2 * i, 2));
        if (entry && entry->key == key)
            from = entry;
        if (entry && entry->key == otherKey)
            to = entry;
    }
    // Replacing one byte by another keeps the record's length and the cell layout intact. If key 5
    // has row 12 and key 9 has row 20, both entries then give row 20.
    if (!from || !to || !file.seek((page - 1) * pageSize + from->rowidAt) ||
        file.write(QByteArray(1, char(to->rowid))) != 1)
        return 0;
    return int(page);
}

int damageRootPage(const QString& sqliteFile, const QString& table)
{
    const auto [page, pageSize] = rootPageOf(sqliteFile, table);
    QFile file(sqliteFile);
    // The page must lie wholly within the file, so that the noise replaces it and doesn't lengthen
    // the file.
    if (page < 2 || !file.open(QIODevice::ReadWrite) || file.size() < page * pageSize)
        return 0;
    QByteArray noise(int(pageSize), Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    if (!file.seek((page - 1) * pageSize) || file.write(noise) != noise.size())
        return 0;
    return int(page);
}

int damageLeafPage(const QString& sqliteFile, const QString& table)
{
    constexpr char kInteriorTablePage = 0x05;
    constexpr char kLeafTablePage = 0x0D;
    constexpr int kInteriorHeader = 12;
    constexpr int kLeafHeader = 8;
    constexpr int kDamagedBytes = 40;
    const auto [root, pageSize] = rootPageOf(sqliteFile, table);
    QFile file(sqliteFile);
    if (root < 2 || !file.open(QIODevice::ReadWrite) || !file.seek((root - 1) * pageSize))
        return 0;
    const QByteArray rootPage = file.read(pageSize);
    if (rootPage.size() != pageSize || rootPage.at(0) != kInteriorTablePage)
        return 0;
    // The children: the left pointer of each cell, then the right-most pointer of the header.
    QList<quint32> children;
    const quint32 cells = bigEndian(rootPage, 3, 2);
    for (quint32 i = 0; i < cells; ++i)
        children << bigEndian(rootPage, bigEndian(rootPage, kInteriorHeader + 2 * i, 2), 4);
    // The right-most child comes last to keep the list in key order, and it means the list is
    // never empty.
    children << bigEndian(rootPage, 8, 4);
    const qint64 leaf = children.at(children.size() / 2);
    // With three children or more the middle one has a neighbour on both sides: index 1 of three,
    // 2 of four. In a deeper tree that child is an interior page, and the type check refuses it.
    if (children.size() < 3 || !file.seek((leaf - 1) * pageSize) ||
        file.read(1) != QByteArray(1, kLeafTablePage))
        return 0;
    // The leaf's header stays, so its type and cell count still read. The 40 bytes cover twenty
    // pointers, each becoming 65535, far past the end of a 4096-byte page.
    if (!file.seek((leaf - 1) * pageSize + kLeafHeader) ||
        file.write(QByteArray(kDamagedBytes, char(0xFF))) != kDamagedBytes)
        return 0;
    return int(leaf);
}

// A file that can't be opened gives the same empty array as an empty one, so two failed reads
// compare equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vz::test
