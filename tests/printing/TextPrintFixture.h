/*
 * Sets up one unsaved-to-disk-free print run: the constructor fixes the clock, fills the company,
 * salesman, customer and stock rows, and builds a two-line request in memory. Tests adjust the
 * public members, then call print, which hands them all to an InvoicePrinter. The request's lines
 * are not stored in the database here.
 */
#pragma once

#include "printing/InvoicePrinter.h"
#include "support/CapturePort.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <QFile>

namespace vz::test {

// An invoice as the window hands it to printing, printed as text into captured ports.
struct TextPrintFixture {
    TestEnv env;
    FakeTicks ticks;
    RecordingPresenter presenter;
    CapturePort port;
    RecordingTextPage page;
    printing::InvoicePrintRequest request;

    TextPrintFixture()
    {
        env.clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 15, 30)));
        RunGlobals& globals = env.session().globals;
        globals.dotMatrixLayout = 0;
        globals.dotMatrixPort = 1;
        ticks.ticked << "Drpt";
        insertRow(db(), "company", {{"SNO", 1}, {"NAME", "ACME"}});
        insertRow(db(), "Saleman", {{"SID", 3}, {"Name", "Ali Raza"}});
        // The address keeps its outer spaces, as does the customer name in the request, so trimmed
        // text in a print does not come from this data.
        insertRow(db(), "customer",
                  {{"AccNo", 12},
                   {"Name", "KHAN TRADERS"},
                   {"Address", " MAIN ROAD "},
                   {"City", "LAHORE"}});
        insertRow(db(), "stock", {{"ItemCode", "A1"}, {"ItemName", "PANADOL"}, {"Cmp", 1}});
        request.invNo = 7;
        request.saved = true;
        request.date = QDate(2026, 12, 14);
        request.accountText = "12";
        request.customerName = " KHAN TRADERS ";
        request.salesman = "3      Ali Raza";
        // The figures agree: 500 + 89 - 20 = 569, and 89 is the two line amounts, 33.00 + 56.00.
        request.balance = {500, 89, 20, 569};
        request.totalText = "89.00";
        request.lines = {{"A1", "Panadol Extra 500mg Tablets Strip of 10", "3", "1", "10", "33.00",
                          "10", "2", "12", "B-1"},
                         {"Z9", "Brufen", "4", "", "14", "56.00", "", "", "15", ""}};
        // Counted from 0, so 1 for two lines; keep it in step when changing the lines.
        request.lastLine = 1;
    }
    Database& db() { return env.db(); }

    void print() { print(page); }
    // Printed on another page than the recording one.
    void print(TextPage& on)
    {
        // A new printer for each call, so changes made between two prints reach the second.
        printing::InvoicePrinter printer(env.session(), ticks, presenter, port, on);
        printer.print(request);
    }
};

} // namespace vz::test
