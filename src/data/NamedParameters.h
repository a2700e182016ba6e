#pragma once

#include "data/Value.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vz {

// A statement with positional '?' placeholders and the values for them, in order.
struct PositionalStatement {
    QString sql;
    QList<Value> values;
};

// Turns the ":name" placeholders of a statement into '?' and lists the value of each in order,
// repeated as often as the name appears. Names are compared without regard to case. Text inside
// single quotes (literals) and double quotes (names) is left alone, as is a "::" cast. Throws
// DbError naming the first placeholder that has no value.
PositionalStatement bindNamedParameters(const QString& sql, const QHash<QString, Value>& values);

// Where the '?' placeholders of a statement stand, outside quoted texts and names.
QList<qsizetype> placeholderPositions(const QString& sql);

} // namespace vz
