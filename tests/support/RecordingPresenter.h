#pragma once

#include "report/ReportPresenter.h"

#include <functional>
#include <vector>

namespace vz::test {

// Keeps every report that would have been shown, and every one printed directly with its copies.
class RecordingPresenter final : public ReportPresenter {
public:
    struct PrintJob {
        RenderedReport report;
        int copies = 1;
    };

    void present(const RenderedReport& report) override { shown.push_back(report); }
    // The report stays open until the test closes it with closeLast().
    void presentUntilClosed(const RenderedReport& report, std::function<void()> closed) override
    {
        present(report);
        whenClosed.push_back(std::move(closed));
    }
    // Closes the newest report still open that asked to hear of it, as its window would.
    void closeLast()
    {
        if (whenClosed.empty())
            return;
        std::function<void()> closed = std::move(whenClosed.back());
        whenClosed.pop_back();
        if (closed)
            closed();
    }
    void printDirect(const RenderedReport& report, int copies) override
    {
        printed.push_back({report, copies});
    }
    const RenderedReport& last() const { return shown.back(); }
    ReportProgress* buildProgress() override { return progress; }

    std::vector<RenderedReport> shown;
    std::vector<PrintJob> printed;
    std::vector<std::function<void()>> whenClosed;
    // Where builds show their progress; none by default.
    ReportProgress* progress = nullptr;
};

} // namespace vz::test
