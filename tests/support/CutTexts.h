#pragma once

#include "report/RenderedReport.h"

#include <QStringList>

namespace vz::test {

// The captions of a laid-out report (its labels, and every box that grows with its text) that
// do not fit their boxes as the painter draws them, one line each: "page 2, Label2 "..." needs
// 24100 twips, its box has 19440 x 250". Value boxes may cut a name at their edge and are left
// out, but for the controls named in `whole` (a label's caption: the item and its price).
QStringList cutTexts(const RenderedReport& report, const QStringList& whole = {});

} // namespace vz::test
