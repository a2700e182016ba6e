/*
 * Shows a rendered report in a window, with a bar of buttons and a page box above a scrolled
 * column of pages. The vertical scroll bar's value is the one record of the position: the page
 * box, the paging keys and zooming set it, and its changes repaint the view and write the page
 * number back to the box. Painting takes the pages in view from the report and keeps a few of
 * them. Pages count from 0 in the code and from 1 in the box. When the report gains pages,
 * reportGrew() has to be called for the label, the box and the scroll range to follow.
 */
#include "report/ReportPreview.h"

#include "platform/WindowKeys.h"
#include "report/ReportPainter.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>
#include <utility>

namespace vz {

// The pages at the preview's zoom, one below the other, scrolled page by page. Only the pages in
// view are drawn, each drawn out of the report when it comes into view; the last few are kept.
// The scroll bars stand for the whole column of pages without a widget of its height (a widget
// is at most 16,777,215 pixels tall: some 15,000 pages).
class ReportPageView : public QAbstractScrollArea {
public:
    explicit ReportPageView(const RenderedReport& report) : m_report(report)
    {
        setObjectName(QStringLiteral("ReportPages"));
        setBackgroundRole(QPalette::Dark);
        viewport()->setBackgroundRole(QPalette::Dark);
        setFocusPolicy(Qt::StrongFocus);
        updateScrollBars();
    }

    void setZoom(double zoom)
    {
        // The page at the top stays there.
        const int page = pageInView();
        // The place within the page is kept as a share of the stride, taken before the zoom
        // changes because pageStride() depends on it. With pages 988 pixels high the stride is
        // 1000, and a value of 2500 is page 2 and a share of 0.5. At twice the zoom the stride is
        // 1988, as the gap does not grow, and the new value is 3976 + 994 = 4970.
        const double within =
            pageStride() > 0
                ? double(verticalScrollBar()->value() - page * pageStride()) / pageStride()
                : 0.0;
        m_zoom = zoom;
        // The range comes before the value, since a scroll bar cuts a value to the range it has at
        // that moment.
        updateScrollBars();
        verticalScrollBar()->setValue(page * pageStride() + int(within * pageStride()));
        viewport()->update();
    }

    void showPage(int page)
    {
        // The upper bound is held at 0 or more for a report without pages, as std::clamp needs its
        // bounds in order. Callers may therefore pass a page before the first or after the last.
        page = std::clamp(page, 0, std::max(0, m_report.pageCount() - 1));
        verticalScrollBar()->setValue(pageTop(page) - kGap);
    }

    int pageInView() const
    {
        if (m_report.pageCount() == 0 || pageStride() == 0)
            return 0;
        // The gap above a page counts as part of it: with a stride of 1000 the values 2000 to 2999
        // are all page 2.
        return std::clamp(verticalScrollBar()->value() / pageStride(), 0, m_report.pageCount() - 1);
    }

    // The page's frame in the viewport's coordinates.
    QRect frame(int page) const
    {
        const QSize size = pageSize();
        const int spare = viewport()->width() - size.width() - 2 * kGap;
        // A page narrower than the view is centred: 600 pixels in a view of 800 leave 176 spare,
        // so the left edge is at 12 + 88 = 100. A wider one follows the horizontal scroll bar.
        const int left = spare > 0 ? kGap + spare / 2 : kGap - horizontalScrollBar()->value();
        return QRect(QPoint(left, pageTop(page) - verticalScrollBar()->value()), size);
    }

    int keptPages() const { return int(m_kept.size()); }

