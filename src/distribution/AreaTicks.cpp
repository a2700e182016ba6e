/*
 * Turns the ticked rows of the area list into area codes and one text of their names. tickedAreas
 * chains the two steps: the ticked items are collected from the screen first, then read for codes
 * and joined.
 */
#include "distribution/AreaTicks.h"

#include "distribution/DistributionPanel.h"
#include "forms/ScreenState.h"

namespace vz::distribution {

namespace {

const QString kAreaList = QStringLiteral("List1");

} // namespace

DebtorAreas areaChoiceOf(const QStringList& tickedItems)
{
    DebtorAreas areas;
    // An item whose first four characters give no number adds the code 0 instead of being skipped.
    for (const QString& item : tickedItems)
        areas.codes << DistributionPanel::leadingNumber(item.left(4)).value_or(0);
    areas.names = tickedItems.join(QStringLiteral(",  "));
    return areas;
}

QStringList tickedAreaItems(const forms::ScreenState& screen)
{
    QStringList ticked;
    const QStringList items = screen.control(kAreaList).entries.value_or(QStringList());
    for (qsizetype k = 0; k < items.size(); ++k) {
        // A row without a control counts as not ticked.
        const QString row = QStringLiteral("%1(%2)").arg(kAreaList).arg(k);
        if (screen.contains(row) && screen.text(row) == QLatin1String("1"))
            ticked << items[k];
    }
    return ticked;
}

DebtorAreas tickedAreas(const forms::ScreenState& screen)
{
    return areaChoiceOf(tickedAreaItems(screen));
}

} // namespace vz::distribution
