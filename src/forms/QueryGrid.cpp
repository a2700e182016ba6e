/*
 * Runs a statement and shows its rows in a table that reveals them page by page while a reader may
 * still be fetching the rest. The cells lie in one flat deque, row after row: m_rowCount counts
 * the rows read, m_shown those the view has been told of, and m_asked how far the view wants to
 * go. Pages from the reader enter through takeRows, and showAskedRows then announces them, on
 * arrival or when the view scrolls on. A typed text goes from commitData through a queued
 * takeTypedText to setData, where the owner's callback may refuse it or store a value of its own.
 */
#include "forms/QueryGrid.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "forms/CellFormDelegate.h"
#include "platform/Twips.h"
#include "platform/WholeValueColumns.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QThread>

#include <limits>

namespace vz {

namespace {

// The property of a cell editor whose text the grid has taken.
constexpr const char* kTaken = "vzTaken";

} // namespace

QueryRowsModel::QueryRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

QueryRowsModel::~QueryRowsModel() = default;

void QueryRowsModel::clear()
{
    beginResetModel();
    m_reader.reset();
    takeNewRows({}, {}, 0);
    endResetModel();
}

// Both outputs must grow together: a cell is found by its row times the number of result columns,
// so a count that ran ahead of the values would point past their end.
void QueryRowsModel::appendPages(std::vector<RowStream::Page> pages, std::deque<Value>& values,
                                 int& rowCount)
{
    for (RowStream::Page& page : pages) {
        std::move(page.values.begin(), page.values.end(), std::back_inserter(values));
        rowCount += page.rows;
    }
}

// Call it between beginResetModel and endResetModel, since it changes the shown rows without an
// insert or remove signal.
void QueryRowsModel::takeNewRows(const QStringList& headers, std::deque<Value> values, int rowCount)
{
    m_headers = headers;
    m_values = std::move(values);
    m_rowCount = rowCount;
    m_shown = std::min(m_rowCount, kPage);
    m_asked = kPage;
}

void QueryRowsModel::load(Database& db, const QString& statement, const Params& params)
{
    // The rows shown stay until the new ones are there: a failing statement changes nothing.
    QStringList fields;
    std::deque<Value> values;
    int rowCount = 0;
    std::shared_ptr<RowStream> reader;
    // A statement that cannot be read beside is read here, and the reader stays null, which the
    // other methods take to mean that no more rows will come.
    if (!RowStream::readsBeside(db, statement)) {
        appendPages(RowStream::readHere(db, statement, params, &fields), values, rowCount);
    } else {
        reader = std::make_shared<RowStream>(db, statement, params,
                                             m_reading == Reading::AllAtOnce
                                                 ? RowStream::Plan::WholeAnswer
                                                 : RowStream::Plan::FirstRowsFirst,
                                             kPage + kReadAhead);
        // Waits for the first page and lets a failure out here, while the model still holds its
        // old rows and reader.
        reader->awaitRows(db, kPage);
        reader->rethrowFailure();
        fields = reader->fields();
        appendPages(reader->take(), values, rowCount);
    }
    QStringList headers;
    for (const QString& field : fields)
        headers << GridHeaderName(db, statement, field);
    beginResetModel();
    m_reader = std::move(reader);
    // Kept by address for the waits in readUpTo, so the database must outlive the reader.
    m_readerDb = &db;
    takeNewRows(headers, std::move(values), rowCount);
    endResetModel();
    // Asked for once the new rows are in place, because rowsArrived appends to m_values and
    // inserts after m_shown.
    if (m_reader)
        m_reader->notifyOn(this, [this] { rowsArrived(); });
}

// Moves what the reader has into the store without telling the view, so m_rowCount may run ahead
// of m_shown until showAskedRows.
void QueryRowsModel::takeRows() const
{
    if (!m_reader)
        return;
    // Through, or failed: the rows read so far stay.
    const bool ended = m_reader->ended();
    // The end was asked about before this take. Asked afterwards, a last page arriving between the
    // two calls would be lost with the reader.
    appendPages(m_reader->take(), m_values, m_rowCount);
    if (ended)
        m_reader.reset();
}

// Blocks until that many rows are read or the reader has no more, so a caller must still check its
// row against m_rowCount.
void QueryRowsModel::readUpTo(qint64 rows) const
{
    if (!m_reader || m_rowCount >= rows)
        return;
    // The copy keeps the reader alive to the end of the call, even if m_reader is reset or
    // replaced meanwhile.
    const std::shared_ptr<RowStream> reader = m_reader;
    reader->readUpTo(rows);
    reader->awaitRows(*m_readerDb, rows);
    takeRows();
}

void QueryRowsModel::rowsArrived()
{
    takeRows();
    showAskedRows();
}

// With 100 rows shown, 200 asked for and 150 read, rows 100 to 149 are inserted now and the other
// 50 wait for the next arrival.
void QueryRowsModel::showAskedRows()
{
    const int more = std::min(m_asked, m_rowCount) - m_shown;
    if (more > 0) {
        beginInsertRows({}, m_shown, m_shown + more - 1);
        m_shown += more;
        endInsertRows();
    }
    if (m_reader)
        m_reader->readUpTo(qint64(m_asked) + kReadAhead);
}

QueryRowsModel::ReadRows QueryRowsModel::readAll(Database& db, const QString& statement,
                                                 const Params& params)
{
    QStringList fields;
    ReadRows rows;
    appendPages(RowStream::readHere(db, statement, params, &fields), rows.values, rows.rowCount);
    for (const QString& field : fields)
        rows.headers << GridHeaderName(db, statement, field);
    return rows;
}

// Drops the reader of an earlier load, whose later rows would otherwise be appended to these.
void QueryRowsModel::showRows(ReadRows rows)
{
    beginResetModel();
    m_reader.reset();
    takeNewRows(rows.headers, std::move(rows.values), rows.rowCount);
    endResetModel();
}

// Waits for the whole answer, which can take long. The view is not told: the extra rows stay
// behind m_shown until it fetches them.
int QueryRowsModel::totalRows() const
{
    readUpTo(std::numeric_limits<qint64>::max());
    return m_rowCount;
}

void QueryRowsModel::setNumbered(bool numbered)
{
    beginResetModel();
    m_numbered = numbered;
    endResetModel();
}

void QueryRowsModel::setHiddenColumns(int count)
{
    beginResetModel();
    m_hidden = count;
    endResetModel();
}

// The column is a result column, not a view column, as data() looks the alignment up through
// resultColumn.
void QueryRowsModel::setAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
    if (m_shown > 0)
        emit dataChanged(index(0, 0), index(m_shown - 1, columnCount() - 1),
                         {Qt::TextAlignmentRole});
}

