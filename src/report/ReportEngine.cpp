#include "report/ReportEngine.h"

#include "report/Formatter.h"
#include "report/PageStore.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace vz {

namespace {

// A box that shrinks its text to fit draws it no smaller than this: a label printer's caption
// below it cannot be read.
constexpr double kSmallestShrunkPoints = 6.0;

// Breaks each line of `text` wider than `width` (in the font's units) into lines that fit,
// between words where it can; the blanks at a break are left out. A break never falls inside one
// of the `unbroken` phrases.
QString wrappedText(const QString& text, const QFont& font, int width, const QStringList& unbroken)
{
    const QChar glue(0x00A0); // a blank no line is broken at
    QString glued = text;
    for (const QString& phrase : unbroken)
        glued.replace(phrase, QString(phrase).replace(QLatin1Char(' '), glue));
    QStringList lines;
    for (const QString& line : glued.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) {
            lines << line;
            continue;
        }
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList parts;
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(width);
            parts << line.mid(part.textStart(), part.textLength());
        }
        layout.endLayout();
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            while (!parts[i].isEmpty() && parts[i].back().isSpace())
                parts[i].chop(1);
        }
        lines << parts;
    }
    QString wrapped = lines.join(QLatin1Char('\n'));
    for (const QString& phrase : unbroken)
        wrapped.replace(QString(phrase).replace(QLatin1Char(' '), glue), phrase);
    return wrapped;
}

// Rows of flat data taken from a list already read.
class RowsInMemory final : public ReportRowSource {
public:
    explicit RowsInMemory(const ReportRows& rows) : m_rows(rows) {}
    const QStringList& columns() const override { return m_rows.columns; }
    bool next(QVariantList& row) override
    {
        if (m_next >= m_rows.rows.size())
            return false;
        row = m_rows.rows.at(m_next++);
        return true;
    }
    int size() const override { return int(m_rows.rows.size()); }

private:
    const ReportRows& m_rows;
    qsizetype m_next = 0;
};

// The rows a band is placed for: the row itself (a detail or flat row), its parent, and the
// rows that functions of the band add up (none: every detail row of the report).
struct RowContext {
    const QStringList* columns = nullptr;
    const QVariantList* row = nullptr;
    const QStringList* parentColumns = nullptr;
    const QVariantList* parentRow = nullptr;
    const ReportRows* scope = nullptr;
};

// What a function adds for one row's value: the value as the detail box of its column shows it
// (each row rounded as its column shows it), so that a total is the sum of its rows as shown;
// the value itself where no box shows the column in a number format.
double addedValue(const QVariant& value, const NumberFormat* shownAs)
{
    const double number = value.toDouble();
    return shownAs ? shownAs->shown(number) : number;
}

// Totals of every detail row of the report, added up as the rows are placed: a function outside
// a group shows them, and its text is filled in once the last row was read.
class WholeTotals {
public:
    void add(const QVariantList& row)
    {
        ++m_rows;
        for (auto& [column, total] : m_columns) {
            const QVariant value = row.value(column);
            if (value.isNull())
                continue;
            total.sum += addedValue(value, total.shownAs);
            ++total.count;
        }
    }
    // Makes sure `column` is added up from the next row on, each value as `shownAs` shows it
    // (nullptr: as it is); every row so far must have been added up with it, so the columns are
    // taken before the first row.
    void take(int column, const NumberFormat* shownAs)
    {
        if (column >= 0)
            m_columns.try_emplace(column, Total{0, 0, shownAs});
    }
    double total(int column, Aggregate aggregate) const
    {
        if (column < 0)
            return double(m_rows);
        const Total& total = m_columns.at(column);
        return aggregate == Aggregate::Count ? double(total.count) : total.sum;
    }

private:
    struct Total {
        double sum = 0;
        qint64 count = 0;
        const NumberFormat* shownAs = nullptr;
    };
    std::map<int, Total> m_columns;
    qint64 m_rows = 0;
};

