#pragma once

#include "data/Value.h"
#include "report/Formatter.h"

#include <QString>

namespace vz::sales {

// A figure as the sale windows show it: "0.00", no thousands separator.
using Formatter::money;
// A figure rounded to a whole number, as the quantity boxes show it ("12").
QString wholeText(double value);
// A customer's balance as the sale window shows it: to the paisa, as the ledger keeps it, and
// never "-0.00".
QString balanceText(double value);
// A stored value as a box shows it: its text, or nothing for an empty or null value.
QString shownText(const Value& value);
// The title of the box that comes up when a save of the invoice window lasts (saveOnWorker).
inline QString saveWaitTitle()
{
    return QStringLiteral("Sale Invoice");
}

} // namespace vz::sales
