#pragma once

// Small pieces the cash book, bank and expense windows share.

#include "platform/FlexGrid.h"
#include "platform/UiPrompt.h"

#include <QDate>
#include <QLocale>

namespace vz::accounts {

// A date in one of the windows' formats, with English month names whatever the locale.
inline QString dateText(const QDate& date, const QString& format)
{
    return QLocale::c().toString(date, format);
}

// Rewrites the ISO dates that FillGrid put into a column in the given format.
inline void showGridDates(FlexGrid& grid, int column, const QString& format)
{
    for (int row = 1; row < grid.rows(); ++row) {
        const QDate date = QDate::fromString(grid.text(row, column).left(10), Qt::ISODate);
        if (date.isValid())
            grid.setText(row, column, dateText(date, format));
    }
}

// Writes are refused while the archived data of a closed period is open.
inline bool refusedForClosedData(UiPrompt& prompt, bool closingDataOpen)
{
    if (closingDataOpen)
        prompt.message(PromptIcon::Critical, QStringLiteral("Sorry"),
                       QStringLiteral("Not valid for closed data"));
    return closingDataOpen;
}

} // namespace vz::accounts