// Tells the progress shown that the build began and, however it ends, that it ended.
class ProgressShown {
public:
    ProgressShown(ReportProgress* progress, int rows) : m_progress(progress)
    {
        if (m_progress)
            m_progress->started(rows);
    }
    ~ProgressShown()
    {
        if (m_progress)
            m_progress->finished();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;
    void advanced(int rows)
    {
        if (m_progress && (rows == 1 || rows % kProgressRows == 0))
            m_progress->advanced(rows);
    }

private:
    // Rows between two reports of progress.
    static constexpr int kProgressRows = 500;
    ReportProgress* m_progress;
};

// Whether two values of a row give the same text in any format: of one type and equal (numbers
// to the bit).
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case QMetaType::LongLong:
        return a.toLongLong() == b.toLongLong();
    case QMetaType::QString:
        return a.toString() == b.toString();
    case QMetaType::QDate:
        return a.toDate() == b.toDate();
    default:
        return false;
    }
}

// What a control's placings share: its pattern, its format taken apart once, where its field
// was found in the columns last looked in (the rows of a report share their columns), and the
// text its last value was formatted to (a day or an invoice number stands on line after line).
// A build has its own, on its own thread.
struct Placing {
    int pattern = 0;
    bool fixed = false;
    ValueFormat format;
    NumberFormat total;
    // A function's: the number format of the detail box that shows its column, if any.
    std::optional<NumberFormat> shownAs;
    mutable const QStringList* rowColumns = nullptr;
    mutable int rowColumn = -1;
    mutable const QStringList* parentColumns = nullptr;
    mutable int parentColumn = -1;
    mutable std::optional<QVariant> lastValue;
    mutable QString lastText;

    const QString& formatted(const QVariant& value) const
    {
        if (!lastValue || !sameValue(value, *lastValue)) {
            lastText = format.format(value);
            lastValue = value;
        }
        return lastText;
    }
};

class Renderer {
public:
    Renderer(const ReportLayout& layout, const QDate& today)
        : m_layout(layout), m_today(today), m_store(std::make_shared<PageStore>())
    {
        const ReportBand* footer = visibleBand(BandKind::PageFooter);
        m_pageBottom = int(layout.pageTwips().height() - layout.margins.bottom()) -
                       (footer ? footer->height : 0);
        const int left = int(m_layout.margins.left());
        for (const ReportBand& band : m_layout.bands) {
            for (const ReportControl& control : band.controls) {
                RenderedItem item;
                item.band = band.name;
                item.control = control.name;
                item.kind = control.kind;
                item.rect = control.rect.translated(left, 0);
                item.font = control.font;
                item.alignment = control.alignment;
                item.visible = control.visible;
                item.image = control.image;
                item.symbology = control.symbology;
                item.lineWidth = control.lineWidth;
                item.grows = control.grows;
                const bool fixed = fixedText(control);
                if (fixed)
                    item.text = legibleText(control, shownText(control, textOf(control, band, {})));
                if (fixed && control.shrinks)
                    item.font = fittedFont(control, item.text);
                if (fixed && control.grows)
                    item.rect.setHeight(control.rect.height() * lineCount(item.text));
                const bool numbered = fixed && control.kind == ControlKind::Label &&
                                      item.text.contains(QLatin1Char('%'));
                Placing& placing = m_placings[&control];
                placing.pattern = m_store->addPattern(item, numbered);
                placing.fixed = fixed;
                if (control.kind == ControlKind::Function)
                    placing.total = NumberFormat(control.format);
                else if (!fixed)
                    placing.format = ValueFormat(control.format);
            }
        }
        for (const ReportBand& band : m_layout.bands) {
            for (const ReportControl& control : band.controls) {
                if (control.kind != ControlKind::Function)
                    continue;
                const ReportControl* box = columnBox(control.field);
                if (!box)
                    continue;
                m_placings[&control].shownAs = NumberFormat(box->format);
                if (control.aggregate == Aggregate::Sum)
                    m_columnSums.push_back(
                        {control.name, box->name,
                         band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter,
                         control.format});
            }
        }
    }

    // Flat data: the detail band once per row.
    RenderedReport run(ReportRowSource& rows, ReportProgress* progress)
    {
        ProgressShown shown(progress, rows.size());
        m_progress = progress;
        const QStringList& columns = rows.columns();
        m_detailColumns = &columns;
        takeWholeColumns();
        const int listed = m_layout.listedField.isEmpty()
                               ? -1
                               : checkedColumn(columns, m_layout.listedField, m_layout.name);
        begin();
        QVariantList row;
        for (int done = 1; rows.next(row); ++done) {
            m_whole.add(row);
            if (listed < 0 || row.at(listed).toDouble() != 0)
                place(BandKind::Detail, {&columns, &row, nullptr, nullptr, nullptr});
            shown.advanced(done);
        }
        return end();
    }