// With 4 result columns, row 2 and column 1 give cell 2 * 4 + 1 = 9. A row or column outside the
// result gives a default Value.
Value QueryRowsModel::value(int row, int resultColumn) const
{
    readUpTo(qint64(row) + 1);
    if (row < 0 || row >= m_rowCount || resultColumn < 0 || resultColumn >= resultColumns())
        return Value();
    return m_values[size_t(row) * size_t(resultColumns()) + size_t(resultColumn)];
}

// With one number column and two hidden ones, view column 0 gives -1 and view column 1 gives 1 - 1
// + 2 = 2, the first result column not hidden.
int QueryRowsModel::resultColumn(int column) const
{
    if (column < numberColumns())
        return -1;
    return column - numberColumns() + m_hidden;
}

// The inverse of resultColumn, meant for columns the view shows: in the same example result column
// 2 gives 2 - 2 + 1 = 1.
int QueryRowsModel::viewColumn(int resultColumn) const
{
    return resultColumn - m_hidden + numberColumns();
}

// The row number is worked out from the row's present place and not stored, so it changes when a
// row above is removed.
QString QueryRowsModel::text(int row, int column) const
{
    readUpTo(qint64(row) + 1);
    if (row < 0 || row >= m_rowCount)
        return {};
    const int result = resultColumn(column);
    if (result < 0)
        return QString::number(row + 1);
    const Value v = value(row, result);
    if (v.isNull())
        return m_nullText;
    const auto format = m_formats.constFind(result);
    return format == m_formats.cend() ? v.textOr({}) : FormattedCell(v, *format);
}

