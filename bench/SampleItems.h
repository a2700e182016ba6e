#pragma once

#include "data/Database.h"

#include <QStringList>

namespace vz::bench {

// Codes of `count` items spread evenly over the item list.
inline QStringList sampleItems(Database& db, int count)
{
    QStringList all;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode FROM stock ORDER BY ItemCode"));
    while (q.next())
        all << q.value(0).toString();
    QStringList sample;
    for (int k = 0; k < count && !all.isEmpty(); ++k)
        sample << all.at(int(qint64(k) * all.size() / count));
    return sample;
}

} // namespace vz::bench