    // Parent-child data: a group header, the child rows and a group footer per parent row.
    RenderedReport run(const ReportData& data, ReportProgress* progress)
    {
        ProgressShown shown(progress, int(data.parent.rows.size()));
        m_progress = progress;
        ReportRows empty;
        if (!data.children.empty())
            m_detailColumns = &data.children.front().columns;
        takeWholeColumns();
        for (const ReportRows& child : data.children)
            for (const QVariantList& row : child.rows)
                m_whole.add(row);
        begin();
        for (int p = 0; p < data.parent.rows.size(); ++p) {
            const ReportRows& children = p < int(data.children.size()) ? data.children[p] : empty;
            const QVariantList& parent = data.parent.rows.at(p);
            const RowContext group{&data.parent.columns, &parent, nullptr, nullptr, &children};
            place(BandKind::GroupHeader, group);
            for (const QVariantList& child : children.rows)
                place(BandKind::Detail,
                      {&children.columns, &child, &data.parent.columns, &parent, &children});
            place(BandKind::GroupFooter, group);
            shown.advanced(p + 1);
        }
        return end();
    }

private:
    // Whether a control shows the same text on every placing.
    static bool fixedText(const ReportControl& control)
    {
        switch (control.kind) {
        case ControlKind::TextBox:
        case ControlKind::Barcode:
            return control.field.isEmpty();
        case ControlKind::Function:
            return false;
        default:
            return true;
        }
    }

