#include "forms/QueryGrid.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/ServerCursor.h"
#include "forms/CellFormDelegate.h"
#include "platform/Twips.h"
#include "platform/WholeValueColumns.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QSqlRecord>
#include <QTimer>

#include <limits>

namespace vz {

namespace {

// The property of a cell editor whose text the grid has taken.
constexpr const char* kTaken = "vzTaken";

} // namespace

// The rows of a statement still being read, so that the first page is shown at once and the rest
// is read while the program is idle. SQLite reads a row when asked for it; PostgreSQL keeps the
// rows in a cursor and sends a page when asked for it. Inside a transaction PostgreSQL has sent
// every row with the answer, and the grid takes them all at once.
struct QueryRowsModel::PendingRows {
    QSqlQuery query; // the statement, or a cursor's first page (kPage rows asked)
    std::unique_ptr<ServerCursor> cursor;
    QStringList fields;
    std::vector<bool> dated; // by column: values that may be stored dates
    const Dialect* dialect = nullptr;
};

QueryRowsModel::QueryRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

QueryRowsModel::~QueryRowsModel() = default;

void QueryRowsModel::clear()
{
    beginResetModel();
    m_headers.clear();
    m_values.clear();
    m_rowCount = 0;
    m_shown = 0;
    m_pending.reset();
    ++m_loads;
    endResetModel();
}

void QueryRowsModel::load(Database& db, const QString& statement, const Params& params)
{
    // The rows shown stay until the new ones are read: a failing statement changes nothing.
    auto pending = std::make_unique<PendingRows>();
    const bool paged = m_reading != Reading::AllAtOnce &&
                       (db.dialect().isSqlite() || ServerCursor::canDeclare(db));
    QSqlRecord record;
    if (db.dialect().isSqlite() || !paged) {
        pending->query = db.exec(statement, params);
        record = pending->query.record();
    } else {
        // The rest of a streamed list this one replaces is never shown: its connection goes back
        // to the session's kept ones first, so that this read takes it instead of opening another.
        if (m_reading == Reading::Streamed && m_pending && m_pending->cursor)
            m_pending.reset();
        // A held cursor's statement has run through when it is declared: its failure comes
        // here. A streamed one's comes with the first page at the latest.
        pending->cursor = std::make_unique<ServerCursor>(db, statement, params,
                                                         m_reading == Reading::Streamed
                                                             ? ServerCursor::Kind::Streamed
                                                             : ServerCursor::Kind::Held);
        pending->query = pending->cursor->fetch(kPage);
        record = pending->query.record();
    }
    const QStringList headers = takeColumns(db, statement, record, *pending);
    beginResetModel();
    m_pending = std::move(pending);
    ++m_loads;
    m_headers = headers;
    m_values.clear();
    m_rowCount = 0;
    readRows(paged ? kPage : std::numeric_limits<int>::max());
    m_shown = std::min(m_rowCount, kPage);
    endResetModel();
    readRestLater();
}

void QueryRowsModel::readRows(int count) const
{
    if (!m_pending)
        return;
    PendingRows& p = *m_pending;
    if (!p.cursor) {
        for (int read = 0; read < count; ++read) {
            if (!p.query.next()) {
                m_pending.reset(); // through: the statement holds nothing any more
                return;
            }
            takeRow(p.query);
        }
        return;
    }
    // A cursor's page is read to its end at once: a statement run on the connection before that
    // would cut the rest of it off.
    const bool all = count == std::numeric_limits<int>::max();
    for (int read = 0; read < count;) {
        int asked = all ? -1 : count - read;
        int got = 0;
        try {
            QSqlQuery page;
            if (p.query.isActive()) {
                page = std::move(p.query);
                p.query = QSqlQuery();
                asked = kPage;
            } else {
                page = p.cursor->fetch(asked);
            }
            for (; page.next(); ++got)
                takeRow(page);
        } catch (const DbError&) {
            // The rows read so far stay; the cursor has gone with its session.
            m_pending.reset();
            return;
        }
        read += got;
        if (asked < 0 || got < asked) {
            m_pending.reset(); // through: the cursor is closed
            return;
        }
    }
}

QStringList QueryRowsModel::takeColumns(Database& db, const QString& statement,
                                        const QSqlRecord& record, PendingRows& columns)
{
    columns.dialect = &db.dialect();
    QStringList headers;
    // Whether a column can hold a stored date is asked once per column, not once per value: a
    // grid of every item reads a great many.
    for (int c = 0; c < record.count(); ++c) {
        columns.fields << record.fieldName(c);
        headers << GridHeaderName(db, statement, columns.fields.last());
        columns.dated.push_back(db.dialect().restoresDates(columns.fields.last()));
    }
    return headers;
}

void QueryRowsModel::appendRow(const PendingRows& columns, const QSqlQuery& query,
                               std::vector<Value>& values)
{
    for (qsizetype c = 0; c < columns.fields.size(); ++c) {
        const QVariant raw = query.value(int(c));
        values.push_back(columns.dated[size_t(c)] ? columns.dialect->read(raw, columns.fields.at(c))
                                                  : Value::fromVariant(raw));
    }
}

void QueryRowsModel::takeRow(const QSqlQuery& query) const
{
    appendRow(*m_pending, query, m_values);
    ++m_rowCount;
}

QueryRowsModel::ReadRows QueryRowsModel::readAll(Database& db, const QString& statement,
                                                 const Params& params, RowRoom room)
{
    QSqlQuery query = db.exec(statement, params);
    PendingRows columns;
    ReadRows rows;
    rows.headers = takeColumns(db, statement, query.record(), columns);
    rows.values = std::move(room.values);
    rows.values.clear();
    rows.values.reserve(size_t(std::max(room.expectedRows, 0)) * size_t(columns.fields.size()));
    while (query.next()) {
        appendRow(columns, query, rows.values);
        ++rows.rowCount;
    }
    return rows;
}

void QueryRowsModel::showRows(ReadRows rows)
{
    beginResetModel();
    m_pending.reset();
    ++m_loads;
    m_headers = std::move(rows.headers);
    m_spareRoom = std::move(m_values);
    m_spareRoom.clear();
    m_values = std::move(rows.values);
    m_rowCount = rows.rowCount;
    m_shown = std::min(m_rowCount, kPage);
    endResetModel();
}

QueryRowsModel::RowRoom QueryRowsModel::roomForNextRead()
{
    RowRoom room{std::move(m_spareRoom), m_rowCount};
    m_spareRoom = {};
    return room;
}

void QueryRowsModel::readAllRows() const
{
    readRows(std::numeric_limits<int>::max());
}

void QueryRowsModel::readRestLater()
{
    if (!m_pending)
        return;
    const int load = m_loads;
    // A cursor's next page waits while another statement's rows are still coming or a
    // transaction is open on the connection: it would cut the one off and fail with the other.
    const bool wait = m_pending->cursor && !m_pending->cursor->isFree();
    QTimer::singleShot(wait ? 20 : 0, this, [this, load] {
        if (load != m_loads || !m_pending)
            return; // another load has taken the grid's place
        if (!m_pending->cursor || m_pending->cursor->isFree())
            readRows(kIdleSlice);
        readRestLater();
    });
}

int QueryRowsModel::totalRows() const
{
    readAllRows();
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

void QueryRowsModel::setAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
    if (m_shown > 0)
        emit dataChanged(index(0, 0), index(m_shown - 1, columnCount() - 1),
                         {Qt::TextAlignmentRole});
}

Value QueryRowsModel::value(int row, int resultColumn) const
{
    if (row >= m_rowCount)
        readAllRows();
    if (row < 0 || row >= m_rowCount || resultColumn < 0 || resultColumn >= resultColumns())
        return Value();
    return m_values[size_t(row) * size_t(resultColumns()) + size_t(resultColumn)];
}

int QueryRowsModel::resultColumn(int column) const
{
    if (column < numberColumns())
        return -1;
    return column - numberColumns() + m_hidden;
}

int QueryRowsModel::viewColumn(int resultColumn) const
{
    return resultColumn - m_hidden + numberColumns();
}

QString QueryRowsModel::text(int row, int column) const
{
    if (row >= m_rowCount)
        readAllRows();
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

int QueryRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int QueryRowsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_headers.isEmpty())
        return 0;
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
    if (this->value(index.row(), result) == before)
        setValue(index.row(), result, Value(typed));
    return true;
}

