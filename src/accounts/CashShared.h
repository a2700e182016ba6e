#pragma once

// Small pieces the cash book, bank and expense windows share.

#include "forms/ControlNames.h"
#include "forms/ScreenState.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/UiPrompt.h"

#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <initializer_list>

namespace vz::accounts {

// A date in one of the windows' formats, with English month names whatever the locale.
inline QString dateText(const QDate& date, const QString& format)
{
    return QLocale::c().toString(date, format);
}

// Rewrites the ISO dates that FillGrid put into a column in the given format.
inline void showGridDates(FlexGrid& grid, int column, const QString& format)
{
    grid.setTexts(1, column, grid.rows() - 1, 1, [&grid, &format](int row, int col) {
        QString text = grid.text(row, col);
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? dateText(date, format) : text;
    });
}

// A date picker's day as the screen state keeps it, as ISO text.
inline QDate pickedDate(const forms::ScreenState& screen, const QString& picker)
{
    return QDate::fromString(screen.text(picker), Qt::ISODate);
}
inline void setPickedDate(forms::ScreenState& screen, const QString& picker, const QDate& day)
{
    screen.setText(picker, day.toString(Qt::ISODate));
}

// The grid's column widths from the first column on, in twips.
inline void setColumnWidths(FlexGrid& grid, std::initializer_list<int> twips)
{
    int column = 0;
    for (const int width : twips) {
        if (column < grid.cols())
            grid.setColWidth(column, twipsToPixels(width));
        ++column;
    }
}

using forms::named;

// A date picker with a calendar and its display format.
inline QDateEdit* datePicker(QWidget* parent, const char* name, const char* format)
{
    auto* picker = named(new QDateEdit(parent), name);
    picker->setDisplayFormat(QLatin1String(format));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace vz::accounts