    // The detail band's box that shows `field` as a number: its first visible text box bound to
    // it, or nullptr where no box shows it or shows it as a date.
    const ReportControl* columnBox(const QString& field) const
    {
        const ReportBand* detail = visibleBand(BandKind::Detail);
        if (field.isEmpty() || !detail)
            return nullptr;
        for (const ReportControl& box : detail->controls) {
            if (box.kind != ControlKind::TextBox || !box.visible ||
                box.field.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            return Formatter::isDateFormat(box.format) ? nullptr : &box;
        }
        return nullptr;
    }

    // The columns that functions outside a group add up over every detail row.
    void takeWholeColumns()
    {
        if (!m_detailColumns)
            return;
        for (const ReportBand& band : m_layout.bands)
            for (const ReportControl& control : band.controls)
                if (control.kind == ControlKind::Function && !control.field.isEmpty()) {
                    const Placing& placing = m_placings.at(&control);
                    m_whole.take(columnOf(*m_detailColumns, control.field),
                                 placing.shownAs ? &*placing.shownAs : nullptr);
                }
    }

    void begin()
    {
        startPage();
        place(BandKind::ReportHeader, {});
        place(BandKind::PageHeader, {});
    }

    RenderedReport end()
    {
        place(BandKind::ReportFooter, {});
        finishPage();
        for (const auto& [control, pattern] : m_lateTotals)
            m_store->setPatternText(pattern, wholeTotal(*control));
        return report();
    }

    // The report on the pages laid out so far; it takes the later ones as they come.
    RenderedReport report() const
    {
        RenderedReport out(m_store);
        out.name = m_layout.name;
        out.title = m_layout.title;
        out.pageSize = m_layout.pageSize;
        out.orientation = m_layout.orientation;
        out.pageTwips = m_layout.pageTwips();
        out.margins = m_layout.margins;
        out.width = m_layout.width;
        if (const ReportBand* detail = m_layout.band(BandKind::Detail))
            out.detailBand = detail->name;
        out.columnSums = m_columnSums;
        return out;
    }

    static int columnOf(const QStringList& columns, const QString& name)
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // The column of `name` in `columns`, looked up once for the columns last asked of.
    static int columnIn(const QStringList& columns, const QString& name,
                        const QStringList*& lastColumns, int& lastColumn)
    {
        if (lastColumns != &columns) {
            lastColumns = &columns;
            lastColumn = columnOf(columns, name);
        }
        return lastColumn;
    }

    static int checkedColumn(const QStringList& columns, const QString& name, const QString& layout)
    {
        const int column = columnOf(columns, name);
        if (column < 0)
            throw ReportError(QStringLiteral("Report %1 names no column %2").arg(layout, name));
        return column;
    }

    const ReportBand* visibleBand(BandKind kind) const
    {
        const ReportBand* band = m_layout.band(kind);
        return band && band->visible ? band : nullptr;
    }

    void startPage()
    {
        m_store->beginPage();
        m_y = int(m_layout.margins.top());
        m_bodyPlaced = false;
    }

    void finishPage()
    {
        if (const ReportBand* footer = visibleBand(BandKind::PageFooter)) {
            m_y = m_pageBottom;
            emitBand(*footer, {}, footer->height);
        }
        m_store->finishPage();
        if (m_progress)
            m_progress->pageLaidOut(report());
    }

    void place(BandKind kind, const RowContext& context)
    {
        const ReportBand* band = visibleBand(kind);
        if (!band)
            return;
        const int height = band->height + growth(*band, context);
        if (m_y + height > m_pageBottom && m_bodyPlaced) {
            finishPage();
            startPage();
            if (const ReportBand* header = visibleBand(BandKind::PageHeader))
                emitBand(*header, {}, header->height);
        }
        emitBand(*band, context, height);
        if (kind != BandKind::PageHeader)
            m_bodyPlaced = true;
    }

    // The lines a growing box shows: its text's lines, trailing empty ones left out.
    static int lineCount(const QString& text)
    {
        QStringList lines = text.split(QLatin1Char('\n'));
        while (lines.size() > 1 && lines.back().trimmed().isEmpty())
            lines.removeLast();
        return std::max(1, int(lines.size()));
    }

    // The control's font, made smaller in quarter points until every line of `text` fits its
    // box.
    static ReportFont fittedFont(const ReportControl& control, const QString& text)
    {
        constexpr double kStep = 0.25;
        const QRectF box(control.rect);
        const int flags = ReportPainter::textFlags(control.alignment);
        const QStringList lines = text.split(QLatin1Char('\n'));
        const auto fits = [&](const ReportFont& font) {
            const QFontMetricsF metrics(ReportPainter::fontOf(font));
            return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
                return box.contains(metrics.boundingRect(box, flags, line));
            });
        };
        const auto shrunk = [&](ReportFont font) {
            while (font.pointSize - kStep >= kSmallestShrunkPoints && !fits(font))
                font.pointSize -= kStep;
            return font;
        };
        const ReportFont font = shrunk(control.font);
        // A bold text that does not fit even at the smallest size gives up its weight, which
        // is narrower, rather than a letter at either end.
        if (font.bold && !fits(font)) {
            ReportFont plain = control.font;
            plain.bold = false;
            plain = shrunk(plain);
            if (fits(plain))
                return plain;
        }
        return font;
    }

    // A growing box that shrinks its text breaks a line too wide for it even at the smallest
    // size into lines that fit, and grows with them, rather than shrink it out of sight.
    static QString legibleText(const ReportControl& control, const QString& text)
    {
        if (!control.shrinks || !control.grows)
            return text;
        ReportFont smallest = control.font;
        smallest.pointSize = std::min(control.font.pointSize, kSmallestShrunkPoints);
        return wrappedText(text, ReportPainter::fontOf(smallest), control.rect.width(),
                           control.unbroken);
    }

    // The pattern a shrinking box's placing is drawn by: its own where the text fits at the
    // control's size, else one of the same control at the smaller size, made once a size.
    int shrunkPattern(const ReportControl& control, int pattern, const QString& text)
    {
        const ReportFont font = fittedFont(control, text);
        if (font.pointSize == control.font.pointSize)
            return pattern;
        const auto key = std::make_pair(&control, qRound(font.pointSize * 4));
        if (const auto found = m_shrunk.find(key); found != m_shrunk.end())
            return found->second;
        RenderedItem smaller = m_store->pattern(pattern);
        smaller.font = font;
        const int added = m_store->addPattern(smaller);
        m_shrunk.emplace(key, added);
        return added;
    }

    // The text as the box shows it: a wrapping box's long lines broken into lines of its width.
    static QString shownText(const ReportControl& control, const QString& text)
    {
        return control.wraps ? wrappedText(text, ReportPainter::fontOf(control.font),
                                           control.rect.width(), control.unbroken)
                             : text;
    }

    // How far the band grows for the texts of its growing boxes in this placing.
    int growth(const ReportBand& band, const RowContext& context) const
    {
        int extra = 0;
        for (const ReportControl& control : band.controls) {
            if (!control.grows || !control.visible)
                continue;
            const int lines = lineCount(placedText(control, band, context));
            extra = std::max(extra, control.rect.bottom() + 1 +
                                        (lines - 1) * control.rect.height() - band.height);
        }
        return std::max(0, extra);
    }

    // The text of a control in this placing: its fixed text, or the one its row gives.
    QString placedText(const ReportControl& control, const ReportBand& band,
                       const RowContext& context) const
    {
        const Placing& placing = m_placings.at(&control);
        if (placing.fixed)
            return m_store->pattern(placing.pattern).text;
        if (control.kind == ControlKind::Function && !context.scope)
            return QString(); // a total of the whole report, one line
        return legibleText(control, shownText(control, textOf(control, band, context)));
    }

    // The control of the band that `control` is shown with; nullptr when it is always shown.
    static const ReportControl* companionOf(const ReportControl& control, const ReportBand& band)
    {
        if (control.shownWith.isEmpty())
            return nullptr;
        for (const ReportControl& other : band.controls) {
            if (other.name.compare(control.shownWith, Qt::CaseInsensitive) == 0)
                return &other;
        }
        return nullptr;
    }

    void emitBand(const ReportBand& band, const RowContext& context, int height)
    {
        m_store->placeBand(band.name, m_y);
        for (const ReportControl& control : band.controls) {
            if (const ReportControl* companion = companionOf(control, band);
                companion && placedText(*companion, band, context).trimmed().isEmpty())
                continue;
            const Placing& placing = m_placings.at(&control);
            const int pattern = placing.pattern;
            if (placing.fixed) {
                m_store->addItem(pattern, m_y, m_store->pattern(pattern).rect.height(), nullptr);
                continue;
            }
            if (control.kind == ControlKind::Function && !context.scope) {
                // Known once the last row was read.
                checkAggregate(control, *detailColumns());
                m_lateTotals.try_emplace(&control, pattern);
                m_store->addItem(pattern, m_y, control.rect.height(), nullptr);
                continue;
            }
            const QString text = placedText(control, band, context);
            const int boxHeight =
                control.grows ? control.rect.height() * lineCount(text) : control.rect.height();
            const int placed = control.shrinks ? shrunkPattern(control, pattern, text) : pattern;
            m_store->addItem(placed, m_y, boxHeight, &text);
        }
        m_y += height;
    }

    const QStringList* detailColumns() const
    {
        static const QStringList none;
        return m_detailColumns ? m_detailColumns : &none;
    }

    QString textOf(const ReportControl& control, const ReportBand& band,
                   const RowContext& context) const
    {
        switch (control.kind) {
        case ControlKind::Label:
            return dateCodes(control.caption);
        case ControlKind::TextBox:
        case ControlKind::Barcode:
            if (control.field.isEmpty())
                return control.caption;
            return m_placings.at(&control).formatted(fieldValue(control, band, context));
        case ControlKind::Function:
            return aggregate(control, context);
        default:
            return QString();
        }
    }

    QVariant fieldValue(const ReportControl& control, const ReportBand& band,
                        const RowContext& context) const
    {
        const Placing& placing = m_placings.at(&control);
        if (context.row) {
            const int column =
                columnIn(*context.columns, control.field, placing.rowColumns, placing.rowColumn);
            if (column >= 0)
                return context.row->value(column);
        }
        if (context.parentRow) {
            const int column = columnIn(*context.parentColumns, control.field,
                                        placing.parentColumns, placing.parentColumn);
            if (column >= 0)
                return context.parentRow->value(column);
        }
        if (!context.row && !context.parentRow)
            return QVariant(); // a bound box outside the rows' bands shows nothing
        throw ReportError(QStringLiteral("Report %1: %2 of %3 names no column %4")
                              .arg(m_layout.name, control.name, band.name, control.field));
    }

    // The column a function adds up; throws ReportError when it names none of `columns`.
    int checkAggregate(const ReportControl& control, const QStringList& columns) const
    {
        const int column = control.field.isEmpty() ? -1 : columnOf(columns, control.field);
        if (column < 0 && !(control.aggregate == Aggregate::Count && control.field.isEmpty()) &&
            !columns.isEmpty())
            throw ReportError(QStringLiteral("Report %1: %2 names no column %3")
                                  .arg(m_layout.name, control.name, control.field));
        return column;
    }

    // A function over the rows of its group.
    QString aggregate(const ReportControl& control, const RowContext& context) const
    {
        const ReportRows& rows = *context.scope;
        const int column = checkAggregate(control, rows.columns);
        const Placing& placing = m_placings.at(&control);
        const NumberFormat* shownAs = placing.shownAs ? &*placing.shownAs : nullptr;
        double total = 0;
        for (const QVariantList& row : rows.rows) {
            const QVariant value = column >= 0 ? row.value(column) : QVariant(1);
            if (value.isNull())
                continue;
            total += control.aggregate == Aggregate::Count ? 1 : addedValue(value, shownAs);
        }
        return placing.total.format(total);
    }

    // A function over every detail row of the report.
    QString wholeTotal(const ReportControl& control) const
    {
        const int column = control.field.isEmpty() ? -1 : columnOf(*detailColumns(), control.field);
        return m_placings.at(&control).total.format(m_whole.total(column, control.aggregate));
    }

    QString dateCodes(QString caption) const
    {
        if (!caption.contains(QLatin1Char('%')))
            return caption;
        caption.replace(QLatin1String("%D"), Formatter::longDate(m_today));
        caption.replace(QLatin1String("%d"), Formatter::shortDate(m_today));
        return caption;
    }

    const ReportLayout& m_layout;
    QDate m_today;
    ReportProgress* m_progress = nullptr;
    std::shared_ptr<PageStore> m_store;
    std::unordered_map<const ReportControl*, Placing> m_placings;
    std::map<const ReportControl*, int> m_lateTotals;
    std::map<std::pair<const ReportControl*, int>, int> m_shrunk;
    const QStringList* m_detailColumns = nullptr;
    std::vector<ColumnSum> m_columnSums;
    WholeTotals m_whole;
    int m_y = 0;
    int m_pageBottom = 0;
    bool m_bodyPlaced = false;
};

} // namespace

