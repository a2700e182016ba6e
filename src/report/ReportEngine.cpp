#include "report/ReportEngine.h"

#include "report/Formatter.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace vz {

namespace {

// Breaks each line of `text` wider than `width` (in the font's units) into lines that fit,
// between words where it can; the blanks at a break are left out.
QString wrappedText(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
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
    return lines.join(QLatin1Char('\n'));
}

// The rows a band is placed for: the row itself (a detail or flat row), its parent, and the
// rows that functions of the band add up.
struct RowContext {
    const ReportRows* rows = nullptr;
    int row = -1;
    const ReportRows* parent = nullptr;
    int parentRow = -1;
    const ReportRows* scope = nullptr; // rows added up by functions
};

class Renderer {
public:
    Renderer(const ReportLayout& layout, const ReportData& data, const QDate& today)
        : m_layout(layout), m_data(data), m_today(today)
    {
        m_out.name = layout.name;
        m_out.title = layout.title;
        m_out.pageSize = layout.pageSize;
        m_out.orientation = layout.orientation;
        m_out.pageTwips = layout.pageTwips();
        m_out.margins = layout.margins;
        m_out.width = layout.width;
        const ReportBand* footer = visibleBand(BandKind::PageFooter);
        m_pageBottom =
            int(m_out.pageTwips.height() - layout.margins.bottom()) - (footer ? footer->height : 0);
    }

    RenderedReport run()
    {
        if (m_data.grouped) {
            for (const ReportRows& child : m_data.children)
                m_allDetail.rows += child.rows;
            if (!m_data.children.empty())
                m_allDetail.columns = m_data.children.front().columns;
        }
        const ReportRows& detailRows = m_data.grouped ? m_allDetail : m_data.parent;
        RowContext whole{nullptr, -1, nullptr, -1, &detailRows};
        m_whole = whole;

        startPage();
        place(BandKind::ReportHeader, whole);
        place(BandKind::PageHeader, whole);
        if (m_data.grouped) {
            for (int p = 0; p < m_data.parent.rows.size(); ++p) {
                const ReportRows& children =
                    p < int(m_data.children.size()) ? m_data.children[p] : m_empty;
                RowContext group{&m_data.parent, p, nullptr, -1, &children};
                place(BandKind::GroupHeader, group);
                for (int c = 0; c < children.rows.size(); ++c)
                    place(BandKind::Detail, {&children, c, &m_data.parent, p, &children});
                place(BandKind::GroupFooter, group);
            }
        } else {
            for (int r = 0; r < m_data.parent.rows.size(); ++r)
                place(BandKind::Detail, {&m_data.parent, r, nullptr, -1, &detailRows});
        }
        place(BandKind::ReportFooter, whole);
        finishPage();
        fillPageNumbers();
        return std::move(m_out);
    }

private:
    const ReportBand* visibleBand(BandKind kind) const
    {
        const ReportBand* band = m_layout.band(kind);
        return band && band->visible ? band : nullptr;
    }

    void startPage()
    {
        m_out.pages.emplace_back();
        m_y = int(m_layout.margins.top());
        m_bodyPlaced = false;
    }

    void finishPage()
    {
        const ReportBand* footer = visibleBand(BandKind::PageFooter);
        if (!footer)
            return;
        m_y = m_pageBottom;
        emitBand(*footer, m_whole);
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
                emitBand(*header, m_whole);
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

    // The text as the box shows it: a wrapping box's long lines broken into lines of its width.
    static QString shownText(const ReportControl& control, const QString& text)
    {
        return control.wraps
                   ? wrappedText(text, ReportPainter::fontOf(control.font), control.rect.width())
                   : text;
    }

    // The control's font, made smaller in quarter points until each line of the text fits the
    // box as the painter places it.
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
        ReportFont font = control.font;
        while (font.pointSize > kStep && !fits(font))
            font.pointSize -= kStep;
        return font;
    }

    // How far the band grows for the texts of its growing boxes in this placing.
    int growth(const ReportBand& band, const RowContext& context) const
    {
        int extra = 0;
        for (const ReportControl& control : band.controls) {
            if (!control.grows || !control.visible)
                continue;
            const int lines = lineCount(shownText(control, textOf(control, band, context)));
            extra = std::max(extra, control.rect.bottom() + 1 +
                                        (lines - 1) * control.rect.height() - band.height);
        }
        return std::max(0, extra);
    }

