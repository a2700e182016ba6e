#pragma once

#include "data/BoundQuery.h"
#include "data/DbHelpers.h"
#include "data/Value.h"
#include "forms/BoxForm.h"
#include "platform/GridTabKeys.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class QSqlRecord;

namespace vz {

class Database;
class UiPrompt;

namespace forms {
class CellFormDelegate;
}

// The rows of one statement for a grid that may hold a month of lines or every item. The rows are
// read into plain values, formatted only when shown, and handed to the view a page at a time as
// it scrolls, so a long result costs no cell object and no layout of rows nobody looks at. On
// SQLite the first page is read at once and the rest while the program is idle (or as soon as
// anything asks for a row beyond it), so a clerk's keystroke waits for one page only. PostgreSQL
// keeps the rows in a cursor and sends them a page at a time in the same way (see Reading);
// inside a transaction it sends every row with its answer, and they are taken at once. The order is
// the statement's own: the grid never sorts.
class QueryRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How many rows the view gets at a time.
    static constexpr int kPage = 256;
    // How many rows are read at a time while the program is idle.
    static constexpr int kIdleSlice = 4 * kPage;

    explicit QueryRowsModel(QObject* parent = nullptr);
    ~QueryRowsModel() override;

    // Runs the statement and takes its rows; the columns are the statement's. A failure raises
    // DbError and leaves the grid as it was.
    void load(Database& db, const QString& statement, const Params& params = {});
    // Empties the grid, columns and all.
    void clear();
    // How the next loads read their rows. SQLite reads a paged or streamed list alike, as it goes.
    enum class Reading {
        // A page at a time from a cursor held on the session's connection: the server runs the
        // statement through before the first page.
        Paged,
        // Every row at once: for a result of at most some thousand rows that the engine has to
        // read through anyway (a grouped list). It runs as a plain query, which may use several
        // processes; a cursor's statement never does.
        AllAtOnce,
        // A page at a time from a cursor on a connection of its own, which sends the first page
        // as soon as it has it and stores none of the rest: for a list that may hold years of
        // lines or every item. That connection sees only committed rows of shared tables, never
        // the session's temporary tables.
        Streamed,
    };
    void setReading(Reading reading) { m_reading = reading; }

    // A statement's rows read whole on any thread and connection (a worker's), for a grid of the
    // window's thread to show once they are there.
    struct ReadRows {
        QStringList headers;
        std::vector<Value> values; // row after row
        int rowCount = 0;
    };
    // Memory for the next rows read whole (see roomForNextRead).
    struct RowRoom {
        std::vector<Value> values; // empty, with its memory
        int expectedRows;          // RowRoom{} holds none
    };
    // Runs the statement and reads every row, as a load that reads all at once takes them (on a
    // worker, say, for the window to show them at once), into `room`. Throws DbError.
    static ReadRows readAll(Database& db, const QString& statement, const Params& params = {},
                            RowRoom room = {});
    // Shows rows read by readAll in place of the grid's; the columns are the rows' own. The memory
    // of the rows they replace is kept for the next read.
    void showRows(ReadRows rows);
    // The memory the rows replaced by the last showRows held, and as many rows as the grid holds
    // now: the same list read again is about as long. Reading into it spares the allocation of a
    // large list's memory page by page, which cost more than the read itself. Taken once.
    RowRoom roomForNextRead();

    // Shape, set before or after a load.
    // Column 0 shows "S.NO" and numbers the rows from 1, as FillGrid does.
    void setNumbered(bool numbered);
    // The first `count` result columns tell rows apart (a row identity) and are not shown.
    void setHiddenColumns(int count);
    // What a Null shows: "0" as FillGrid shows it unless set otherwise.
    void setNullText(const QString& text) { m_nullText = text; }
    // Display formats by result column ("0.00", "dd-mm-yyyy").
    void setFormats(const ColumnFormats& formats) { m_formats = formats; }
    const ColumnFormats& formats() const { return m_formats; }
    void setAlignment(int column, Qt::Alignment alignment);

    // Result rows and columns, counted over the whole result, whether shown yet or not.
    int totalRows() const;
    int resultColumns() const { return int(m_headers.size()); }
    Value value(int row, int resultColumn) const;
    // The text shown in a cell, by the view's row and column.
    QString text(int row, int column) const;
    QString headerText(int column) const;
    // The result column shown in the view's column, or -1 for the number column.
    int resultColumn(int column) const;
    int viewColumn(int resultColumn) const;

