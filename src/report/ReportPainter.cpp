#include "report/ReportPainter.h"

#include "platform/BarcodeImage.h"
#include "platform/PrinterCatalog.h"
#include "platform/WholeFile.h"
#include "report/PrinterProblem.h"
#include "report/ReportError.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace vz::ReportPainter {

namespace {

constexpr int kTwipsPerInch = 1440;

void paintItem(QPainter& painter, const RenderedItem& item)
{
    switch (item.kind) {
    case ControlKind::Line:
        painter.setPen(QPen(Qt::black, item.lineWidth));
        if (item.rect.height() == 0)
            painter.drawLine(item.rect.left(), item.rect.top(), item.rect.right(), item.rect.top());
        else if (item.rect.width() == 0)
            painter.drawLine(item.rect.left(), item.rect.top(), item.rect.left(),
                             item.rect.bottom());
        else
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        return;
    case ControlKind::Shape:
        painter.setPen(QPen(Qt::black, item.lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        return;
    case ControlKind::Image: {
        const QImage image(item.image);
        if (!image.isNull())
            painter.drawImage(QRectF(item.rect), image);
        return;
    }
    case ControlKind::Barcode: {
        if (drawBarcode(painter, QRectF(item.rect), item.symbology, item.text))
            return;
        // A text the symbology cannot encode is printed as text in a frame.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(item.rect);
        [[fallthrough]];
    }
    default: {
        const ShownText shown = shownTextAndFont(item);
        painter.setPen(Qt::black);
        painter.setFont(fontOf(shown.font));
        painter.drawText(
            item.rect, item.grows ? int(item.alignment | Qt::AlignTop) : textFlags(item.alignment),
            shown.text);
    }
    }
}

// Page after page, each drawn out only while it is painted.
void paintAll(QPainter& painter, const RenderedReport& report, QPagedPaintDevice& device,
              double devicePerTwip)
{
    for (int p = 0; p < report.pageCount(); ++p) {
        if (p > 0)
            device.newPage();
        paintPage(painter, report, p, devicePerTwip);
    }
}

QPageLayout pageLayoutOf(const RenderedReport& report)
{
    return QPageLayout(report.pageSize, report.orientation, QMarginsF(0, 0, 0, 0));
}

} // namespace

QFont fontOf(const ReportFont& f)
{
    QFont font(f.family);
    // Drawing happens in twips, so the font is sized in twips too (20 to the point).
    font.setPixelSize(qMax(1, qRound(f.pointSize * 20)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

namespace {

// The text in runs: figures (words holding a digit, with the marks that lead up to them, " : 3")
// kept whole, and the words between them.
struct Run {
    QString text;
    bool figure;
};

QList<Run> runsOf(const QString& text)
{
    QList<Run> pieces; // each word with the blanks before it
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && text.at(end).isSpace())
            ++end;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QString piece = text.mid(start, end - start);
        const bool figure =
            std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); });
        if (figure) {
            for (qsizetype before = pieces.size() - 1;
                 before >= 0 && std::none_of(pieces[before].text.begin(), pieces[before].text.end(),
                                             [](QChar c) { return c.isLetterOrNumber(); });
                 --before)
                pieces[before].figure = true;
        }
        pieces.append({piece, figure});
        start = end;
    }
    QList<Run> runs;
    for (const Run& piece : std::as_const(pieces)) {
        if (!runs.isEmpty() && runs.back().figure == piece.figure)
            runs.back().text += piece.text;
        else
            runs.append(piece);
    }
    return runs;
}

// The runs fitted into `width`: every figure whole, the words that do not fit cut, each cut
// marked by an ellipsis. Wider than `width` when the figures alone are.
QString fittedRuns(const QList<Run>& runs, const QFontMetricsF& metrics, qreal width)
{
    qreal figures = 0;
    for (const Run& run : runs)
        figures += run.figure ? metrics.horizontalAdvance(run.text) : 0;
    const QString ellipsis = QStringLiteral("\u2026");
    // Each run of words after the one being fitted may need an ellipsis of its own.
    qsizetype wordRunsLeft =
        std::count_if(runs.begin(), runs.end(), [](const Run& run) { return !run.figure; });
    const qreal mark = metrics.horizontalAdvance(ellipsis);
    QString shown;
    for (const Run& run : runs) {
        if (run.figure) {
            figures -= metrics.horizontalAdvance(run.text);
            shown += run.text;
            continue;
        }
        --wordRunsLeft;
        // The words give way to the figures after them; the last words end where the box does.
        const qreal room =
            width - metrics.horizontalAdvance(shown) - figures - qreal(wordRunsLeft) * mark;
        if (metrics.horizontalAdvance(run.text) <= room) {
            shown += run.text;
            continue;
        }
        QString part = run.text;
        while (!part.isEmpty() && metrics.horizontalAdvance(part + ellipsis) > room)
            part.chop(1);
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        shown += part + ellipsis;
    }
    return shown;
}

// The smallest size a name is made to fit at; a text wider than its box at it is cut there.
constexpr double kSmallestFittedPoints = 4.0;
constexpr double kFittingStep = 0.25;
// A name keeps at least this many of its first characters: what it is known by.
constexpr int kStartShown = 4;

} // namespace

