#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace vz {
class TextWriter;
}

namespace vz::stock {

// One item line of the stock details printout, as the item grid lists it.
struct StockDetailsLine {
    QString code;
    QString name;
    double qty = 0;
    double bonus = 0;
    double salePrice = 0; // STP
    double cost = 0;      // Perpr
    double saleTax = 0;   // STax per unit
};

struct StockDetailsPrintout {
    QDate today;
    QString companyLine;
    std::vector<StockDetailsLine> lines;
    int feedLinesAfter = 0;
};

// Writes the printout for a dot-matrix port: the title in double width with the date, the
// company line, one line per item with its units, prices, tax and net amount, the total.
void writeStockDetails(TextWriter& w, const StockDetailsPrintout& printout);

} // namespace vz::stock
