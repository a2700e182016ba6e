#pragma once

#include "report/RenderedReport.h"

#include <QtGlobal>

#include <functional>

namespace vz {

class ReportProgress;

// Where a finished report goes: the preview window in the program, a recorder in tests.
class ReportPresenter {
public:
    virtual ~ReportPresenter() = default;
    virtual void present(const RenderedReport& report) = 0;
    // Shows the report as present() does and calls `closed` once the window that shows it has
    // closed. A presenter that keeps no window open calls it at once.
    virtual void presentUntilClosed(const RenderedReport& report, std::function<void()> closed)
    {
        present(report);
        if (closed)
            closed();
    }
    // Prints the report at once on the program's current printer, without a dialog and without
    // a preview. Throws ReportPageSizeError when the printer's paper is too small and
    // ReportError when the printer cannot be used.
    virtual void printDirect(const RenderedReport& report, int copies) = 0;
    // Where the building of a report for this presenter shows how far it has come, and where the
    // user may stop it; none shows nothing.
    virtual ReportProgress* buildProgress() { return nullptr; }

    // Whether a report may be presented with its first pages while the rest is still being laid
    // out; a presenter that prints what it is given, or asks about it, takes whole reports only.
    virtual bool presentsWhileBuilding() const { return true; }
    // A report whose first page was presented before its build ended took more pages;
    // `complete`: the build ended, and the page count and the totals of the whole report are in.
    virtual void grew(bool complete) { Q_UNUSED(complete); }
    // The build of a report already presented was stopped or failed: its window goes.
    virtual void withdraw() {}
    // Hears, on the build's worker, that `pages` pages are laid out. Nothing of the window may
    // be touched there; a presenter that records builds (tests) may hold the build.
    virtual void builtPages(int pages) { Q_UNUSED(pages); }
};

} // namespace vz
