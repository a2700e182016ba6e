#pragma once

#include <QColor>

namespace vz::forms {

// Whether text drawn in `text` on `back` would be lost in it: the same colour, or one so near
// that no channel differs by more than a shade.
bool coloursCollide(const QColor& text, const QColor& back);

// A background that text in `text` stands out on: white behind a dark colour, black behind a
// light one.
QColor readableBackFor(const QColor& text);

} // namespace vz::forms
