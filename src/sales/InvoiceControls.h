#pragma once

#include <QString>

#include <optional>

namespace vz::sales {

// The cells of a visible row, left to right, by their control array names.
enum class Cell { Code, Name, Batch, Price, Qty, Plus, Bonus, STax, Disc, Net };

inline QString cellArrayName(Cell cell)
{
    switch (cell) {
    case Cell::Code: return QStringLiteral("Text1");
    case Cell::Name: return QStringLiteral("Text2");
    case Cell::Batch: return QStringLiteral("Txt13");
    case Cell::Price: return QStringLiteral("Text5");
    case Cell::Qty: return QStringLiteral("Text3");
    case Cell::Plus: return QStringLiteral("Label22");
    case Cell::Bonus: return QStringLiteral("Text4");
    case Cell::STax: return QStringLiteral("Text12");
    case Cell::Disc: return QStringLiteral("Text7");
    case Cell::Net: return QStringLiteral("Text6");
    }
    return {};
}

// "Text1(3)": the code cell of visible row 3.
inline QString cellName(Cell cell, int visibleRow)
{
    return cellArrayName(cell) + QLatin1Char('(') + QString::number(visibleRow) + QLatin1Char(')');
}

// A control array element's name: "Label4(1)", "SBG1(12)" (status panels are numbered from 1).
inline QString indexed(const QString& array, int index)
{
    return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

inline QString sbg1(int panel) { return indexed(QStringLiteral("SBG1"), panel); }
inline QString sbm1(int panel) { return indexed(QStringLiteral("SBM1"), panel); }
inline QString sbExp(int panel) { return indexed(QStringLiteral("SBExp"), panel); }

// A control name split into its array name and index; the index is -1 for a plain control.
struct ControlName {
    QString array;
    int index = -1;

    static ControlName parse(const QString& name)
    {
        const int open = name.indexOf(QLatin1Char('('));
        if (open < 0 || !name.endsWith(QLatin1Char(')')))
            return {name, -1};
        bool ok = false;
        const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
        return ok ? ControlName{name.left(open), index} : ControlName{name, -1};
    }
};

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
