#pragma once

#include "distribution/DebtorLists.h"

#include <QStringList>

namespace vz::forms {
class ScreenState;
}

namespace vz::distribution {

// The area choice of ticked area items ("code   NAME"): each code is the whole number in the
// item's first four characters; the names are the items' texts joined by ",  ".
DebtorAreas areaChoiceOf(const QStringList& tickedItems);

// The items of the area list `List1` that are ticked, in list order. A tick is kept as the
// text "1" of the list's row control "List1(k)", k counting the list's entries from 0.
QStringList tickedAreaItems(const forms::ScreenState& screen);
DebtorAreas tickedAreas(const forms::ScreenState& screen);

} // namespace vz::distribution