    void emitBand(const ReportBand& band, const RowContext& context)
    {
        emitBand(band, context, band.height);
    }

    void emitBand(const ReportBand& band, const RowContext& context, int height)
    {
        RenderedPage& page = m_out.pages.back();
        PlacedBand placed{band.name, m_y, int(page.items.size()), 0};
        const int left = int(m_layout.margins.left());
        for (const ReportControl& control : band.controls) {
            RenderedItem item;
            item.band = band.name;
            item.control = control.name;
            item.kind = control.kind;
            item.rect = control.rect.translated(left, m_y);
            item.font = control.font;
            item.alignment = control.alignment;
            item.visible = control.visible;
            item.image = control.image;
            item.symbology = control.symbology;
            item.lineWidth = control.lineWidth;
            item.grows = control.grows;
            item.text = shownText(control, textOf(control, band, context));
            if (control.shrinks)
                item.font = fittedFont(control, item.text);
            if (control.grows)
                item.rect.setHeight(control.rect.height() * lineCount(item.text));
            if (item.text.contains(QLatin1Char('%')) && control.kind == ControlKind::Label)
                m_numbered.push_back({int(m_out.pages.size()) - 1, int(page.items.size())});
            page.items.push_back(std::move(item));
        }
        placed.count = int(page.items.size()) - placed.first;
        page.bands.push_back(placed);
        m_y += height;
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
            return Formatter::format(fieldValue(control, band, context), control.format);
        case ControlKind::Function:
            return aggregate(control, context);
        default:
            return QString();
        }
    }

    QVariant fieldValue(const ReportControl& control, const ReportBand& band,
                        const RowContext& context) const
    {
        if (context.rows) {
            const int column = context.rows->column(control.field);
            if (column >= 0)
                return context.rows->rows.at(context.row).value(column);
        }
        if (context.parent) {
            const int column = context.parent->column(control.field);
            if (column >= 0)
                return context.parent->rows.at(context.parentRow).value(column);
        }
        if (!context.rows && !context.parent)
            return QVariant(); // a bound box outside the rows' bands shows nothing
        throw ReportError(QStringLiteral("Report %1: %2 of %3 names no column %4")
                              .arg(m_layout.name, control.name, band.name, control.field));
    }

    QString aggregate(const ReportControl& control, const RowContext& context) const
    {
        const ReportRows* rows = context.scope;
        if (!rows)
            return QString();
        const int column = control.field.isEmpty() ? -1 : rows->column(control.field);
        if (column < 0 && !(control.aggregate == Aggregate::Count && control.field.isEmpty()) &&
            !rows->columns.isEmpty())
            throw ReportError(QStringLiteral("Report %1: %2 names no column %3")
                                  .arg(m_layout.name, control.name, control.field));
        double total = 0;
        for (const QVariantList& row : rows->rows) {
            const QVariant value = column >= 0 ? row.value(column) : QVariant(1);
            if (value.isNull())
                continue;
            total += control.aggregate == Aggregate::Count ? 1 : value.toDouble();
        }
        return Formatter::formatNumber(total, control.format);
    }

    QString dateCodes(QString caption) const
    {
        if (!caption.contains(QLatin1Char('%')))
            return caption;
        caption.replace(QLatin1String("%D"), Formatter::longDate(m_today));
        caption.replace(QLatin1String("%d"), Formatter::shortDate(m_today));
        return caption;
    }

    void fillPageNumbers()
    {
        const QString count = QString::number(m_out.pageCount());
        for (const auto& [page, index] : m_numbered) {
            QString& text = m_out.pages[page].items[index].text;
            text.replace(QLatin1String("%p"), QString::number(page + 1));
            text.replace(QLatin1String("%P"), count);
        }
    }

    const ReportLayout& m_layout;
    const ReportData& m_data;
    QDate m_today;
    RenderedReport m_out;
    ReportRows m_allDetail;
    ReportRows m_empty;
    RowContext m_whole;
    std::vector<std::pair<int, int>> m_numbered;
    int m_y = 0;
    int m_pageBottom = 0;
    bool m_bodyPlaced = false;
};

} // namespace

RenderedReport renderReport(const ReportLayout& layout, const ReportData& data, const QDate& today)
{
    return Renderer(layout, data, today).run();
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
