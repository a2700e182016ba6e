/*
 * Prints stock items as fixed-width lines of 80 columns, in one pass that works out each line's
 * tax and net amount and adds up the total shown under them.
 */
#include "stock/StockDetailsPrintout.h"

#include "data/Money.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

namespace vz::stock {

void writeStockDetails(TextWriter& w, const StockDetailsPrintout& printout)
{
    const QString rule(80, QLatin1Char('-'));
    w.control(EscP::DoubleWidth).text(QStringLiteral("Stock Details"));
    w.at(63, Formatter::formatDate(printout.today, QStringLiteral("mmmm dd, yyyy"))).endLine();
    w.line(QStringLiteral("Company Name : ") + printout.companyLine);
    w.line(rule);
    w.line(QStringLiteral("CODE    QTY      Item Name                  STP       Cost.P    GST   "
                          "Net Amount"));
    w.line(rule);
    double total = 0;
    for (const StockDetailsLine& line : printout.lines) {
        // Bonus units count in full: 10 + 2 units at cost 20 and tax 1.5 give 18 tax and 258 net.
        const double units = line.qty + line.bonus;
        const double gst = line.saleTax * units;
        const double net = gst + line.cost * units;
        w.text(line.code).at(9, TextWriter::numberText(units)).at(18, line.name.toUpper());
        // Each figure is placed by its right edge, so the decimals line up.
        w.rightTo(50, Formatter::money(line.salePrice)).rightTo(60, Formatter::money(line.cost));
        w.rightTo(69, Formatter::money(gst)).rightTo(80, Formatter::money(net)).endLine();
        // The total adds the amounts as their rows print them.
        total += roundToCents(net);
    }
    w.fill(80, '=').endLine();
    w.text(QStringLiteral("TOTAL :\tItems : ") + QString::number(printout.lines.size()));
    w.rightTo(80, Formatter::money(total)).endLine();
    // Two line feeds come out even when feedLinesAfter is 0.
    for (int i = 0; i < 2 + printout.feedLinesAfter; ++i)
        w.control(EscP::LineFeed).endLine();
}

} // namespace vz::stock
