#pragma once

#include "report/ReportPresenter.h"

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
    void printDirect(const RenderedReport& report, int copies) override
    {
        printed.push_back({report, copies});
    }
    const RenderedReport& last() const { return shown.back(); }

    std::vector<RenderedReport> shown;
    std::vector<PrintJob> printed;
};

} // namespace vz::test
