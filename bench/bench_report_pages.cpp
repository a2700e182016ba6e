// The sale register's report over every sale ("Detailed", no filter) on the generated data of a
// large distributor, shown in the program's preview: the time from the button to the first page
// drawn and to the last page laid out, the longest stall of the window's thread meanwhile, and
// the program's memory while the preview pages through the whole report. Memory is read from
// /proc/self/status: the program's own memory (RssAnon) before the button (idle) and its largest
// whenever the window's thread looked at the build and after every page drawn (judged); and
// beside it the resident size in all, with the mapped files (VmRSS before, VmHWM after, the peak
// set back before each run): SQLite maps the database file, whose pages the statement reads.
// Beside them the floor: the report's statement read bare, every value of every row. Always exits
// 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorReads.h"
#include "OutsideProbe.h"
#include "ProcessMemory.h"
#include "StallWatch.h"
#include "Timing.h"

#include "data/ProgressDisplay.h"
#include "distribution/SaleRegister.h"
#include "forms/ReportBuildProgress.h"
#include "platform/PrinterCatalog.h"
#include "report/ReportEngine.h"
#include "report/ReportPainter.h"
#include "report/ReportPresenter.h"
#include "report/ReportPreview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace vz;
using namespace vz::bench;
using namespace vz::distribution;

namespace {

constexpr double kMemoryTargetMb = 300.0;
// The first page and the whole build against the floor, and the window's thread's longest
// stall.
constexpr double kFirstPageTimes = 2.0;
constexpr double kBuiltTimes = 4.0;
constexpr double kStallMs = 200.0;

// The largest the program's own memory (resident, anonymous: the mapped database file and the
// libraries left out) has been at the moments it was looked at: whenever the main window's bar
// moves or its words change, as the window's thread does between its waits for the build.
struct OwnMemory final : ProgressDisplay {
    double peakMb = 0;
    void look() { peakMb = std::max(peakMb, statusMb("RssAnon")); }
    void setMaximum(int) override { look(); }
    void setValue(int) override { look(); }
    void setVisible(bool) override { look(); }
    void setText(const QString&) override { look(); }
};

// Shows each report in a preview window, as the main window does, draws its first page as soon
// as it is shown, and lets the preview follow the build's later pages.
class PreviewPresenter final : public ReportPresenter {
public:
    PreviewPresenter() : progress(ownMemory) {}
    ReportProgress* buildProgress() override { return &progress; }
    void present(const RenderedReport& report) override
    {
        shown = std::chrono::steady_clock::now();
        preview = std::make_unique<ReportPreview>(report, printers);
        preview->resize(900, 1000);
        preview->show();
        (void)viewport().grab();
        firstPageDrawn = std::chrono::steady_clock::now();
        pagesWhenShown = report.pageCount();
        built = shown;
    }
    void grew(bool complete) override
    {
        preview->reportGrew(complete);
        if (complete)
            built = std::chrono::steady_clock::now();
    }
    void printDirect(const RenderedReport&, int) override {}

    QWidget& viewport() { return *scrollArea().viewport(); }
    QAbstractScrollArea& scrollArea() { return *preview->findChild<QAbstractScrollArea*>(); }

