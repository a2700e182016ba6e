#pragma once

#include "data/Value.h"

#include <QColor>
#include <vector>

namespace vz {

class Database;
struct RunGlobals;

// The sixteen window colours of the settings table: rows 11 and 18..32, each the decimal text of
// a colour number 0x00BBGGRR (red in the low byte) in Vallu0.
struct ColourSetting {
    int nbr;
    int defaultColour;
};
const std::vector<ColourSetting>& colourSettings();

// The colour a settings value holds; `fallback` when it holds no number.
int colourOr(const Value& value, int fallback);
// The default of a colour row; -1 for a row that holds no colour.
int defaultColour(int nbr);

// The run's copy of a colour row (the window openings set it; the Color menu changes it).
int& colourGlobal(RunGlobals& globals, int nbr);

// Keeps a chosen colour: the global takes it, then the row. A failed write is ignored (the
// window's next opening then reads the old value).
void storeColour(Database& db, RunGlobals& globals, int nbr, int colour);

QColor toQColor(int colour);
int fromQColor(const QColor& colour);

// A window whose colours the Color menu can change while it is open: it repaints the controls
// that colour row `nbr` governs in `colour`, and leaves every other control alone.
class ColourTarget {
public:
    virtual ~ColourTarget() = default;
    virtual void recolour(int nbr, int colour) = 0;
};

} // namespace vz
