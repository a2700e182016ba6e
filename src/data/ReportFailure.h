#pragma once

#include <exception>

namespace vz {

class UiPrompt;

// The box a report that failed to show or print ends with: the page-size message under
// "Printer Page !!" when the layout does not fit the printer's page, else the error's own text
// under "Print Error". A report the user stopped (ReportCancelled) shows none.
void showReportFailure(UiPrompt& prompt, const std::exception& error);

} // namespace vz
