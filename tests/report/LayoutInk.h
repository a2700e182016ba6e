#pragma once

#include "report/Formatter.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"

#include <QDate>
#include <QFontMetricsF>
#include <QRectF>

// Measures texts of layout controls as the report painter draws them: in the control's font,
// sized in twips, placed in its box with the painter's text flags.
namespace vz::test {

// The date with the longest texts: the last day of September (the longest month name), and in
// 2026 a Wednesday (the longest day name).
inline QDate longestDate()
{
    return QDate(2026, 9, 30);
}

// A caption as printed, with the longest texts its codes can take: the longest date and page
// numbers of three digits.
inline QString printedCaption(const QString& caption)
{
    QString text = caption;
    text.replace("%D", Formatter::longDate(longestDate()));
    text.replace("%d", Formatter::shortDate(longestDate()));
    text.replace("%p", "999");
    text.replace("%P", "999");
    return text;
}

// Where a control's text lands: placed in its box as the painter places it. A text wider than
// the box reaches past it (the painter cuts it there).
inline QRectF inkOf(const ReportControl& control, const QString& text)
{
    return QFontMetricsF(ReportPainter::fontOf(control.font))
        .boundingRect(QRectF(control.rect), ReportPainter::textFlags(control.alignment), text);
}

// The width of one character ("0") in a control's font, in twips.
inline double characterWidth(const ReportControl& control)
{
    return QFontMetricsF(ReportPainter::fontOf(control.font)).horizontalAdvance(QLatin1Char('0'));
}

} // namespace vz::test
