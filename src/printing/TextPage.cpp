#include "printing/TextPage.h"

#include "platform/PrinterCatalog.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace vz {

struct PrinterTextPage::Job {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    double x = 0;
    double y = 0;
    bool bold = false; // kept across font changes
};

PrinterTextPage::PrinterTextPage(const PrinterCatalog& printers) : m_printers(printers) {}

PrinterTextPage::~PrinterTextPage()
{
    end();
}

bool PrinterTextPage::begin(int widthTwips, int heightTwips)
{
    end();
    const QString name = m_printers.currentPrinter();
    if (name.isEmpty())
        return false;
    m_job = std::make_unique<Job>();
    m_job->printer.setPrinterName(name);
    m_job->printer.setPageSize(
        QPageSize(QSizeF(widthTwips / 1440.0, heightTwips / 1440.0), QPageSize::Inch));
    m_job->printer.setPageMargins(QMarginsF());
    if (!m_job->printer.isValid() || !m_job->painter.begin(&m_job->printer)) {
        m_job.reset();
        return false;
    }
    m_job->y = QFontMetricsF(m_job->painter.font()).ascent();
    return true;
}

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

void PrinterTextPage::setFont(const QString& family, int pointSize)
{
    if (!m_job)
        return;
    QFont font(family, pointSize);
    font.setBold(m_job->bold);
    if (family.endsWith(QLatin1String("cpi"), Qt::CaseInsensitive)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    m_job->painter.setFont(font);
}

void PrinterTextPage::setBold(bool on)
{
    if (!m_job)
        return;
    m_job->bold = on;
    QFont font = m_job->painter.font();
    font.setBold(on);
    m_job->painter.setFont(font);
}

void PrinterTextPage::write(int column, const QString& text)
{
    if (!m_job)
        return;
    const QFontMetricsF metrics(m_job->painter.font());
    if (column > 0)
        m_job->x = (column - 1) * metrics.averageCharWidth();
    m_job->painter.drawText(QPointF(m_job->x, m_job->y), text);
    m_job->x += metrics.horizontalAdvance(text);
}

void PrinterTextPage::endLine()
{
    if (!m_job)
        return;
    m_job->x = 0;
    m_job->y += QFontMetricsF(m_job->painter.font()).lineSpacing();
}

void PrinterTextPage::end()
{
    if (m_job) {
        m_job->painter.end();
        m_job.reset();
    }
}

} // namespace vz
