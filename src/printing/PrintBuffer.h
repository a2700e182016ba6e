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

// The buffer row of one line (its company name read from the item master, one statement for the
// line).
PrintBufferRow printBufferRow(Database& db, int sno, const InvoicePrintLine& line);

// Replaces this workstation's buffer rows with the lines, in one transaction, and returns them:
// each row as printBufferRow() makes it, the companies read and the rows written a few hundred
// lines to a statement. Throws DbError when the buffer cannot be written.
std::vector<PrintBufferRow> fillPrintBuffer(Database& db, const QString& workstationKey,
                                            const std::vector<InvoicePrintLine>& lines);

// Cuts a row's item name to `length` characters, in the row and in its buffer row.
void cutItemName(Database& db, const QString& workstationKey, PrintBufferRow& row, int length);

// Cuts every row's item name to `length` characters, as cutItemName() does row by row, and
// writes the cut names to the buffer a hundred rows to a statement, in one transaction.
void cutItemNames(Database& db, const QString& workstationKey, std::vector<PrintBufferRow>& rows,
                  int length);

} // namespace vz::printing
