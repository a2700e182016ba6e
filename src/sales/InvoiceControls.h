#pragma once

#include "forms/ControlNames.h"
#include "forms/ScreenState.h"

#include <QString>

#include <optional>

namespace vz::sales {

// The screen state and control names are shared with the other document windows.
using forms::ControlAspect;
using forms::ControlName;
using forms::indexed;
using forms::ScreenObserver;
using forms::ScreenState;
namespace VbColour = forms::VbColour;

// The cells of a visible row, left to right, by their control array names.
enum class Cell { Code, Name, Batch, Price, Qty, Plus, Bonus, STax, Disc, Net };

// The cells of a visible row that hold text and can take the focus, left to right.
inline constexpr Cell kRowTextCells[] = {Cell::Code,  Cell::Name, Cell::Batch,
                                         Cell::Price, Cell::Qty,  Cell::Bonus,
                                         Cell::STax,  Cell::Disc, Cell::Net};

inline QString cellArrayName(Cell cell)
{
    switch (cell) {
    case Cell::Code:
        return QStringLiteral("Text1");
    case Cell::Name:
        return QStringLiteral("Text2");
    case Cell::Batch:
        return QStringLiteral("Txt13");
    case Cell::Price:
        return QStringLiteral("Text5");
    case Cell::Qty:
        return QStringLiteral("Text3");
    case Cell::Plus:
        return QStringLiteral("Label22");
    case Cell::Bonus:
        return QStringLiteral("Text4");
    case Cell::STax:
        return QStringLiteral("Text12");
    case Cell::Disc:
        return QStringLiteral("Text7");
    case Cell::Net:
        return QStringLiteral("Text6");
    }
    return {};
}

// "Text1(3)": the code cell of visible row 3.
inline QString cellName(Cell cell, int visibleRow)
{
    return cellArrayName(cell) + QLatin1Char('(') + QString::number(visibleRow) + QLatin1Char(')');
}

inline QString sbg1(int panel)
{
    return indexed(QStringLiteral("SBG1"), panel);
}
inline QString sbm1(int panel)
{
    return indexed(QStringLiteral("SBM1"), panel);
}
inline QString sbExp(int panel)
{
    return indexed(QStringLiteral("SBExp"), panel);
}

// The cell kind of a row array name, if it is one.
inline std::optional<Cell> cellOfArray(const QString& array)
{
    for (Cell c : {Cell::Code, Cell::Name, Cell::Batch, Cell::Price, Cell::Qty, Cell::Plus,
                   Cell::Bonus, Cell::STax, Cell::Disc, Cell::Net}) {
        if (cellArrayName(c) == array)
            return c;
    }
    return std::nullopt;
}

} // namespace vz::sales
