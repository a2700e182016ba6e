#pragma once

#include "report/RenderedReport.h"

#include <QWidget>
#include <exception>
#include <functional>

class QLabel;
class QSpinBox;

namespace vz {

class PrinterCatalog;
class ReportPageView;

// The preview of a report: a non-modal window with the pages one below the other, zoom, and a
// print button that prints on the program's current printer without a dialog. It has no Close
// button: Escape closes it. A page is drawn out of the report's compact pages when it comes into
// view, and only the few last shown are kept, so a report of any length opens at once and pages
// in little memory. Page Up and Page Down go to the page before and after, Home and End to the
// first and the last page; the page box shows the page in view and goes to the page typed into it.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const std::exception&)>;
    using ClosedHandler = std::function<void()>;

    // Prints on the current printer of `printers`, which outlives the preview.
    ReportPreview(RenderedReport report, const PrinterCatalog& printers, QWidget* parent = nullptr);

    const RenderedReport& report() const { return m_report; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }

    // Scrolls page `page` (from 0) to the top of the view.
    void showPage(int page);
    // The page at the top of the view, from 0.
    int pageInView() const;
    // Where page `page` stands, in the preview's own coordinates (it may lie out of view).
    QRect pageFrame(int page) const;
    // How many pages are kept drawn out.
    int keptPages() const;
    // The report took more pages while it was shown: the page count and the scroll bars follow.
    // `complete`: its build ended, and the pages kept drawn out are drawn again with the page
    // count and the totals of the whole report in them.
    void reportGrew(bool complete);

    // Prints the report; errors (a page too small, a printer that cannot be used) go to the
    // error handler.
    void printReport();
    void setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }
    // Runs once, when the preview closes (not when it is only deleted).
    void setClosedHandler(ClosedHandler handler) { m_onClosed = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The page keys page through the report wherever the focus is in the preview.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RenderedReport m_report;
    const PrinterCatalog& m_printers;
    double m_zoom = 1.0;
    ReportPageView* m_view;
    QLabel* m_zoomLabel;
    QLabel* m_pagesLabel;
    QSpinBox* m_pageBox;
    ErrorHandler m_onError;
    ClosedHandler m_onClosed;
};

} // namespace vz
