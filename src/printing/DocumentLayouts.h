#pragma once

#include "printing/InvoicePrintRequest.h"

#include <QDate>
#include <QTime>

#include <functional>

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
    QTime now = {};
    // Runs just before the work-table and renumbering writes commit (tests inject faults there).
    std::function<void()> beforeCommit = {};
    // The preview's title when it is not the layout's own (a purchase card on an invoice layout).
    QString title = {};
};

// Fills the member's report layout for one document and previews it, or prints it at once
// under "Print Directly" (`mnuPrtD`). Every error ends in one box (the page-size message or
// "Print Error"), except on the official pad, which passes its errors to the caller. True when
// the layout is one this program has.
bool printDocumentLayout(DocumentPrintContext& context, const DocumentLayoutCall& call);

} // namespace vz::printing