    SystemPrinterCatalog printers;
    OwnMemory ownMemory;
    forms::ReportBuildProgress progress;
    std::unique_ptr<ReportPreview> preview;
    std::chrono::steady_clock::time_point shown;
    std::chrono::steady_clock::time_point firstPageDrawn;
    std::chrono::steady_clock::time_point built;
    int pagesWhenShown = 0;
};

struct PagingRun {
    double floorMs = 0; // the report's statement read bare
    double builtMs = 0;
    double firstPageMs = 0;
    double stallMs = 0;    // the longest the window's thread left its events waiting
    double outsideMs = -1; // the same seen by the outside probe; -1 where it did not run
    int pagesWhenShown = 0;
    double pagingMs = 0;
    double idleMb = 0;
    double peakMb = 0;
    double idleOwnMb = 0; // the program's own memory (anonymous) before the button
    double ownPeakMb = 0; // its largest while the report was built and paged through
    double fileMb = 0;    // mapped files (the database file SQLite maps, libraries), at the end
    double storedMb = 0;
    int pages = 0;
};

// The button's figures, printed before the pages are gone through (which takes minutes).
void printTimings(int run, const PagingRun& f)
{
    const double firstTimes = f.firstPageMs / f.floorMs;
    const double builtTimes = f.builtMs / f.floorMs;
    print(QStringLiteral("  run %1: %2 pages; floor (its statement read bare) %3 ms")
              .arg(run)
              .arg(f.pages)
              .arg(f.floorMs, 0, 'f', 0));
    print(QStringLiteral("    first page drawn at %1 ms (%2 x the floor, with %3 pages "
                         "laid out)  <= %4 x: %5")
              .arg(f.firstPageMs, 0, 'f', 0)
              .arg(firstTimes, 0, 'f', 2)
              .arg(f.pagesWhenShown)
              .arg(kFirstPageTimes, 0, 'f', 0)
              .arg(verdict(firstTimes <= kFirstPageTimes)));
    print(QStringLiteral("    laid out at %1 ms (%2 x the floor)  <= %3 x: %4")
              .arg(f.builtMs, 0, 'f', 0)
              .arg(builtTimes, 0, 'f', 2)
              .arg(kBuiltTimes, 0, 'f', 0)
              .arg(verdict(builtTimes <= kBuiltTimes)));
    print(QStringLiteral("    ") + stallLine(f.stallMs, f.outsideMs, kStallMs));
}

// The report from the button to its first page, then every page brought into view and drawn.
PagingRun pageThrough(BenchSession& session, int run)
{
    PagingRun figures;
    PreviewPresenter presenter;
    RegisterHooks hooks;
    hooks.reports = &presenter;
    SaleRegister reg(session.session, hooks);
    reg.open();
    QCoreApplication::processEvents();
    figures.idleMb = statusMb("VmRSS");
    figures.idleOwnMb = statusMb("RssAnon");
    // The program has drawn its windows' texts long before a report: the fonts are found and
    // loaded once per process, not at the report's first page.
    {
        QPixmap pixmap(40, 20);
        QPainter painter(&pixmap);
        painter.setFont(ReportPainter::fontOf(ReportFont{}));
        painter.drawText(0, 15, QStringLiteral("S A L E 0.00"));
    }
    const BoundQuery statement = reg.reportRows(reg.conditions());
    figures.floorMs = millisecondsOf([&] { readEveryValue(session.session.db(), statement); });
    resetPeak();
    const auto pressed = std::chrono::steady_clock::now();
    {
        OutsideProbe outside;
        StallWatch watch(QCoreApplication::instance());
        reg.clicked(QStringLiteral("Command2"));
        // The beats posted during the build's last moments are handled.
        QCoreApplication::processEvents();
        figures.stallMs = watch.longestMs();
        figures.outsideMs = outside.stop();
    }
    if (!presenter.preview)
        throw std::runtime_error("the report was not shown");
    figures.pagesWhenShown = presenter.pagesWhenShown;
    figures.builtMs = std::chrono::duration<double, std::milli>(presenter.built - pressed).count();
    figures.firstPageMs =
        std::chrono::duration<double, std::milli>(presenter.firstPageDrawn - pressed).count();
    presenter.ownMemory.look();
    figures.pages = presenter.preview->report().pageCount();
    printTimings(run, figures);
    QScrollBar& bar = *presenter.scrollArea().verticalScrollBar();
    const double pageSpan = double(bar.maximum() + bar.pageStep()) / figures.pages;
    figures.pagingMs = millisecondsOf([&] {
        for (int p = 0; p < figures.pages; ++p) {
            bar.setValue(int(p * pageSpan));
            (void)presenter.viewport().grab();
            presenter.ownMemory.look();
        }
    });
    figures.peakMb = statusMb("VmHWM");
    figures.ownPeakMb = presenter.ownMemory.peakMb;
    figures.fileMb = statusMb("RssFile");
    figures.storedMb = presenter.preview->report().storedBytes() / 1048576.0;
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the sale register's report over every sale to its first page and "
                       "measures the memory of paging through it."),
        QStringLiteral("Runs (default 1). Memory is judged on a process's first run only: what "
                       "the allocator keeps after a run is the next one's idle figure."),
        1};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        print(QStringLiteral("Sale register report, every sale, on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        for (int r = 0; r < options.runs; ++r) {
            const PagingRun f = pageThrough(run, r + 1);
            print(QStringLiteral("    paged through in %1 ms").arg(f.pagingMs, 0, 'f', 0));
            const double ownAbove = f.ownPeakMb - f.idleOwnMb;
            print(QStringLiteral("    own memory (anonymous): idle %1 MB, peak %2 MB, %3 MB above "
                                 "idle  <= %4 MB: %5; the pages kept in %6 MB")
                      .arg(f.idleOwnMb, 0, 'f', 0)
                      .arg(f.ownPeakMb, 0, 'f', 0)
                      .arg(ownAbove, 0, 'f', 0)
                      .arg(kMemoryTargetMb, 0, 'f', 0)
                      .arg(verdict(ownAbove <= kMemoryTargetMb))
                      .arg(f.storedMb, 0, 'f', 1));
            print(
                QStringLiteral("    resident in all (with mapped files): idle %1 MB, peak (VmHWM) "
                               "%2 MB, %3 MB above idle; mapped files at the end %4 MB")
                    .arg(f.idleMb, 0, 'f', 0)
                    .arg(f.peakMb, 0, 'f', 0)
                    .arg(f.peakMb - f.idleMb, 0, 'f', 0)
                    .arg(f.fileMb, 0, 'f', 0));
        }
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
