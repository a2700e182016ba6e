/*
 * Recomputes a report's totals from the figures visible on its pages. One walk through the pages
 * and bands, in order, feeds two running sums per column: one that starts again after each group's
 * footer and one for the whole report. Group totals are compared as they are met, whole-report
 * totals after the walk, so the result depends on bands standing in print order.
 */
#include "support/ColumnSumsCheck.h"

#include "report/Formatter.h"
#include "report/RenderedReport.h"

#include <QHash>

#include <optional>

namespace vz::test {

namespace {

// The number a shown figure reads as: thousands separators left out, a percent as its hundredth.
std::optional<double> shownNumber(const QString& text)
{
    QString plain = text.trimmed();
    if (plain.isEmpty())
        return 0.0; // a Null the function leaves out
    // "1,250.50" reads as 1250.5 and "12%" as 0.12, while a text such as "n/a" gives no value.
    plain.remove(QLatin1Char(','));
    double scale = 1;
    if (plain.endsWith(QLatin1Char('%'))) {
        plain.chop(1);
        scale = 100;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value / scale;
}

} // namespace

QStringList totalsApartFromTheirRows(const RenderedReport& report)
{
    QStringList findings;
    if (report.columnSums.empty())
        return findings;
    // Keys are lower case, so control names match whatever their case. The pointers lead into
    // report.columnSums, which stays unchanged throughout.
    QHash<QString, const ColumnSum*> sums;
    QHash<QString, double> groupSums;
    QHash<QString, double> wholeSums;
    for (const ColumnSum& sum : report.columnSums) {
        sums.insert(sum.function.toLower(), &sum);
        groupSums.insert(sum.shownBy.toLower(), 0);
        wholeSums.insert(sum.shownBy.toLower(), 0);
    }
    const auto compare = [&](const ColumnSum& sum, const QString& shown, double rows) {
        // Both sides are compared as text, so digits beyond the function's format do not count.
        const QString expected = Formatter::formatNumber(rows, sum.format);
        if (shown != expected)
            findings << QStringLiteral("%1: %2 shows %3 where its rows (%4) add up to %5")
                            .arg(report.name, sum.function, shown, sum.shownBy, expected);
    };
    // The report's totals are compared once its last row is known.
    QList<std::pair<const ColumnSum*, QString>> wholeTotals;
    for (const RenderedPage& page : report.pages()) {
        for (const PlacedBand& band : page.bands) {
            const bool detail = band.name == report.detailBand;
            bool groupEnds = false;
            for (int i = band.first; i < band.first + band.count; ++i) {
                const RenderedItem& item = page.items[size_t(i)];
                if (!item.visible)
                    continue;
                const QString control = item.control.toLower();
                // Outside the detail band the same control adds nothing to the sums.
                if (detail && groupSums.contains(control)) {
                    const std::optional<double> value = shownNumber(item.text);
                    if (!value) {
                        findings << QStringLiteral("%1: %2 shows \"%3\", no figure")
                                        .arg(report.name, item.control, item.text);
                        continue;
                    }
                    // Rows of 10 and 20, a footer, then a row of 5 leave 5 here and 35 in
                    // wholeSums.
                    groupSums[control] += *value;
                    wholeSums[control] += *value;
                } else if (const ColumnSum* sum = sums.value(control)) {
                    if (sum->perGroup) {
                        compare(*sum, item.text, groupSums.value(sum->shownBy.toLower()));
                        // Only noted here: a footer may hold several totals, and clearing the sums
                        // at the first would leave the next compared with 0.
                        groupEnds = true;
                    } else {
                        wholeTotals.append({sum, item.text});
                    }
                }
            }
            // A group's footer closes its rows.
            if (groupEnds)
                for (double& rows : groupSums)
                    rows = 0;
        }
    }
    for (const auto& [sum, shown] : wholeTotals)
        compare(*sum, shown, wholeSums.value(sum->shownBy.toLower()));
    return findings;
}

} // namespace vz::test