void QueryRowsModel::setValue(int row, int resultColumn, const Value& value)
{
    if (row >= m_rowCount)
        readAllRows();
    if (row < 0 || row >= m_rowCount || resultColumn < 0 || resultColumn >= resultColumns())
        return;
    m_values[size_t(row) * size_t(resultColumns()) + size_t(resultColumn)] = value;
    if (row < m_shown) {
        const QModelIndex cell = index(row, viewColumn(resultColumn));
        emit dataChanged(cell, cell);
    }
}

void QueryRowsModel::removeResultRow(int row)
{
    if (row >= m_rowCount)
        readAllRows();
    if (row < 0 || row >= m_rowCount)
        return;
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
    if (m_numbered && row < m_shown)
        emit dataChanged(index(row, 0), index(m_shown - 1, 0));
}

bool QueryRowsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && (m_shown < m_rowCount || m_pending);
}

void QueryRowsModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    if (m_shown + kPage > m_rowCount)
        readRows(m_shown + kPage - m_rowCount);
    if (m_shown >= m_rowCount)
        return;
    const int more = std::min(kPage, m_rowCount - m_shown);
    beginInsertRows({}, m_shown, m_shown + more - 1);
    m_shown += more;
    endInsertRows();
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
    editor->setProperty(kTaken, true);
    const QMetaProperty value = editor->metaObject()->userProperty();
    const QString text = value.isValid() ? value.read(editor).toString() : QString();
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
    if (text == m_rows.text(index.row(), index.column()))
        return;
    if (!m_rows.setData(index, text))
        setCurrentIndex(index);
}

} // namespace vz
