#pragma once

#include "data/InfoStore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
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

// The boxes of the frames "Invoice No" and "Area" that the range reports read.
namespace RangeBoxes {
// The invoice number typed into `Text12` or `Text13` (its leading number, 0 for none).
qint32 invoice(const DistributionPanel& panel, const QString& box);
// The area code typed into `Text14` (0 when it holds no number); none when it is blank.
std::optional<qint32> area(const DistributionPanel& panel);
// An empty invoice box takes the focus, and an area code that no area has is said to be unknown
// (DistributionPanel::knownCode); true when both invoice boxes hold something and the area is
// known.
bool typed(DistributionPanel& panel);
// The name of the area with that code ("" when there is none).
QString areaName(Database& db, qint32 area);
// The header labels of the range reports: the area's name, the range and today.
QList<std::pair<QString, QString>> reportCaptions(Database& db, qint32 first, qint32 last,
                                                  std::optional<qint32> area, const QDate& today);
} // namespace RangeBoxes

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
