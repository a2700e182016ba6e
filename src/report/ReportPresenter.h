#pragma once

#include "report/RenderedReport.h"

namespace vz {

// Where a finished report goes: the preview window in the program, a recorder in tests.
class ReportPresenter {
public:
    virtual ~ReportPresenter() = default;
    virtual void present(const RenderedReport& report) = 0;
};

} // namespace vz
