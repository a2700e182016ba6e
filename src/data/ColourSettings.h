#pragma once

#include "data/Value.h"

#include <QColor>
#include <QHash>
#include <initializer_list>
#include <vector>

namespace vz {

class Database;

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

// The run's copies of the colour rows, shared by every window that shows them: a window's
// opening reads its own rows, the Color menu changes one. A row no window has read yet holds its
// default.
class WindowColours {
public:
    int of(int nbr) const { return m_colours.value(nbr, defaultColour(nbr)); }
    void set(int nbr, int colour) { m_colours.insert(nbr, colour); }
    // Reads the rows a window shows; a row missing from the table, or a table that cannot be
    // read, keeps the colour the run has.
    void load(Database& db, std::initializer_list<int> rows);

private:
    QHash<int, int> m_colours;
};

// Keeps a chosen colour: the run's copy takes it, then the row. A failed write is ignored (the
// window's next opening then reads the old value).
void storeColour(Database& db, WindowColours& colours, int nbr, int colour);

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