    // Editing. A changed cell goes to `edited` with the row and the result column; when it
    // returns true the cell takes the text (or the value the owner stored with setValue).
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    void setReadOnlyColumns(const QSet<int>& resultColumns) { m_readOnly = resultColumns; }
    bool isReadOnlyColumn(int resultColumn) const { return m_readOnly.contains(resultColumn); }
    std::function<bool(int row, int resultColumn, const QString& text)> edited;
    void setValue(int row, int resultColumn, const Value& value);
    // Takes the row out of the grid (after the owner deleted what it stands for).
    void removeResultRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct PendingRows;

    int numberColumns() const { return m_numbered ? 1 : 0; }
    // Reads up to `count` more rows of the statement still being read.
    void readRows(int count) const;
    void readAllRows() const;
    // Appends the query's current row to the rows read.
    void takeRow(const QSqlQuery& query) const;
    // The columns of a statement's answer: their names for the headers and how their values read.
    static QStringList takeColumns(Database& db, const QString& statement, const QSqlRecord& record,
                                   PendingRows& columns);
    static void appendRow(const PendingRows& columns, const QSqlQuery& query,
                          std::vector<Value>& values);
    // Reads the rest a slice at a time while the program is idle.
    void readRestLater();

    QStringList m_headers; // every result column's name
    // The rows read so far, row after row, and the statement while it has more. Reading is not a
    // change the view sees: it is handed rows by fetchMore.
    mutable std::vector<Value> m_values;
    std::vector<Value> m_spareRoom; // empty; see roomForNextRead
    mutable int m_rowCount = 0;
    mutable std::unique_ptr<PendingRows> m_pending;
    int m_loads = 0; // counts the loads, so that a slice of an earlier one does nothing
    int m_shown = 0; // rows handed to the view so far
    int m_hidden = 0;
    bool m_numbered = false;
    bool m_editable = false;
    Reading m_reading = Reading::Paged;
    QString m_nullText = QStringLiteral("0");
    ColumnFormats m_formats;
    QHash<int, Qt::Alignment> m_alignments; // by result column
    QSet<int> m_readOnly;
};

// A grid over a QueryRowsModel, addressed by the view's rows and columns. Widths are given in
// twips; the font can be toggled to bold as the report windows let a clerk do.
class QueryGrid : public GridTabKeys<QTableView> {
    Q_OBJECT
public:
    explicit QueryGrid(QWidget* parent = nullptr);

    QueryRowsModel& rows() { return m_rows; }
    const QueryRowsModel& rows() const { return m_rows; }

    // Runs the statement into the grid (see QueryRowsModel::load) and goes back to the top.
    void load(Database& db, const QString& statement, const Params& params = {});
    void load(Database& db, const BoundQuery& query) { load(db, query.sql, query.params); }
    // Shows rows read elsewhere (see QueryRowsModel::readAll) and goes back to the top.
    void showRows(QueryRowsModel::ReadRows rows);
    void setColumnWidthTwips(int column, int twips);
    void setBold(bool bold);
    bool isBold() const { return font().bold(); }
    // Every key typed into a cell editor goes through the filter first with the result column and
    // the character: it returns the character to type, another in its place, or 0 to drop it. A
    // text pasted into the editor is typed through it whole, or refused through `prompt`.
    void setEditorKeyFilter(std::function<int(int resultColumn, int ascii)> filter,
                            UiPrompt* prompt = nullptr);
    // The form each result column's cells take by every road (see CellFormDelegate); a
    // refusal is told through `prompt`.
    void setColumnForms(std::function<forms::BoxForm(int resultColumn)> forms, UiPrompt* prompt);

    // What the grid shows, by the view's row and column (all rows, shown yet or not).
    QString text(int row, int column) const { return m_rows.text(row, column); }
    int shownRows() const { return m_rows.rowCount(); }

protected:
    // A cell editor's text reaches the rows once the view is through with the editor (see
    // QueryGrid.cpp).
    void commitData(QWidget* editor) override;

private:
    void takeTypedText(const QPersistentModelIndex& cell, const QString& text);

    QueryRowsModel m_rows;
    forms::CellFormDelegate* m_delegate = nullptr;
};

} // namespace vz