QString QueryRowsModel::headerText(int column) const
{
    const int result = resultColumn(column);
    if (result < 0)
        return QStringLiteral("S.NO");
    return result < resultColumns() ? m_headers.at(result) : QString();
}

// Answers with the rows announced, not the rows read: the view must learn of new ones through
// beginInsertRows.
int QueryRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int QueryRowsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_headers.isEmpty())
        return 0;
    // Hiding more columns than the result has counts as none left, so 3 columns with 5 hidden give
    // 0 and not -2.
    return std::max(0, resultColumns() - m_hidden) + numberColumns();
}

QVariant QueryRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const auto alignment = m_alignments.constFind(resultColumn(index.column()));
        if (alignment != m_alignments.cend())
            return QVariant::fromValue(*alignment | Qt::AlignVCenter);
    }
    return {};
}

QVariant QueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headerText(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QueryRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int result = resultColumn(index.column());
    if (m_editable && result >= 0 && !m_readOnly.contains(result))
        f |= Qt::ItemIsEditable;
    return f;
}

// False means that nothing was stored, whether the text was unchanged or the owner refused it.
bool QueryRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int result = resultColumn(index.column());
    const QString typed = value.toString();
    if (typed == text(index.row(), index.column()))
        return false;
    // The owner may store a value of its own with setValue while it answers.
    const Value before = this->value(index.row(), result);
    if (edited && !edited(index.row(), result, typed))
        return false;
    // A value that differs from the one before was stored by the owner during the callback, and
    // the typed text must not overwrite it.
    if (this->value(index.row(), result) == before)
        setValue(index.row(), result, Value(typed));
    return true;
}

void QueryRowsModel::setValue(int row, int resultColumn, const Value& value)
{
    readUpTo(qint64(row) + 1);
    if (row < 0 || row >= m_rowCount || resultColumn < 0 || resultColumn >= resultColumns())
        return;
    m_values[size_t(row) * size_t(resultColumns()) + size_t(resultColumn)] = value;
    // A row read but not yet shown has no index in the view, so its change is stored without a
    // signal.
    if (row < m_shown) {
        const QModelIndex cell = index(row, viewColumn(resultColumn));
        emit dataChanged(cell, cell);
    }
}

void QueryRowsModel::removeResultRow(int row)
{
    readUpTo(qint64(row) + 1);
    if (row < 0 || row >= m_rowCount)
        return;
    // The view hears of the removal just when it knows the row; otherwise m_rowCount alone falls.
    const bool shown = row < m_shown;
    if (shown)
        beginRemoveRows({}, row, row);
    const auto first = m_values.begin() + std::ptrdiff_t(row) * resultColumns();
    m_values.erase(first, first + resultColumns());
    --m_rowCount;
    if (shown) {
        --m_shown;
        endRemoveRows();
    }
    // The rows below moved up and need new numbers: with 5 shown, removing row 1 leaves 4 and
    // redraws the numbers of rows 1 to 3.
    if (m_numbered && row < m_shown)
        emit dataChanged(index(row, 0), index(m_shown - 1, 0));
}

// While the reader is there more rows may come, even if all those read are shown.
bool QueryRowsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && (m_shown < m_rowCount || m_reader);
}

