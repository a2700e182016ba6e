#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace vz {

// Rows as the engine reads them: column names in result order and one list of values per row.
struct ReportRows {
    QStringList columns;
    QList<QVariantList> rows;

    // Index of a column by name, without regard to case; -1 when there is none.
    int column(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// The data of one report: flat rows, or parent rows (one group each) with their child rows at
// the parent's index.
struct ReportData {
    ReportRows parent;
    std::vector<ReportRows> children;

    // Parent-child data is shown with a group header and footer per parent row.
    bool grouped = false;
};

} // namespace vz
