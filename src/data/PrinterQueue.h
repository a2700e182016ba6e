#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vz {

class Database;
struct RunGlobals;

// The printer queue `DefaultPrinter` that F6 steps through: SNO 1..n without gaps, Def = -1 on
// the queue's default printer. Errors are raised (DbError).
namespace PrinterQueue {

// SNO and name of every queued printer in SNO order.
QList<QPair<int, QString>> printers(Database& db);

// Adds a printer at the end; false (nothing added) when it is queued already.
bool add(Database& db, const QString& name);

// Removes a printer; when the default went, the first remaining printer becomes the default.
// The globals follow the queue's default.
void remove(Database& db, int sno, RunGlobals& globals);

// Gives the rows SNO 1, 2, 3 ... in their order.
void renumber(Database& db);

// Makes a queued printer the queue's default, and the globals follow.
void setDefault(Database& db, int sno, RunGlobals& globals);

// F6: the printer after the current default (the first after the last) becomes the default.
// An empty queue leaves SNO 1 and an empty name. Returns the new default's name.
QString next(Database& db, RunGlobals& globals);

} // namespace PrinterQueue
} // namespace vz
