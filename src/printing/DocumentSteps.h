#pragma once

#include "data/Value.h"
#include "report/Formatter.h"
#include "report/RenderedReport.h"
#include "report/ReportLayout.h"

#include <QList>
#include <QString>
#include <QTime>

#include <initializer_list>

namespace vz {
class Database;
class OptionTicks;
} // namespace vz

namespace vz::printing {

struct DocumentPrintContext;

// The steps every document layout shares, whatever its report layout names.

// The settings rows of one warranty: four lines and a body.
struct WarrantyRows {
    int lines[4];
    int body;
};
inline constexpr WarrantyRows kWarranty1 = {{43, 44, 45, 82}, 47};
inline constexpr WarrantyRows kWarranty2 = {{83, 84, 85, 86}, 87};

// The warranty the ticks ask for, warranty 1 before 2; nullptr when neither is ticked.
const WarrantyRows* tickedWarranty(const OptionTicks& ticks);
// One settings text (`info.Vallu0`); a missing row reads as empty.
QString infoText(Database& db, int nbr);
// The first `count` lines of a warranty joined with one blank.
QString warrantyLines(Database& db, const WarrantyRows& rows, int count = 4);
// ",   (CNIC:" with the customer's CNIC and ")"; a missing customer gives an empty CNIC.
QString cnicSuffix(Database& db, const Value& accNo);
// The title a sale return prints under.
QString saleReturnTitle();
// The title a text printout of an invoice prints under: "INVOICE", or a return's.
QString invoiceTitle(bool isReturn);
// The same on the page the system printer draws: "I N V O I C E", or a return's.
QString pageInvoiceTitle(bool isReturn);
// The time a saved invoice's page prints: the time of its save as its header keeps it. A return's
// header keeps none; its page prints the time of printing, as the text printouts do.
QString invoiceTimeText(const Value& stored, const QTime& now);
// A sale return's page adds up its lines to the paisa, as the return credited them: the named
// report functions (designed to show a sale's whole total) take the "0.00" format and the
// labels that followed them with ".00" are hidden.
void sumToThePaisa(ReportLayout& layout, std::initializer_list<const char*> functions,
                   std::initializer_list<const char*> wholeSuffixes);
// Hides the named controls.
void hideControls(ReportLayout& layout, std::initializer_list<const char*> names);
// An amount as "0.00".
using Formatter::money;

// Lays the layout out over the statement's rows and previews it, or prints `copies` at once
// without a preview under "Print Directly" (`mnuPrtD`). Throws as ShowReport does.
void finishDocument(DocumentPrintContext& context, ReportLayout layout, const QString& sql,
                    const QList<Value>& params, int copies = 1);
// The same for a report already laid out.
void finishDocument(DocumentPrintContext& context, const RenderedReport& report, int copies = 1);

} // namespace vz::printing
