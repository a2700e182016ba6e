#pragma once

#include <QString>

#include <optional>

namespace vz {

class UiPrompt;

// The leading number of a text, as the windows read numbers typed in boxes: blanks are passed
// over, then an optional sign, digits with at most one decimal point, and an optional exponent;
// reading stops at the first other character. A text that does not begin with a number reads
// as 0 ("12abc" -> 12, "abc" -> 0, " 1 5" -> 15).
double Val(const QString& text);

// The whole number a text begins with (Val, its fraction cut off) when it fits in 32 bits;
// nothing when it does not ("3001234567", "1e300"). A text that begins with no number reads as 0.
std::optional<qint32> WholeInt32(const QString& text);

// The whole number a text begins with as a 32-bit number; a number beyond 32 bits reads as 0,
// as a text that begins with none. Only for numbers that are shown or looked up: a box whose
// number becomes a key, code, quantity or count reads it with boxWholeNumber.
qint32 ValInt32(const QString& text);

// The code a list entry begins with ("12345      AHMED" -> 12345): its whole leading number,
// blanks before it passed over, however many digits it has. A list entry is read by this, never
// by its first few characters, which would cut a longer code into another one. Nothing when the
// entry begins with no whole number, or with one beyond 32 bits.
std::optional<qint32> listEntryCode(const QString& entry);
// The name a list entry gives after its code ("12345      AHMED" -> "AHMED"), trimmed.
QString listEntryName(const QString& entry);

// What a box says when its number does not fit: "<caption> must be a whole number no larger
// than 2147483647" (or no smaller than -2147483648 for a negative one).
QString wholeNumberRefusal(const QString& caption, const QString& text);

// The whole number typed in a box whose number becomes a key, code, quantity or count. When it
// does not fit in 32 bits the box is refused: wholeNumberRefusal is shown (title "Number ?",
// error icon) and nothing is given, so that the caller writes nothing.
std::optional<qint32> boxWholeNumber(UiPrompt& prompt, const QString& caption, const QString& text);

} // namespace vz