ShownText shownTextAndFont(const RenderedItem& item)
{
    const QString& text = item.text;
    if (item.grows || !(item.alignment & Qt::AlignLeft) || text.contains(QLatin1Char('\n')))
        return {text, item.font};
    const qreal width = item.rect.width();
    if (QFontMetricsF(fontOf(item.font)).horizontalAdvance(text) <= width)
        return {text, item.font};
    const QList<Run> runs = runsOf(text);
    const QString start =
        runs.first().figure ? QString() : runs.first().text.trimmed().left(kStartShown);
    // Where the figures alone are wider than the box, or leave the words the text starts with
    // no room, the text is drawn smaller until they fit: a figure cut at the box's edge would
    // read as another, and a name without its start is not known.
    ReportFont font = item.font;
    for (;;) {
        const QFontMetricsF metrics(fontOf(font));
        const QString shown = fittedRuns(runs, metrics, width);
        const bool fits =
            metrics.horizontalAdvance(shown) <= width && shown.trimmed().startsWith(start);
        if (fits || font.pointSize - kFittingStep < kSmallestFittedPoints)
            return {shown, font};
        font.pointSize -= kFittingStep;
    }
}

QString shownText(const RenderedItem& item)
{
    return shownTextAndFont(item).text;
}

int textFlags(Qt::Alignment alignment)
{
    return int(alignment | Qt::AlignVCenter | Qt::TextSingleLine);
}

void paintPage(QPainter& painter, const RenderedPage& page, double devicePerTwip)
{
    painter.save();
    painter.scale(devicePerTwip, devicePerTwip);
    for (const RenderedItem& item : page.items)
        if (item.visible)
            paintItem(painter, item);
    painter.restore();
}

void paintPage(QPainter& painter, const RenderedReport& report, int page, double devicePerTwip)
{
    paintPage(painter, report.page(page), devicePerTwip);
}

bool writePdf(const RenderedReport& report, const QString& file)
{
    // A saved report holds the books' figures: it is its owner's alone, and it replaces an
    // earlier one only when whole (WholeFile).
    WholeFile whole(file);
    if (!whole.open())
        return false;
    {
        QPdfWriter writer(&whole.device());
        writer.setResolution(600);
        writer.setTitle(report.title);
        writer.setPageLayout(pageLayoutOf(report));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        paintAll(painter, report, writer, 600.0 / kTwipsPerInch);
        if (!painter.end())
            return false;
    }
    return whole.commit();
}

namespace {

// Prints on a printer set up for the report; `installed` are the printers a failure names.
void printOn(const RenderedReport& report, QPrinter& printer, const QStringList& installed)
{
    printer.setFullPage(true);
    const QSizeF paper = printer.pageLayout().fullRectPoints().size() * 20.0;
    const double neededWidth = report.margins.left() + report.width;
    if (neededWidth > paper.width() + 1)
        throw ReportPageSizeError(
            QStringLiteral("Report %1 does not fit the printer's page").arg(report.name));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(printerProblemText(installed, printer.printerName()));
    paintAll(painter, report, printer, printer.resolution() / double(kTwipsPerInch));
    painter.end();
}

} // namespace

void print(const RenderedReport& report, const PrinterCatalog& printers, int copies)
{
    const QStringList installed = printers.printerNames();
    const QString name = printers.currentPrinter();
    // Qt would take a printer it does not know for a PDF file without a name.
    if (!installed.contains(name))
        throw ReportError(printerProblemText(installed, name));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    printer.setCopyCount(copies);
    printer.setPageLayout(pageLayoutOf(report));
    printOn(report, printer, installed);
}

void print(const RenderedReport& report, QPrinter& printer)
{
    printOn(report, printer, QPrinterInfo::availablePrinterNames());
}

} // namespace vz::ReportPainter
