#pragma once

// The shared database helpers that every window uses for its routine work. They keep the names
// the whole system knows them by; each takes a condition or statement with '?' placeholders and
// the values to bind, so nothing typed by a user is ever joined into SQL text. Table and column
// names come only from code.

#include "data/Database.h"
#include "data/Value.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;
class QListWidget;

namespace vz {

class FlexGrid;

using Params = QList<Value>;

// One value: first column of the first row of "select column from table where condition".
// Empty when there is no row or on any error; a Null column gives Null.
Value GetFieldValue(Database& db, const QString& table, const QString& column,
                    const QString& condition, const Params& params = {});
// Rows of "select * from table where condition"; Empty on any error.
Value CountRecords(Database& db, const QString& table, const QString& condition,
                   const Params& params = {});
// Errors are raised (DbError) to the caller.
bool RecordExists(Database& db, const QString& table, const QString& column,
                  const QString& condition, const Params& params = {});
bool FieldExists(Database& db, const QString& table, const QString& column);
// The executed statement, or nothing when it fails (errors swallowed).
std::optional<QSqlQuery> OpenRecordset(Database& db, const QString& statement,
                                       const Params& params = {});

// Next numbers: the largest stored value + 1, 1 for no rows. Errors are raised.
qint32 NextNumber(Database& db, const QString& table, const QString& column);
qint32 NextNumberWhere(Database& db, const QString& table, const QString& column,
                       const QString& condition, const Params& params = {});
qint32 NextNumberWhereC(Database& db, const QString& table, const QString& column,
                        const QString& condition, const Params& params = {});
qint32 NextAccDetNumber(Database& db, qint32 accountNo);
qint32 NextPartyDetSerial(Database& db, qint32 accountNo);
qint32 NextCashSerial(Database& db);

// Sum of the first column of the statement's rows. Errors are raised.
Value SumColumn(Database& db, const QString& statement, const Params& params = {});
QString SumColumnText(Database& db, const QString& statement, const Params& params = {});

// Lists and grids. Errors are raised.
void FillList(Database& db, const QString& statement, const Params& params, QComboBox* box,
              bool twoColumns = false, bool blankFirst = false);
void FillList(Database& db, const QString& statement, const Params& params, QListWidget* box,
              bool twoColumns = false, bool blankFirst = false);
void FillGrid(Database& db, const QString& statement, const Params& params, FlexGrid& grid);

// Text and files.
QString ReplaceAll(const QString& source, const QString& find, const QString& replacement);
QString ToProperCase(const QString& text);
void RenameInFolder(const QString& folder, const QString& find, const QString& replacement);
inline void DoNothing() {}

} // namespace vz
