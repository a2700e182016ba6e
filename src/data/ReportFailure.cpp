/*
 * Turns the exception that ended a report into at most one critical message box, chosen by the
 * exception's dynamic type, so nothing is thrown on from here by design of the branches.
 */
#include "data/ReportFailure.h"

#include "platform/UiPrompt.h"
#include "report/ReportError.h"

namespace vz {

void showReportFailure(UiPrompt& prompt, const std::exception& error)
{
    if (dynamic_cast<const ReportCancelled*>(&error))
        return; // the user stopped the report: nothing failed
    if (dynamic_cast<const ReportPageSizeError*>(&error)) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Printer Page !!"),
                       QStringLiteral("Report size is not fit to print on the page selected in "
                                      "printer driver. Needs A4 size portrait page in printer "
                                      "drive."));
        return;
    }
    // Every other exception type lands here; fromStdString reads what() as UTF-8.
    prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                   QString::fromStdString(error.what()));
}

} // namespace vz
