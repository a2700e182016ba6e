#pragma once

#include "report/ReportPresenter.h"

#include <vector>

namespace vz::test {

// Keeps every report that would have been shown.
class RecordingPresenter final : public ReportPresenter {
public:
    void present(const RenderedReport& report) override { shown.push_back(report); }
    const RenderedReport& last() const { return shown.back(); }

    std::vector<RenderedReport> shown;
};

} // namespace vz::test
