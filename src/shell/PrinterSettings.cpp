/*
 * Moves the text printing settings between the window and their three homes: InfoStore rows, the
 * style file and the run-time globals. Loading takes the style from the globals, the direct choice
 * from the caller and the rest from the rows. Saving goes rows, file, globals, so a database write
 * that throws leaves the last two as they were.
 */
#include "shell/PrinterSettings.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/Transaction.h"
#include "data/WorkstationFiles.h"

namespace vz {

PrinterSettings loadPrinterSettings(AppSession& session, bool directTicked)
{
    InfoStore info(session.db());
    PrinterSettings s;
    s.directPrinter = directTicked;
    s.style = session.globals.dotMatrixLayout;
    s.feedLinesAfterBill = int(info.read(InfoRow::FeedLinesAfterBill).numberOr(0));
    s.selectedPrinter = info.read(InfoRow::SelectedPrinterName).textOr(QString());
    s.reverseFeedLines = int(info.read(InfoRow::ReverseFeedLines).numberOr(0));
    // Just the number 1 means bold; a row without a number counts as 0.
    s.boldFonts = info.read(InfoRow::BoldFonts).numberOr(0) == 1;
    // The text "3" gives port 3, and anything else, a missing value too, gives port 1.
    s.port =
        info.read(InfoRow::DayProfit, InfoColumn::Vallu2).textOr(QString()) == QLatin1String("3")
            ? 3
            : 1;
    return s;
}

void savePrinterSettings(AppSession& session, const PrinterSettings& s, bool directChoiceChanged)
{
    InfoStore info(session.db());
    {
        Transaction transaction(session.db());
        info.write(InfoRow::TextStyleCopy, Value(QString::number(s.style)));
        info.write(InfoRow::FeedLinesAfterBill, Value(QString::number(s.feedLinesAfterBill)));
        info.write(InfoRow::ReverseFeedLines, Value(QString::number(s.reverseFeedLines)));
        info.write(InfoRow::BoldFonts, Value(s.boldFonts ? "1" : "0"));
        info.write(InfoRow::DayProfit, InfoColumn::Vallu2, Value(QString::number(s.port)));
        // Stored as "0" for the direct printer and "1" for the report view.
        if (directChoiceChanged)
            info.write(InfoRow::InvoicePrintStyle, Value(s.directPrinter ? "0" : "1"));
        transaction.commit();
    }
    // A missing LSP.sys (or its folder) is made anew, so the style holds at the next start.
    AppPaths::ensureFolder(session.services.paths.path(AppPaths::Path::StateFolder));
    WorkstationFiles::writeLine(session.services.paths.path(AppPaths::Path::TextStyleFile),
                                QString::number(s.style));
    RunGlobals& g = session.globals;
    g.dotMatrixLayout = s.style;
    g.feedLinesAfterBill = s.feedLinesAfterBill;
    g.reverseFeedLines = s.reverseFeedLines;
    g.dotMatrixPort = s.port;
}

} // namespace vz
