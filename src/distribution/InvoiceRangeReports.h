#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vz {
class Database;
class TextWriter;
} // namespace vz

namespace vz::distribution {

class DistributionPanel;

// One item line of the stock invoice summary: the item's sums over the range's invoices.
struct InvoiceSummaryItem {
    QString code;
    QString name;
    double tradePrice = 0;
    double quantity = 0;
    double bonus = 0;
    double gross = 0; // (trade price + sales tax) x quantity
    double net = 0;
};

// A company of the range with the item lines printed under it.
struct InvoiceSummaryCompany {
    QString code;
    QString name;
    std::vector<InvoiceSummaryItem> items;
};

// What the stock invoice summary prints, read before the port is opened.
struct InvoiceSummary {
    QString business;
    QString address;
    QString phone;
    qint32 first = 0;
    qint32 last = 0;
    QDate today;
    QString area;
    std::vector<InvoiceSummaryCompany> companies;
};

// The summary of the invoices first to last: `company` with its items (of the area's invoices,
// when one is given), or no company at all when it has no lines in the range. Throws DbError.
InvoiceSummary readInvoiceSummary(Database& db, qint32 first, qint32 last,
                                  std::optional<qint32> area, qint32 company, const QDate& today);

// The summary as text lines for the dot-matrix printer.
void writeInvoiceSummary(TextWriter& writer, const InvoiceSummary& summary);

// `Command14` "Print Report": the stock invoice summary on the dot-matrix port.
void printInvoiceSummary(DistributionPanel& panel);

// `Command13` "Continuos Invoice": every invoice of the range with its lines.
void showContinuousInvoices(DistributionPanel& panel);

} // namespace vz::distribution
