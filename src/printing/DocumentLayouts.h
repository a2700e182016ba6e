#pragma once

#include "printing/InvoicePrintRequest.h"

#include <QDate>

namespace vz {
class AppPaths;
class Database;
class OptionTicks;
class ReportPresenter;
class UiPrompt;
struct RunGlobals;
} // namespace vz

namespace vz::printing {

// What a document layout prints with: the data, the settings, and where the report goes.
struct DocumentPrintContext {
    Database& db;
    const RunGlobals& globals;
    const OptionTicks& ticks;
    ReportPresenter& presenter;
    UiPrompt& prompt;
    QDate today;
    const AppPaths& paths;
};

// Fills the member's report layout for one document and previews it, or prints it at once
// under "Print Directly" (`mnuPrtD`). Every error ends in one box (the page-size message or
// "Print Error"); nothing is passed back. True when the layout is one this program has.
bool printDocumentLayout(DocumentPrintContext& context, const DocumentLayoutCall& call);

} // namespace vz::printing
