#include "support/DamagedPages.h"

#include "data/Database.h"

#include <QFile>
#include <QRandomGenerator>

namespace vz::test {

int damageRootPage(const QString& sqliteFile, const QString& table)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        DatabaseTarget target;
        target.sqliteFile = sqliteFile;
        target.readOnly = true;
        auto db = Database::open(target);
        page = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {Value(table)})
                   .toLong();
        pageSize = db->scalar("PRAGMA page_size").toLong();
    }
    QFile file(sqliteFile);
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

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vz::test