    void grew(bool complete)
    {
        // Pages kept from before the end of the build may show an unfinished page count or totals,
        // so they are taken from the report again.
        if (complete)
            m_kept.clear();
        updateScrollBars();
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        if (m_report.pageCount() == 0)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Starting at the page in view and stopping at the first one below the area to paint keeps
        // the work the same however long the report is.
        const int first = pageInView();
        for (int p = first; p < m_report.pageCount(); ++p) {
            const QRect page = frame(p);
            if (page.top() > event->rect().bottom())
                break;
            if (!page.intersects(event->rect()))
                continue;
            painter.fillRect(page, Qt::white);
            painter.save();
            // paintPage() expects the origin at the paper's corner and scales to twips itself, so
            // the shift is made in pixels before it.
            painter.translate(page.topLeft());
            ReportPainter::paintPage(painter, drawnOut(p), pixelsPerTwip());
            painter.restore();
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        updateScrollBars();
    }

    // Nothing is moved on the screen here: frame() places the pages by the scroll values at the
    // next painting.
    void scrollContentsBy(int, int) override { viewport()->update(); }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A report of thousands of pages is gone through by the page: Home and End (with Ctrl or
        // without) to the first and the last, Page Up and Page Down to the one before and after.
        const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
        // Keys of the numeric keypad count as the plain ones; with Shift or Alt held the key goes
        // to the base class.
        if (others == Qt::NoModifier || others == Qt::ControlModifier) {
            switch (event->key()) {
            case Qt::Key_Home:
                showPage(0);
                return;
            case Qt::Key_End:
                showPage(m_report.pageCount() - 1);
                return;
            case Qt::Key_PageUp:
                // From inside a page the first press goes to its top and the next to the page
                // before: with a stride of 1000, from 2500 to 2000 and then to 1000.
                showPage(pageInView() - (onPageTop() ? 1 : 0));
                return;
            case Qt::Key_PageDown:
                showPage(pageInView() + 1);
                return;
            default:
                break;
            }
        }
        QAbstractScrollArea::keyPressEvent(event);
    }

private:
    static constexpr int kGap = 12;
    // Enough for every page that fits the view at the smallest zoom.
    static constexpr size_t kKeptPages = 8;

    // At 96 dots per inch and a zoom of 1 a pixel is 15 twips, so an A4 page of 11900 twips is 793
    // pixels wide.
    double pixelsPerTwip() const { return logicalDpiX() / 1440.0 * m_zoom; }
    QSize pageSize() const
    {
        return QSize(qRound(m_report.pageTwips.width() * pixelsPerTwip()),
                     qRound(m_report.pageTwips.height() * pixelsPerTwip()));
    }
    int pageStride() const { return pageSize().height() + kGap; }
    // Whether the view stands at the top of the page in view, as showPage leaves it.
    bool onPageTop() const { return verticalScrollBar()->value() <= pageTop(pageInView()) - kGap; }
    int pageTop(int page) const { return kGap + page * pageStride(); }

    void updateScrollBars()
    {
        const QSize size = pageSize();
        const QSize view = viewport()->size();
        // Reckoned in 64 bits and then capped, because a scroll bar holds an int: 3,000,000 pages
        // at a stride of 1000 would overflow it. A report without pages gets the height of one.
        const qint64 height = kGap + qint64(std::max(1, m_report.pageCount())) * pageStride();
        const int tallest = int(std::min<qint64>(height, std::numeric_limits<int>::max()));
        verticalScrollBar()->setRange(0, std::max(0, tallest - view.height()));
        verticalScrollBar()->setPageStep(view.height());
        verticalScrollBar()->setSingleStep(std::max(1, size.height() / 20));
        horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * kGap - view.width()));
        horizontalScrollBar()->setPageStep(view.width());
        horizontalScrollBar()->setSingleStep(std::max(1, size.width() / 20));
    }

    // The reference holds only until the next call, which may reorder the kept pages or drop one.
    const RenderedPage& drawnOut(int page)
    {
        const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                       [page](const auto& p) { return p.first == page; });
        if (kept != m_kept.end()) {
            // The newest at the front.
            std::rotate(m_kept.begin(), kept, kept + 1);
            return m_kept.front().second;
        }
        if (m_kept.size() >= kKeptPages)
            m_kept.pop_back();
        m_kept.emplace_front(page, m_report.page(page));
        return m_kept.front().second;
    }

    // Not a copy: the page count is asked for anew at each use, so a report that has grown is seen
    // as it is.
    const RenderedReport& m_report;
    double m_zoom = 1.0;
    std::deque<std::pair<int, RenderedPage>> m_kept;
};

