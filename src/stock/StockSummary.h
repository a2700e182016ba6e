#pragma once

#include "data/BoundQuery.h"

#include <QString>

#include <optional>

namespace vz {
class Database;
}

namespace vz::stock {

// How n items stand in the three columns of the stock summary: the first column holds
// `perColumn` + `remainder` lines, the second and third `perColumn` each. Under three items
// `perColumn` is 0 and every item stands in the first column.
struct SummaryShape {
    int perColumn = 0;
    int remainder = 0;
    int lines() const { return perColumn + remainder; }
    bool operator==(const SummaryShape&) const = default;
};
SummaryShape summaryShape(int items);

// Which items the summary lists: every item or only those in stock (stock plus bonus not 0;
// negative quantities stay), of every company or of one.
struct SummaryChoice {
    bool presentStock = false;
    std::optional<qint32> company;
};

// Builds the workstation's stock summary in `Summary`: the items in name order run down the
// first column, then the second, then the third, one line a row, names in upper case. The
// workstation's earlier rows go in the same transaction; other workstations' rows stay. Throws
// DbError, with the earlier rows kept.
SummaryShape BuildSummary(Database& db, const QString& workstationKey, const SummaryChoice& choice);

// The workstation's lines in the order they were built: Part1, N1, Part2, N2, Part3, N3, the
// cells a short column leaves empty Null.
BoundQuery summaryLines(const QString& workstationKey);

// Empties the workstation's stock summary.
void clearSummary(Database& db, const QString& workstationKey);

} // namespace vz::stock
