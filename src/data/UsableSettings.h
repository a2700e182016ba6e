#pragma once

#include "data/Value.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace vz {

// The settings rows that the options reader takes as numbers, and the values it can use there:
// rows read as "is it this number" take any number, none (Null) or a missing row; rows read as a
// size or a count take a whole number from -32768 to 32767, and the print style one from 0 to
// 255. Every other row is taken as text, whatever it holds.
bool isUsableSetting(int nbr, const Value& value);

// The value the reader takes for row `nbr` (column Vallu0): the stored one where it can use it,
// otherwise the row's default of a new database.
Value usableSetting(int nbr, const Value& value);

// Whether the start asks for the login password, by what row 4 holds: not when it holds 0 or
// nothing (an empty text); any other text, one that is no number among them, and a row that is
// missing or Null keep it asked: a damaged setting never opens the program without it. The
// Security menu's ticks show the same.
bool loginPasswordAsked(const Value& row4);

// The value row `nbr` (column Vallu0) holds in a new database.
Value settingDefault(int nbr);

// A settings row and the value stored in it.
using StoredSetting = QPair<int, Value>;

// The rows as a message names them, each once, in the order given: `row 35 ("12 pt"), row 10
// (no value)`.
QString settingsNamed(const QList<StoredSetting>& rows);

// Numbers stored more than once, by how many times, as a message names them: `row 48 (stored 2
// times)`.
QString repeatsNamed(const QMap<int, int>& repeated);

} // namespace vz
