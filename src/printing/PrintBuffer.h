#pragma once

#include "printing/InvoicePrintRequest.h"

#include <QString>
#include <vector>

namespace vz {
class Database;
}

namespace vz::printing {

// One row of this workstation's print buffer `PrintInv`: an invoice line as the text styles
// print it, every figure already text.
struct PrintBufferRow {
    int sno = 0;
    QString itemCode;
    QString itemName;
    QString company;
    QString batch;
    QString stock;
    QString bonus;
    QString bonsig;
    QString retail;
    QString tp;
    QString gross;
    QString staxValue;
    QString discValue;
    QString disc;
    QString discsig;
    QString stax;
    QString net;
};

// The figures of one line that its printed row shows.
struct PrintLineFigures {
    double qty = 0;
    double bonus = 0;
    double price = 0;
    double disc = 0; // percent
    double stax = 0; // per unit
    double net = 0;
    double retail = 0;
};

// A line's figures as every text style prints them, the window's, the viewer's and the remote
// reprint's: amounts in the "0.00" form, quantities in their plain form, a bonus, discount or
// tax of zero left empty. The row's names, batch and company are left to the caller.
PrintBufferRow printedFigures(const PrintLineFigures& figures);

// Replaces this workstation's buffer rows with the lines, in one transaction, and returns them:
// each row with its item's company name (only a single item row of the code names its company;
// none or several, or an empty name, print a blank), the companies read and the rows written a
// few hundred lines to a statement. Throws DbError when the buffer cannot be written.
std::vector<PrintBufferRow> fillPrintBuffer(Database& db, const QString& workstationKey,
                                            const std::vector<InvoicePrintLine>& lines);

// Cuts every row's item name to `length` characters, in the rows and in their buffer rows, the
// cut names written a hundred rows to a statement, in one transaction.
void cutItemNames(Database& db, const QString& workstationKey, std::vector<PrintBufferRow>& rows,
                  int length);

} // namespace vz::printing
