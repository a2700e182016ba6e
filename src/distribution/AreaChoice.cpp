/*
 * Turns the ticks in a list of areas into codes and names, and the codes into an SQL condition
 * with bound values. Codes and names are filled together, so an index means the same area in both.
 * Ticking all works on the same list through the panel's screen state.
 */
#include "distribution/AreaChoice.h"

#include "distribution/DistributionPanel.h"
#include "forms/ScreenState.h"

namespace vz::distribution {

namespace {

const QString kAreaChoiceList = QStringLiteral("List1");
const QString kAreaChoiceAll = QStringLiteral("Check4");

} // namespace

BoundQuery AreaChoice::condition(const QString& column) const
{
    QStringList marks;
    QList<Value> params;
    for (const qint32 code : codes) {
        marks << QStringLiteral("?");
        params << Value(code);
    }
    // Codes 3 and 7 for column Terr give "Terr IN (?, ?)" with 3 and 7 bound in that order. The
    // column name goes into the text itself, so it has to come from code.
    return {QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", "))), params};
}

AreaChoice readAreaChoice(const forms::ScreenState& screen)
{
    AreaChoice choice;
    const QStringList entries = screen.control(kAreaChoiceList).entries.value_or(QStringList());
    for (int row = 0; row < entries.size(); ++row) {
        if (!screen.isTicked(kAreaChoiceList, row))
            continue;
        const std::optional<qint32> code = DistributionPanel::leadingNumber(entries.at(row));
        if (!code)
            continue; // an entry without a code names no area
        choice.codes << *code;
        choice.names << entries.at(row);
    }
    return choice;
}

void selectAllAreas(DistributionPanel& panel)
{
    forms::ScreenState& screen = panel.screen();
    const bool all = screen.text(kAreaChoiceAll) == QLatin1String("1");
    const qsizetype count = screen.control(kAreaChoiceList).entries.value_or(QStringList()).size();
    // An empty list has no current row, which -1 stands for.
    screen.setRow(kAreaChoiceList, count > 0 ? 0 : -1);
    for (int row = 0; row < count; ++row)
        screen.setTicked(kAreaChoiceList, row, all);
}

} // namespace vz::distribution
