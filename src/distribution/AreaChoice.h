#pragma once

#include "data/BoundQuery.h"

#include <QList>
#include <QStringList>

namespace vz::forms {
class ScreenState;
}

namespace vz::distribution {

class DistributionPanel;

// The areas ticked in the area list `List1` of "Area Wise Recovery", in list order.
struct AreaChoice {
    QList<qint32> codes;
    QStringList names; // the ticked entries as the list shows them

    bool isEmpty() const { return codes.isEmpty(); }
    int count() const { return int(codes.size()); }
    // The ticked entries joined by a comma and two blanks, as the printouts head them.
    QString namesLine() const { return names.join(QStringLiteral(",  ")); }
    // "`column` is one of the ticked areas", with the codes as bound values.
    BoundQuery condition(const QString& column) const;
};

// Reads the ticked entries of `List1`; an entry's code is its whole leading number.
AreaChoice readAreaChoice(const forms::ScreenState& screen);

// `Check4` "Select All": the first area becomes the current one, and every area is ticked when the
// box is ticked, unticked when it is not.
void selectAllAreas(DistributionPanel& panel);

} // namespace vz::distribution
