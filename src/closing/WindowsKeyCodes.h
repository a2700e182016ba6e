#pragma once

#include <Qt>

namespace vz::closing {

// The key code that Windows gives a key (its virtual-key code: Enter 13, the arrows 37 to 40, F1
// 112, "A" 65, the keypad's digits 96 to 105), as the key checks show it; 0 for a key it has none
// for. The code names the key, not the character: Shift+1 ("!") is 49, as 1 is.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace vz::closing
