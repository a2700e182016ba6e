#pragma once

namespace vz::forms {

// The character codes that the windows' key-press handlers receive for these keys.
constexpr int kEnter = 13;
constexpr int kEscape = 27;

} // namespace vz::forms
