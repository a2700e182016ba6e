#pragma once

#include <QObject>
#include <QString>

namespace vz::forms {

// The control gets the name the window's code and tests know it by.
template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
template <typename W> W* named(W* widget, const char* name)
{
    return named(widget, QString::fromLatin1(name));
}

// A control array element's name: "Label4(1)", "SBG1(12)" (status panels are numbered from 1).
inline QString indexed(const QString& array, int index)
{
    return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The page of tab `index` (from 0) of a tab strip, as the parent of the controls on that tab.
inline QString tabPage(const QString& tabs, int index)
{
    return tabs + QStringLiteral(" page ") + QString::number(index);
}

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

} // namespace vz::forms
