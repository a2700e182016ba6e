#pragma once

#include "data/Value.h"

#include <QList>
#include <QString>

namespace vz {

// A statement with its bound values: what a store hands a window for its grid or report, so
// that the window binds the rows without writing SQL of its own.
struct BoundQuery {
    QString sql;
    QList<Value> params;
};

} // namespace vz
