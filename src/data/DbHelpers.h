#pragma once

// The shared database helpers that every window uses for its routine work. They keep the names
// the whole system knows them by; each takes a condition or statement with '?' placeholders and
// the values to bind, so nothing typed by a user is ever joined into SQL text. Table and column
// names come only from code.

#include "data/Database.h"
#include "data/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QListWidget;

namespace vz {

class FlexGrid;

using Params = QList<Value>;
// Display formats of a statement's result columns for FillGrid, by column index from 0: number
// formats ("0.00") and date formats ("dd-mm-yyyy", "dd - mmmm - yyyy") as reports take them.
using ColumnFormats = QHash<int, QString>;

// One value: first column of the first row of "select column from table where condition", as
// stored. Empty when there is no row or on any error; a Null column gives Null.
Value GetFieldValue(Database& db, const QString& table, const QString& column,
                    const QString& condition, const Params& params = {});
// Rows of "select * from table where condition" as a whole number; Empty on any error.
Value CountRecords(Database& db, const QString& table, const QString& condition,
                   const Params& params = {});
// True when "select column from table where condition" gives a row. Errors are raised (DbError).
bool RecordExists(Database& db, const QString& table, const QString& column,
                  const QString& condition, const Params& params = {});
// True when the table has the column, names compared without regard to case. Errors are raised.
bool FieldExists(Database& db, const QString& table, const QString& column);
// The executed statement, or nothing when it fails (errors swallowed).
std::optional<QSqlQuery> OpenRecordset(Database& db, const QString& statement,
                                       const Params& params = {});

// Next numbers: the largest stored value + 1 rounded to a whole number (halves to even), 1 when
// there is no row. Nulls are passed over, but a column whose values are all Null raises
// ValueError, as does a value that is no number or a result beyond 32 bits. Errors are raised.
qint32 NextNumber(Database& db, const QString& table, const QString& column);
qint32 NextNumberWhere(Database& db, const QString& table, const QString& column,
                       const QString& condition, const Params& params = {});
qint32 NextNumberWhereC(Database& db, const QString& table, const QString& column,
                        const QString& condition, const Params& params = {});
qint32 NextAccDetNumber(Database& db, qint32 accountNo);
qint32 NextPartyDetSerial(Database& db, qint32 accountNo);
// The same for several accounts, read in one statement: each account's next number.
QHash<qint32, qint32> NextPartyDetSerials(Database& db, const QList<qint32>& accountNos);
qint32 NextCashSerial(Database& db);
// The next number after `largest`, the largest value of `column` read by the caller (Null: no row).
qint32 NumberAfter(const Value& largest, const QString& column);

// Sum of the first column of the statement's rows in double precision, returned as a number.
// Over two rows or more, values that are no number count as 0; a single row must hold a number
// or Null (which counts as 0), else ValueError. No row gives 0. Errors are raised.
Value SumColumn(Database& db, const QString& statement, const Params& params = {});
// The same sum as text with two decimals ("0.00"), no thousands separator.
QString SumColumnText(Database& db, const QString& statement, const Params& params = {});

// Fills the box with the first column of each row, or with the first and second columns joined
// by six blanks; blankFirst puts a " " item first. The box is cleared first and stays empty
// without a selection when there is no row; otherwise item 0 is selected last, so the box's
// selection signal fires once, with the list complete. A one-column list cannot show a Null
// (ValueError); joined columns read it as "". On any error the box is left empty.
void FillList(Database& db, const QString& statement, const Params& params, QComboBox* box,
              bool twoColumns = false, bool blankFirst = false);
void FillList(Database& db, const QString& statement, const Params& params, QListWidget* box,
              bool twoColumns = false, bool blankFirst = false);
// The texts FillList puts in a box, for a window's logic that gives a box its choices. Errors are
// raised.
QStringList ListItems(Database& db, const QString& statement, const Params& params,
                      bool twoColumns = false, bool blankFirst = false);
// Fills the grid: a header row with "S.NO" and the column names in bold, then one row per result
// row numbered from 1 in column 0, a Null shown as 0. A column with a format shows its values
// formatted, dates stored as text included. A failing statement leaves the grid cleared (two
// empty rows and columns) and raises DbError. The rows are read beside the window
// (RowStream::readWhole).
void FillGrid(Database& db, const QString& statement, const Params& params, FlexGrid& grid,
              const ColumnFormats& formats = {});
// FillGrid in two steps: the headers and cell texts read on any thread and connection (a
// worker's; raises DbError), then shown in a grid of the window's thread.
struct GridTexts {
    QStringList headers; // the result columns'
    QList<QStringList> rows;
};
GridTexts ReadGridTexts(Database& db, const QString& statement, const Params& params = {},
                        const ColumnFormats& formats = {});
// A long list is set a slice at a time with the windows served between the slices (keys, clicks
// and timers wait for the end), unless `serveWindows` is false.
void ShowGridTexts(FlexGrid& grid, const GridTexts& texts, bool serveWindows = true);
// The grid as a failing FillGrid leaves it: cleared to two empty rows and columns.
void EmptyGrid(FlexGrid& grid);

// The name a grid shows over a result column. PostgreSQL folds unquoted names to lower case, so
// there the spelling of the statement itself is shown, or for "select *" the schema's, and both
// databases show the same headers.
QString GridHeaderName(const Database& db, const QString& statement, const QString& field);
// A cell's text in the column's format. SQLite gives dates back as ISO text under an alias, so
// a date format reads such a text as the date it holds.
QString FormattedCell(const Value& v, const QString& format);

// Text and files.
// Every occurrence of find replaced (case-sensitive, left to right, without overlaps); the source
// unchanged when it or find is empty or the replacement equals find.
QString ReplaceAll(const QString& source, const QString& find, const QString& replacement);
// What a letter beyond a..z (an accented one) does in ToProperCase.
enum class OtherLetters {
    InWord,     // keeps its case and belongs to the word
    StartWords, // starts a new word, as any character outside a..z does
};
// Lower case with the first a..z letter of every word made upper case; any character that is no
// letter starts a word ("o'neil" -> "O'Neil", "2kg" -> "2Kg").
QString ToProperCase(const QString& text, OtherLetters others = OtherLetters::InWord);
// Deletes folder/replacement.jpg (even when read-only), then renames every normal file of the
// folder whose name changes when find is replaced by the replacement. Throws std::runtime_error
// when a file cannot be deleted or renamed.
void RenameInFolder(const QString& folder, const QString& find, const QString& replacement);
inline void DoNothing() {}

} // namespace vz
