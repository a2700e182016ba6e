#pragma once

#include <QString>

// Keystroke filters of the entry boxes: each takes the character code of a typed key and returns
// the code to keep, or 0 to swallow the key.
namespace vz {

int DigitsOnly(int key);
int DecimalKey(int key);
int SignedDecimalKey(int key);
int DateKey(int key);
int QtyKey(int key);
int LettersOnly(int key);
// Returns the kept code as decimal text, as the callers expect it.
QString SafeTextKey(int key);

} // namespace vz