// The view reads the report in its constructor, so m_report has to be declared before m_view in
// the class: members are initialized in the order of their declaration.
ReportPreview::ReportPreview(RenderedReport report, const PrinterCatalog& printers, QWidget* parent)
    : QWidget(parent), m_report(std::move(report)), m_printers(printers),
      m_view(new ReportPageView(m_report)), m_zoomLabel(new QLabel), m_pagesLabel(new QLabel),
      m_pageBox(new QSpinBox)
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
    m_pagesLabel->setObjectName(QStringLiteral("PageCount"));
    m_pagesLabel->setText(tr("of %n page(s)", nullptr, m_report.pageCount()));
    // Sized by the spin box for its largest number, so that the last page's number shows whole.
    m_pageBox->setObjectName(QStringLiteral("PageBox"));
    m_pageBox->setRange(1, std::max(1, m_report.pageCount()));
    // A typed number counts only once it is finished; otherwise typing 120 would go to pages 1 and
    // 12 on the way.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageBox->installEventFilter(this);
    auto* pageLabel = new QLabel(tr("Pa&ge"));
    pageLabel->setBuddy(m_pageBox);
    connect(m_pageBox, &QSpinBox::valueChanged, this,
            [this](int page) { m_view->showPage(page - 1); });
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Without the blocker the box would answer with showPage(), and scrolling up into a page
        // from below would jump to its top.
        const QSignalBlocker quiet(m_pageBox);
        m_pageBox->setValue(m_view->pageInView() + 1);
    });
    connect(print, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(in, &QPushButton::clicked, this, &ReportPreview::zoomIn);
    connect(out, &QPushButton::clicked, this, &ReportPreview::zoomOut);

    auto* bar = new QHBoxLayout;
    bar->addWidget(print);
    bar->addWidget(out);
    bar->addWidget(m_zoomLabel);
    bar->addWidget(in);
    bar->addStretch();
    bar->addWidget(pageLabel);
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pagesLabel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_view);
    setZoom(1.0);
}

void ReportPreview::setZoom(double zoom)
{
    // The label and the view both get the bounded zoom, from 25% to 400%.
    m_zoom = qBound(0.25, zoom, 4.0);
    m_view->setZoom(m_zoom);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
}

void ReportPreview::showPage(int page)
{
    m_view->showPage(page);
}

int ReportPreview::pageInView() const
{
    return m_view->pageInView();
}

QRect ReportPreview::pageFrame(int page) const
{
    const QRect frame = m_view->frame(page);
    // The view answers in its viewport's coordinates; callers get the frame in those of this
    // window.
    return QRect(m_view->viewport()->mapTo(this, frame.topLeft()), frame.size());
}

int ReportPreview::keptPages() const
{
    return m_view->keptPages();
}

void ReportPreview::reportGrew(bool complete)
{
    m_pagesLabel->setText(tr("of %n page(s)", nullptr, m_report.pageCount()));
    // Raised before the view's scroll range, since a scroll change writes its page number to the
    // box, which would cut it to the old maximum.
    m_pageBox->setMaximum(std::max(1, m_report.pageCount()));
    m_view->grew(complete);
}

void ReportPreview::printReport()
{
    // Printing reports its failures by throwing, and an exception must not leave a slot into Qt's
    // event loop.
    try {
        ReportPainter::print(m_report, m_printers);
    } catch (const std::exception& error) {
        if (m_onError)
            m_onError(error);
    }
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A button with the focus lets them through to here.
        QCoreApplication::sendEvent(m_view, event);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The page box steps by the page itself; Page Up and Page Down page the view from it too.
    if (watched == m_pageBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(m_view, key);
            // The key ends here, as the spin box would otherwise step by ten on it. Home and End
            // stay with the box for moving in its text.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A refused close keeps the callback for a later one. It is emptied before it is called, so it
    // runs once even if the window is closed again, from within the callback or afterwards.
    if (event->isAccepted() && m_onClosed)
        std::exchange(m_onClosed, {})();
}

} // namespace vz
