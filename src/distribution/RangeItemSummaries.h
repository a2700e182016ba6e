#pragma once

#include "data/InfoStore.h"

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

// One item's sums over the invoice lines of a range.
struct RangeItem {
    QString code;
    QString name;
    double sold = 0;          // QS
    double bonus = 0;         // BS
    double returned = 0;      // QR
    double bonusReturned = 0; // BR
    double netQuantity = 0;   // NS
    double netBonus = 0;      // BNS
    double gross = 0;         // amount before discount
    double average = 0;       // AVR: net amount per net unit
    double net = 0;           // NetS
};

// The two text printouts of the range: the posting sheet and the short sale summary.
enum class RangeSummaryKind { Posting, SaleSummary };

// What a range printout prints, read before the port is opened.
struct RangeSummary {
    BusinessLines business;
    qint32 first = 0;
    qint32 last = 0;
    QString territory;
    std::vector<RangeItem> items;
};

// The items of the invoices first to last (return invoices too when the range holds negative
// numbers) whose net quantity is above 0, by name; of the customers now in `customerArea` when
// one is given. Throws DbError.
std::vector<RangeItem> readRangeItems(Database& db, qint32 first, qint32 last,
                                      std::optional<qint32> customerArea);

// The printout as text lines for the dot-matrix printer.
void writeRangeSummary(TextWriter& writer, RangeSummaryKind kind, const RangeSummary& summary);

// `Command15` "Show Report": the posting of the range, as text or on `Posting`.
void showRangePosting(DistributionPanel& panel);
// `Command32` "Sale Summary": the short summary of the range, as text or on `rptSSum`.
void showRangeSaleSummary(DistributionPanel& panel);

} // namespace vz::distribution
