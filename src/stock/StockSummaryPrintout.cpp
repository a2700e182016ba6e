#include "stock/StockSummaryPrintout.h"

#include "data/Database.h"
#include "printing/InvoiceTextBlocks.h"
#include "printing/TextWriter.h"
#include "stock/StockSummary.h"

#include <QSqlQuery>

namespace vz::stock {

namespace {

constexpr int kNameWidth = 18;
constexpr int kRuleWidth = 80;

// Where each column's quantity ends and where the rule after it stands.
constexpr std::array<int, 3> kQuantityEnds = {24, 51, 77};
constexpr std::array<int, 3> kRulesAfter = {27, 54, 80};

QString cellText(const Value& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return value.isNumber() ? TextWriter::numberText(value.toDouble()) : value.toText();
}

// The text at `column`, or right after what the line holds already when that reaches further:
// a long quantity pushes the line on rather than breaking it.
void atOrAfter(TextWriter& w, int column, const QString& text)
{
    w.at(qMax(column, w.column()), text);
}

void rule(TextWriter& w)
{
    w.fill(kRuleWidth).endLine();
}

void heading(TextWriter& w)
{
    w.text(QStringLiteral("|ITEM NAME")).at(23, QStringLiteral("QTY")).at(27, QStringLiteral("|"));
    w.text(QStringLiteral("ITEM NAME")).at(50, QStringLiteral("QTY")).at(54, QStringLiteral("|"));
    w.text(QStringLiteral("ITEM NAME")).at(77, QStringLiteral("QTY")).at(80, QStringLiteral("|"));
    w.endLine();
}

void ruledHeading(TextWriter& w)
{
    rule(w);
    heading(w);
    rule(w);
}

void summaryLine(TextWriter& w, const SummaryLine& line)
{
    w.text(QStringLiteral("|"));
    for (size_t column = 0; column < 3; ++column) {
        const QString& quantity = line.quantities[column];
        const int quantityStart = kQuantityEnds[column] - int(quantity.size());
        // The name gives way to its quantity: at least one blank stands between them, so a
        // name never runs into the figure after it.
        const int room = qBound(0, quantityStart - w.column() - 1, kNameWidth);
        w.text(line.names[column].left(room));
        atOrAfter(w, quantityStart, quantity);
        atOrAfter(w, kRulesAfter[column], QStringLiteral("|"));
    }
    w.endLine();
}

} // namespace

std::vector<SummaryLine> readSummaryLines(Database& db, const QString& workstationKey)
{
    const BoundQuery lines = summaryLines(workstationKey);
    QSqlQuery query = db.exec(lines.sql, lines.params);
    std::vector<SummaryLine> read;
    while (query.next()) {
        SummaryLine line;
        for (int column = 0; column < 3; ++column) {
            line.names[size_t(column)] = cellText(db.read(query, 2 * column));
            line.quantities[size_t(column)] = cellText(db.read(query, 2 * column + 1));
        }
        read.push_back(line);
    }
    return read;
}

void writeSummaryPrintout(TextWriter& w, const std::vector<SummaryLine>& lines,
                          const SummaryPrintSettings& settings)
{
    printing::reverseFeed(w, settings.reverseFeedLines);
    if (settings.reverseFeedLines > 0)
        w.endLine();
    int page = 1;
    int left = settings.reverseFeedLines > 3 ? settings.reverseFeedLines + 49 : 52;
    w.control(EscP::DoubleWidth).at(26, QStringLiteral("STOCK SUMMARY"));
    w.control(EscP::CondensedOff).endLine();
    if (settings.boldFonts)
        w.control(EscP::bold(true)).endLine();
    else
        w.control(EscP::lineSpacing(10)).endLine();
    ruledHeading(w);
    for (size_t i = 0; i < lines.size(); ++i) {
        summaryLine(w, lines[i]);
        // A full page goes on to the next only when a line is still to come.
        if (--left > 0 || i + 1 == lines.size())
            continue;
        ++page;
        left = 65;
        rule(w);
        w.at(60, QStringLiteral("Continued.....")).endLine();
        for (int k = 0; k < 5; ++k)
            w.endLine();
        w.at(60, QStringLiteral("Page No: ") + QString::number(page)).endLine();
        ruledHeading(w);
    }
    rule(w);
    for (int k = 0; k < left; ++k)
        w.endLine();
}

} // namespace vz::stock
