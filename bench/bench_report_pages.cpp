// The sale register's report over every sale ("Detailed", no filter) on the generated data of a
// large distributor, shown in the program's preview: the time from the button to the first page
// drawn, and the program's memory while the preview pages through the whole report. Memory is
// read from /proc/self/status: the resident size before the button (idle) and the peak resident
// size (VmHWM, set back to the idle figure before each run) after the last page was drawn.
// Always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "Timing.h"

#include "distribution/SaleRegister.h"
#include "platform/PrinterCatalog.h"
#include "report/ReportPresenter.h"
#include "report/ReportPreview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QScrollBar>

#include <chrono>
#include <memory>

using namespace vz;
using namespace vz::bench;
using namespace vz::distribution;

namespace {

constexpr double kMemoryTargetMb = 300.0;

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// Sets the peak resident size back to the resident size now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Shows each report in a preview window, as the main window does, and draws its first page.
class PreviewPresenter final : public ReportPresenter {
public:
    void present(const RenderedReport& report) override
    {
        built = std::chrono::steady_clock::now();
        preview = std::make_unique<ReportPreview>(report, printers);
        preview->resize(900, 1000);
        preview->show();
        (void)viewport().grab();
        firstPageDrawn = std::chrono::steady_clock::now();
    }
    void printDirect(const RenderedReport&, int) override {}

    QWidget& viewport() { return *scrollArea().viewport(); }
    QAbstractScrollArea& scrollArea() { return *preview->findChild<QAbstractScrollArea*>(); }

    SystemPrinterCatalog printers;
    std::unique_ptr<ReportPreview> preview;
    std::chrono::steady_clock::time_point built;
    std::chrono::steady_clock::time_point firstPageDrawn;
};

struct PagingRun {
    double builtMs = 0;
    double firstPageMs = 0;
    double pagingMs = 0;
    double idleMb = 0;
    double peakMb = 0;
    double anonMb = 0; // the program's own memory at the end, the file's mapped pages left out
    double fileMb = 0; // pages of the database file mapped by SQLite, at the end
    double storedMb = 0;
    int pages = 0;
};

// The report from the button to its first page, then every page brought into view and drawn.
PagingRun pageThrough(BenchSession& run)
{
    PagingRun figures;
    PreviewPresenter presenter;
    RegisterHooks hooks;
    hooks.reports = &presenter;
    SaleRegister reg(run.session, hooks);
    reg.open();
    QCoreApplication::processEvents();
    figures.idleMb = statusMb("VmRSS");
    resetPeak();
    const auto pressed = std::chrono::steady_clock::now();
    reg.clicked(QStringLiteral("Command2"));
    if (!presenter.preview)
        throw std::runtime_error("the report was not shown");
    figures.builtMs = std::chrono::duration<double, std::milli>(presenter.built - pressed).count();
    figures.firstPageMs =
        std::chrono::duration<double, std::milli>(presenter.firstPageDrawn - pressed).count();
    figures.pages = presenter.preview->report().pageCount();
    QScrollBar& bar = *presenter.scrollArea().verticalScrollBar();
    const double pageSpan = double(bar.maximum() + bar.pageStep()) / figures.pages;
    figures.pagingMs = millisecondsOf([&] {
        for (int p = 0; p < figures.pages; ++p) {
            bar.setValue(int(p * pageSpan));
            (void)presenter.viewport().grab();
        }
    });
    figures.peakMb = statusMb("VmHWM");
    figures.anonMb = statusMb("RssAnon");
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
        QStringLiteral("Runs (default 1)."), 1};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        print(QStringLiteral("Sale register report, every sale, on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        for (int r = 0; r < options.runs; ++r) {
            const PagingRun f = pageThrough(run);
            const double above = f.peakMb - f.idleMb;
            print(QStringLiteral("  run %1: %2 pages; laid out in %3 ms, first page drawn at %4 ms; "
                                 "paged through in %5 ms; idle %6 MB, peak %7 MB, %8 MB above "
                                 "idle  <= %9 MB: %10")
                      .arg(r + 1)
                      .arg(f.pages)
                      .arg(f.builtMs, 0, 'f', 0)
                      .arg(f.firstPageMs, 0, 'f', 0)
                      .arg(f.pagingMs, 0, 'f', 0)
                      .arg(f.idleMb, 0, 'f', 0)
                      .arg(f.peakMb, 0, 'f', 0)
                      .arg(above, 0, 'f', 0)
                      .arg(kMemoryTargetMb, 0, 'f', 0)
                      .arg(verdict(above <= kMemoryTargetMb)));
            print(QStringLiteral("    at the end: %1 MB of the program's own (anonymous), %2 MB of "
                                 "mapped files (the database and the libraries); the pages kept "
                                 "in %3 MB")
                      .arg(f.anonMb, 0, 'f', 0)
                      .arg(f.fileMb, 0, 'f', 0)
                      .arg(f.storedMb, 0, 'f', 1));
        }
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
