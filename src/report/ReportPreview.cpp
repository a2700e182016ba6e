#include "report/ReportPreview.h"

#include "platform/WindowKeys.h"
#include "report/ReportPainter.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace vz {

// The pages at the preview's zoom; only the pages in view are drawn.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(const RenderedReport& report) : m_report(report) { resizeToZoom(); }

    void setZoom(double zoom)
    {
        m_zoom = zoom;
        resizeToZoom();
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSize page = pageSize();
        for (int p = 0; p < m_report.pageCount(); ++p) {
            const QRect frame(kGap, kGap + p * (page.height() + kGap), page.width(), page.height());
            if (!frame.intersects(event->rect()))
                continue;
            painter.fillRect(frame, Qt::white);
            painter.save();
            painter.translate(frame.topLeft());
            ReportPainter::paintPage(painter, m_report, p, pixelsPerTwip());
            painter.restore();
        }
    }

private:
    static constexpr int kGap = 12;

    double pixelsPerTwip() const { return logicalDpiX() / 1440.0 * m_zoom; }
    QSize pageSize() const
    {
        return QSize(qRound(m_report.pageTwips.width() * pixelsPerTwip()),
                     qRound(m_report.pageTwips.height() * pixelsPerTwip()));
    }
    void resizeToZoom()
    {
        const QSize page = pageSize();
        setFixedSize(page.width() + 2 * kGap,
                     kGap + qMax(1, m_report.pageCount()) * (page.height() + kGap));
    }

    const RenderedReport& m_report;
    double m_zoom = 1.0;
};

ReportPreview::ReportPreview(RenderedReport report, const PrinterCatalog& printers, QWidget* parent)
    : QWidget(parent), m_report(std::move(report)), m_printers(printers),
      m_view(new ReportPageView(m_report)), m_scroll(new QScrollArea), m_zoomLabel(new QLabel)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_report.title.isEmpty() ? m_report.name : m_report.title);
    setProperty(kClosedByEscapeProperty, true);

    auto* print = new QPushButton(tr("&Print"));
    print->setObjectName(QStringLiteral("PrintButton"));
    auto* in = new QPushButton(QStringLiteral("+"));
    in->setObjectName(QStringLiteral("ZoomInButton"));
    auto* out = new QPushButton(QStringLiteral("-"));
    out->setObjectName(QStringLiteral("ZoomOutButton"));
    auto* pages = new QLabel(tr("%n page(s)", nullptr, m_report.pageCount()));
    connect(print, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(in, &QPushButton::clicked, this, &ReportPreview::zoomIn);
    connect(out, &QPushButton::clicked, this, &ReportPreview::zoomOut);

    auto* bar = new QHBoxLayout;
    bar->addWidget(print);
    bar->addWidget(out);
    bar->addWidget(m_zoomLabel);
    bar->addWidget(in);
    bar->addStretch();
    bar->addWidget(pages);

    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll);
    setZoom(1.0);
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = qBound(0.25, zoom, 4.0);
    m_view->setZoom(m_zoom);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
}

void ReportPreview::printReport()
{
    try {
        ReportPainter::print(m_report, m_printers);
    } catch (const std::exception& error) {
        if (m_onError)
            m_onError(error);
    }
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && m_onClosed)
        std::exchange(m_onClosed, {})();
}

} // namespace vz
