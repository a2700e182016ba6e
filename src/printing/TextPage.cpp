/*
 * Draws lines of text at character columns on a paint device, breaking pages as they fill.
 * PaintedTextPage keeps the position in device dots: begin() opens the device and sets the scale,
 * write() and endLine() move along, and end() closes. Between pages, writing and font calls do
 * nothing. PrinterTextPage supplies the current printer as the device, and PageTextSink turns a
 * stream of bytes into writes and line ends.
 */
#include "printing/TextPage.h"

#include "platform/PrinterCatalog.h"
#include "report/PrinterProblem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vz {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kTwipsPerPoint = 20;

} // namespace

// Only the painter is ended, because a derived closeDevice() can no longer be reached from here. A
// derived class must call end() in its own destructor.
PaintedTextPage::~PaintedTextPage()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PaintedTextPage::begin(int widthTwips, int heightTwips, int lineHeightTwips)
{
    end();
    QPaintDevice* device =
        openDevice(QSizeF(widthTwips / kTwipsPerInch, heightTwips / kTwipsPerInch));
    if (!device)
        return false;
    if (!m_painter.begin(device)) {
        // m_open is still false, so end() would not close this device later.
        closeDevice();
        return false;
    }
    m_open = true;
    m_bold = false;
    // At 600 dots per inch a line of 240 twips takes 100 dots.
    m_dotsPerTwip = device->logicalDpiY() / kTwipsPerInch;
    m_pageHeight = device->height();
    m_lineHeightTwips = std::max(0, lineHeightTwips);
    m_top = 0;
    m_x = 0;
    // Must follow the scale and line height above, which useFont reads.
    useFont(m_painter.font(), m_painter.font().pointSize());
    return true;
}

void PaintedTextPage::useFont(QFont font, int pointSize)
{
    font.setBold(m_bold);
    m_painter.setFont(font);
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    m_columnWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    // Zero means the font's own spacing. Otherwise the larger wins: 240 twips with a 14-point font
    // gives 280.
    m_lineStep =
        m_lineHeightTwips == 0
            ? metrics.lineSpacing()
            : std::max(m_lineHeightTwips, kTwipsPerPoint * std::max(0, pointSize)) * m_dotsPerTwip;
}

// The column survives between calls, so a line may arrive in pieces. From "  AB\r\nC" come AB at
// column 3, a line end, and C at column 1.
void PageTextSink::write(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            m_page.endLine();
            m_column = 1;
        }
        QByteArray piece = lines[i];
        if (i + 1 < lines.size() && piece.endsWith('\r'))
            piece.chop(1);
        qsizetype blanks = 0;
        while (blanks < piece.size() && piece[blanks] == ' ')
            ++blanks;
        m_column += int(blanks);
        if (blanks < piece.size()) {
            const QString text = QString::fromLatin1(piece.mid(blanks));
            m_page.write(m_column, text);
            m_column += int(text.size());
        }
    }
}

void PaintedTextPage::setFont(const QString& family, int pointSize)
{
    if (!m_open)
        return;
    QFont font(family, pointSize);
    // The hints make Qt choose a fixed-pitch substitute when the family is not installed.
    if (family.endsWith(QLatin1String("cpi"), Qt::CaseInsensitive)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    useFont(font, pointSize);
}

void PaintedTextPage::setBold(bool on)
{
    if (!m_open)
        return;
    m_bold = on;
    useFont(m_painter.font(), m_painter.font().pointSize());
}

void PaintedTextPage::write(int column, const QString& text)
{
    if (!m_open)
        return;
    // Columns count from 1; zero or less continues where the last text ended.
    if (column > 0)
        m_x = (column - 1) * m_columnWidth;
    // A TAB holds its one column as a blank.
    QString shown = text;
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // A line with text starts a new page unless the whole of it fits: its line step and the
    // font's ascent and descent below its top (a fixed-pitch font may stand taller than the
    // line). The page's height in whole dots may fall short of it by a fraction of one.
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    const double bottom = m_top + std::max(m_lineStep, metrics.ascent() + metrics.descent());
    // At the top of a page text is drawn even if too tall, which avoids an empty page before it.
    if (m_top > 0 && bottom > m_pageHeight + 0.5 && !shown.trimmed().isEmpty()) {
        newPage();
        m_top = 0;
    }
    m_painter.drawText(QPointF(m_x, m_top + metrics.ascent()), shown);
    m_x += metrics.horizontalAdvance(shown);
}

// Never starts a page itself, so trailing empty lines add no sheet.
void PaintedTextPage::endLine()
{
    if (!m_open)
        return;
    m_x = 0;
    m_top += m_lineStep;
}

void PaintedTextPage::end()
{
    if (!m_open)
        return;
    m_open = false;
    // The painter must finish before its device is destroyed.
    m_painter.end();
    closeDevice();
}

QString noPrinterText(const TextPage* page, const QString& what)
{
    QString text = QStringLiteral("No printer is available to print %1 on.").arg(what);
    const QString problem = page ? page->printerProblem() : QString();
    if (!problem.isEmpty())
        text += QLatin1Char('\n') + problem;
    return text;
}

PrinterTextPage::PrinterTextPage(const PrinterCatalog& printers) : m_printers(printers) {}

QString PrinterTextPage::printerProblem() const
{
    return printerProblemText(m_printers.printerNames(), m_printers.currentPrinter());
}

PrinterTextPage::~PrinterTextPage()
{
    // Called here while this class's closeDevice() still answers.
    end();
}

QPaintDevice* PrinterTextPage::openDevice(const QSizeF& inches)
{
    const QString name = m_printers.currentPrinter();
    if (name.isEmpty())
        return nullptr;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPrinterName(name);
    m_printer->setPageSize(QPageSize(inches, QPageSize::Inch));
    m_printer->setPageMargins(QMarginsF());
    if (!m_printer->isValid()) {
        m_printer.reset();
        return nullptr;
    }
    // m_printer keeps ownership; the pointer holds until closeDevice().
    return m_printer.get();
}

void PrinterTextPage::newPage()
{
    if (m_printer)
        m_printer->newPage();
}

void PrinterTextPage::closeDevice()
{
    m_printer.reset();
}

} // namespace vz
