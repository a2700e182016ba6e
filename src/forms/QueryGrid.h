#pragma once

#include "data/BoundQuery.h"
#include "data/DbHelpers.h"
#include "data/RowStream.h"
#include "data/Value.h"
#include "forms/BoxForm.h"
#include "platform/GridTabKeys.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace vz {

class Database;
class UiPrompt;

namespace forms {
class CellFormDelegate;
}

// The rows of one statement for a grid that may hold a month of lines or every item. The rows are
// read beside the window (RowStream): the window's connection runs nothing of the statement, the
// first page shows as soon as it is read, and the rest is read a stretch ahead of what the view
// has been handed, as the view is scrolled, so that a list of years of lines holds the rows looked
// at, not every row. A statement that reads what only the window's connection sees (its
// temporary tables, its open transaction) is read there, whole. The rows are kept as plain
// values, formatted only when shown, and handed to the view a page at a time. The order is the
// statement's own: the grid never sorts.
class QueryRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How many rows the view gets at a time.
    static constexpr int kPage = RowStream::kPageRows;
    // How many rows are read ahead of those the view has been handed.
    static constexpr int kReadAhead = 4 * kPage;

    explicit QueryRowsModel(QObject* parent = nullptr);
    ~QueryRowsModel() override;

    // Runs the statement and shows its first page once it is read, the windows served meanwhile;
    // the columns are the statement's. A failure raises DbError and leaves the grid as it was.
    void load(Database& db, const QString& statement, const Params& params = {});
    // Empties the grid, columns and all.
    void clear();
    // How PostgreSQL runs the statements of the next loads (see RowStream::Plan).
    enum class Reading {
        // Through a cursor planned for a quick first page: for a list that may hold years of
        // lines or every item.
        Streamed,
        // As a plain query, which may use several processes: for a list of at most some
        // thousand rows that the engine has to read through anyway (a grouped list).
        AllAtOnce,
    };
    void setReading(Reading reading) { m_reading = reading; }

    // A statement's rows read whole on any thread and connection (a worker's), for a grid of the
    // window's thread to show once they are there.
    struct ReadRows {
        QStringList headers;
        std::deque<Value> values; // row after row
        int rowCount = 0;
    };
    // Runs the statement and reads every row, on the caller's thread and connection. Throws
    // DbError.
    static ReadRows readAll(Database& db, const QString& statement, const Params& params = {});
    // Shows rows read by readAll in place of the grid's; the columns are the rows' own.
    void showRows(ReadRows rows);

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

    // Result rows and columns, counted over the whole result, whether shown yet or not: every
    // row is read first, the windows served meanwhile.
    int totalRows() const;
    // The rows read into the grid so far, shown or not.
    int rowsHeld() const { return m_rowCount; }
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
    int numberColumns() const { return m_numbered ? 1 : 0; }
    // Moves the rows read beside into the grid (not yet to the view).
    void takeRows() const;
    // Reads on until at least `rows` rows are in the grid, or every row is.
    void readUpTo(qint64 rows) const;
    // The reader told of rows, its end or its failure: the view gets the rows it asked for.
    void rowsArrived();
    // Hands the view the rows it asked for that are in the grid, and asks the reader for the
    // stretch ahead of them.
    void showAskedRows();
    // Replaces the rows and columns (inside a reset of the model).
    void takeNewRows(const QStringList& headers, std::deque<Value> values, int rowCount);
    static void appendPages(std::vector<RowStream::Page> pages, std::deque<Value>& values,
                            int& rowCount);

    QStringList m_headers; // every result column's name
    // The rows read so far, row after row, and the reader while it has more. Reading is not a
    // change the view sees: it is handed rows by fetchMore.
    mutable std::deque<Value> m_values;
    mutable int m_rowCount = 0;
    // Shared with a wait for its rows: the windows served meanwhile may hand the grid the last of
    // them and let it go.
    mutable std::shared_ptr<RowStream> m_reader;
    Database* m_readerDb = nullptr; // where the reader's waits go
    int m_shown = 0;                // rows handed to the view so far
    int m_asked = 0;                // rows the view has asked for
    int m_hidden = 0;
    bool m_numbered = false;
    bool m_editable = false;
    Reading m_reading = Reading::Streamed;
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