RenderedReport renderReport(const ReportLayout& layout, const ReportData& data, const QDate& today,
                            ReportProgress* progress)
{
    if (data.grouped)
        return Renderer(layout, today).run(data, progress);
    RowsInMemory rows(data.parent);
    return Renderer(layout, today).run(rows, progress);
}

RenderedReport renderReport(const ReportLayout& layout, ReportRowSource& rows, const QDate& today,
                            ReportProgress* progress)
{
    return Renderer(layout, today).run(rows, progress);
}

void bindByPosition(ReportLayout& layout, const QStringList& columns)
{
    ReportBand* detail = layout.band(BandKind::Detail);
    if (!detail)
        throw ReportError(QStringLiteral("Report %1 has no detail band").arg(layout.name));
    int k = 0;
    for (ReportControl& control : detail->controls) {
        // A barcode box is a text box printed in a barcode font.
        if (control.kind != ControlKind::TextBox && control.kind != ControlKind::Barcode)
            continue;
        if (k >= columns.size())
            throw ReportError(QStringLiteral("Report %1: text box %2 has no column to show")
                                  .arg(layout.name, control.name));
        control.field = columns.at(k++);
    }
}

void checkPageFits(const ReportLayout& layout, const QSizeF& printableTwips)
{
    int tallest = 0;
    for (const ReportBand& band : layout.bands)
        tallest = std::max(tallest, band.height);
    // A twip of slack keeps rounding of the page size in points from refusing an exact fit.
    if (layout.width > printableTwips.width() + 1 || tallest > printableTwips.height() + 1)
        throw ReportPageSizeError(
            QStringLiteral("Report %1 does not fit the printable page").arg(layout.name));
}

} // namespace vz
