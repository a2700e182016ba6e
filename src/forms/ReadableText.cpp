#include "forms/ReadableText.h"

#include <cstdlib>

namespace vz::forms {

namespace {

// The largest difference of a channel (0..255) that still reads as the same colour.
constexpr int kShade = 40;

} // namespace

bool coloursCollide(const QColor& text, const QColor& back)
{
    const QColor a = text.toRgb();
    const QColor b = back.toRgb();
    return std::abs(a.red() - b.red()) <= kShade && std::abs(a.green() - b.green()) <= kShade &&
           std::abs(a.blue() - b.blue()) <= kShade;
}

QColor readableBackFor(const QColor& text)
{
    // Relative luminance by the usual weights: a dark text goes on white.
    const QColor c = text.toRgb();
    const double luminance = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    return luminance < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace vz::forms
