#pragma once

#include "printing/TextPage.h"

#include <QString>

namespace vz::printing {

// "Blanks in front to width w": the text right-aligned in a field of w characters.
inline QString padded(const QString& text, int width)
{
    return QString(qMax(0, width - int(text.size())), QLatin1Char(' ')) + text;
}

// "Followed by c to width w": the text and fill characters up to w.
inline QString filled(const QString& text, int width, char fill = ' ')
{
    return text + QString(qMax(0, width - int(text.size())), QLatin1Char(fill));
}

// One line of a page: the text from the left edge, then the end of the line.
inline void pageLine(TextPage& page, const QString& text = QString())
{
    if (!text.isEmpty())
        page.write(1, text);
    page.endLine();
}

} // namespace vz::printing
