#include "data/DbHelpers.h"

#include "data/RowStream.h"
#include "data/Schema.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/UiPrompt.h"
#include "report/Formatter.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRegularExpression>

namespace vz {

namespace {

const QString kColumnGap = QStringLiteral("      ");

} // namespace

QString GridHeaderName(const Database& db, const QString& statement, const QString& field)
{
    if (db.dialect().isSqlite() || field != field.toLower())
        return field;
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch written = word.match(statement);
    if (written.hasMatch())
        return written.captured();
    for (const TableDef& table : schemaTables()) {
        for (const ColumnDef& column : table.columns) {
            if (column.name.toLower() == field)
                return column.name;
        }
    }
    return field;
}

QString FormattedCell(const Value& v, const QString& format)
{
    if (!Formatter::isDateFormat(format) || !v.isText())
        return Formatter::format(v.toVariant(), format);
    const QString text = v.toText();
    QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
    if (!stamp.isValid())
        stamp = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return stamp.isValid() ? Formatter::formatDate(stamp, format) : text;
}

// One column must hold text or a number (a Null fails); two columns are joined as text, a Null
// standing for nothing.
QStringList ListItems(Database& db, const QString& statement, const Params& params, bool twoColumns,
                      bool blankFirst)
{
    QStringList items;
    RowStream::forEachRow(db, statement, params, [&](std::span<const Value> row) {
        if (!twoColumns)
            items << row[0].toText();
        else
            items << row[0].textOr({}) + kColumnGap +
                         (row.size() > 1 ? row[1] : Value()).textOr({});
    });
    if (blankFirst && !items.isEmpty())
        items.prepend(QStringLiteral(" "));
    return items;
}

// The box's own signals are held while it is refilled, so that its selection handler runs once,
// on the complete list, when item 0 is selected at the end.
template <typename Box, typename SelectFirst>
void fillBox(Database& db, const QString& statement, const Params& params, Box* box,
             bool twoColumns, bool blankFirst, SelectFirst selectFirst)
{
    {
        const QSignalBlocker hold(box);
        box->clear();
    }
    // The texts are read before the box is touched.
    const QStringList items = ListItems(db, statement, params, twoColumns, blankFirst);
    if (items.isEmpty())
        return;
    {
        const QSignalBlocker hold(box);
        box->addItems(items);
    }
    selectFirst(box);
}

void FillList(Database& db, const QString& statement, const Params& params, QComboBox* box,
              bool twoColumns, bool blankFirst)
{
    fillBox(db, statement, params, box, twoColumns, blankFirst, [](QComboBox* b) {
        // Adding to an empty combo box selects item 0 silently; start from no selection so that
        // choosing item 0 is a change the handler sees.
        {
            const QSignalBlocker hold(b);
            b->setCurrentIndex(-1);
        }
        b->setCurrentIndex(0);
    });
}

void FillList(Database& db, const QString& statement, const Params& params, QListWidget* box,
              bool twoColumns, bool blankFirst)
{
    fillBox(db, statement, params, box, twoColumns, blankFirst,
            [](QListWidget* b) { b->setCurrentRow(0); });
}

void EmptyGrid(FlexGrid& grid)
{
    grid.clear();
    grid.setRows(2);
    grid.setCols(2);
}

namespace {

QString gridCellText(const Value& v, int column, const ColumnFormats& formats)
{
    if (v.isNull())
        return QStringLiteral("0");
    const auto format = formats.constFind(column);
    return format != formats.cend() ? FormattedCell(v, *format) : v.toText();
}

} // namespace

void FillGrid(Database& db, const QString& statement, const Params& params, FlexGrid& grid,
              const ColumnFormats& formats)
{
    EmptyGrid(grid);
    // The rows are read beside the window; a failure leaves the grid cleared.
    const GridTexts read = ReadGridTexts(db, statement, params, formats);
    // Inside a transaction no event may reach the connection: the grid then fills at once.
    ShowGridTexts(grid, read, db.transactionDepth() == 0);
}

GridTexts ReadGridTexts(Database& db, const QString& statement, const Params& params,
                        const ColumnFormats& formats)
{
    QStringList fields;
    const std::vector<RowStream::Page> pages = RowStream::readWhole(db, statement, params, &fields);
    const int columns = int(fields.size());
    GridTexts read;
    for (int c = 0; c < columns; ++c)
        read.headers << GridHeaderName(db, statement, fields.at(c));
    for (const RowStream::Page& page : pages) {
        for (auto value = page.values.cbegin(); value != page.values.cend();) {
            QStringList texts;
            texts.reserve(columns);
            for (int c = 0; c < columns; ++c, ++value)
                texts << gridCellText(*value, c, formats);
            read.rows << texts;
        }
    }
    return read;
}

namespace {

// The grid repaints once when its cells are all set: repainting as each is set made a list of
// 20,000 rows take five times as long to show.
class CellsSetAtOnce {
public:
    explicit CellsSetAtOnce(QWidget& grid) : m_grid(grid), m_updating(grid.updatesEnabled())
    {
        m_grid.setUpdatesEnabled(false);
    }
    ~CellsSetAtOnce()
    {
        if (m_updating)
            m_grid.setUpdatesEnabled(true);
    }
    CellsSetAtOnce(const CellsSetAtOnce&) = delete;
    CellsSetAtOnce& operator=(const CellsSetAtOnce&) = delete;

private:
    QWidget& m_grid;
    const bool m_updating;
};

} // namespace

namespace {

// A grid takes its cells a slice at a time, the windows served between the slices: a list of
// 20,000 rows took more than a tenth of a second to set, most of it the memory its cells take
// the first time.
constexpr qint64 kFillSliceMs = 20;
constexpr int kRowsPerStep = 250;

} // namespace

void ShowGridTexts(FlexGrid& grid, const GridTexts& texts, bool serveWindows)
{
    const CellsSetAtOnce once(grid);
    const int columns = int(texts.headers.size());
    const int rows = int(texts.rows.size());
    EmptyGrid(grid);
    grid.setCols(columns + 1);
    grid.setText(0, 0, QStringLiteral("S.NO"));
    for (int c = 0; c < columns; ++c) {
        grid.setText(0, c + 1, texts.headers.at(c));
        grid.setCellBold(0, c + 1, true);
        grid.setColWidth(c + 1, twipsToPixels(1500));
    }
    // The grid takes its shape once: growing it row by row makes the view lay out again for
    // every row.
    grid.setRows(rows + 1);
    const auto textOf = [&texts](int row, int col) {
        return col == 0 ? QString::number(row) : texts.rows.at(row - 1).at(col - 1);
    };
    int filled = 0;
    const auto fillSlice = [&]() -> std::optional<PromptProgress> {
        // Whatever the windows did meanwhile, a grid that another fill has reshaped is its now.
        if (grid.rows() != rows + 1 || grid.cols() != columns + 1)
            return std::nullopt;
        QElapsedTimer slice;
        slice.start();
        while (filled < rows && (!serveWindows || slice.elapsed() < kFillSliceMs)) {
            const int step = std::min(kRowsPerStep, rows - filled);
            grid.setTexts(filled + 1, 0, step, columns + 1, textOf);
            filled += step;
        }
        if (filled >= rows)
            return std::nullopt;
        PromptProgress progress{QStringLiteral("Filling the list")};
        progress.done = filled;
        progress.total = rows;
        progress.timersWait = true;
        progress.askAgainAtOnce = true;
        return progress;
    };
    UiPrompt::waitWithoutBox(fillSlice);
}

} // namespace vz