// A repeated call before new rows arrive asks for no more than the first, as the page is counted
// from m_shown, which has not moved.
void QueryRowsModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // Rows not read yet come to the view when the reader has them (rowsArrived).
    m_asked = std::max(m_asked, m_shown + kPage);
    takeRows();
    showAskedRows();
}

QueryGrid::QueryGrid(QWidget* parent)
    : GridTabKeys(parent), m_rows(this), m_delegate(new forms::CellFormDelegate(this))
{
    setModel(&m_rows);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultSectionSize(twipsToPixels(1500));
    horizontalHeader()->setHighlightSections(false);
    WholeValueColumns::watch(this);
}

// When the statement throws, the scroll position stays as well as the rows.
void QueryGrid::load(Database& db, const QString& statement, const Params& params)
{
    m_rows.load(db, statement, params);
    scrollToTop();
}

void QueryGrid::showRows(QueryRowsModel::ReadRows rows)
{
    m_rows.showRows(std::move(rows));
    scrollToTop();
}

void QueryGrid::setColumnWidthTwips(int column, int twips)
{
    setColumnWidth(column, twipsToPixels(twips));
}

void QueryGrid::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

// The filter is given result columns, so numbering the rows or hiding columns does not shift the
// numbers it tests.
void QueryGrid::setEditorKeyFilter(std::function<int(int resultColumn, int ascii)> filter,
                                   UiPrompt* prompt)
{
    m_delegate->setKeyFilter(
        [this, filter = std::move(filter)](const QModelIndex& cell, int ascii) {
            return filter(m_rows.resultColumn(cell.column()), ascii);
        });
    m_delegate->setRefusalPrompt(prompt);
}

void QueryGrid::setColumnForms(std::function<forms::BoxForm(int resultColumn)> forms,
                               UiPrompt* prompt)
{
    m_delegate->setForms([this, forms = std::move(forms)](const QModelIndex& cell) {
        return forms(m_rows.resultColumn(cell.column()));
    });
    m_delegate->setRefusalPrompt(prompt);
}

// The view commits an editor's text in the middle of closing it: on Enter, on a move of the
// current cell, when the editor loses the focus. The owner may refuse the text with a message
// box, and a box shown there runs events under the view, which then closes and deletes the
// editor a second time (the program ends). So the text is taken here and handed to the rows
// once the view is through: a refused one leaves the cell with its stored value and the cell
// cursor on it, as the clerk left it.
void QueryGrid::commitData(QWidget* editor)
{
    if (!editor || editor->property(kTaken).toBool())
        return; // committed already: the view commits an editor on each of its ways out
    const QVariant cell = editor->property(forms::CellFormDelegate::kCell);
    if (!cell.isValid()) {
        QTableView::commitData(editor);
        return;
    }
    // Set before anything is queued, so that a second commit of the same editor returns at the
    // top.
    editor->setProperty(kTaken, true);
    // The user property is the one Qt marks as holding what an editor edits, the text for a
    // QLineEdit. It is read now because the editor may be deleted before the queued call runs.
    const QMetaProperty value = editor->metaObject()->userProperty();
    const QString text = value.isValid() ? value.read(editor).toString() : QString();
    // The persistent index follows its row when others are inserted or removed, and turns invalid
    // when the model is reset.
    QMetaObject::invokeMethod(
        this, [this, at = cell.value<QPersistentModelIndex>(), text] { takeTypedText(at, text); },
        Qt::QueuedConnection);
}

void QueryGrid::takeTypedText(const QPersistentModelIndex& cell, const QString& text)
{
    // Loaded again meanwhile: the cell is gone with the rows it stood in.
    if (!cell.isValid())
        return;
    const QModelIndex index(cell);
    // setData answers false to an unchanged text as it does to a refused one, so without this
    // check merely leaving a cell would pull the cursor back to it.
    if (text == m_rows.text(index.row(), index.column()))
        return;
    if (!m_rows.setData(index, text))
        setCurrentIndex(index);
}

} // namespace vz
