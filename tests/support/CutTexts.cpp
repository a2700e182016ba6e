/*
 * Measures each caption of a laid-out report with the painter's own font and flags, and lists
 * those whose ink leaves the control's box.
 */
#include "support/CutTexts.h"

#include "report/ReportPainter.h"

#include <QFontMetricsF>

namespace vz::test {

QStringList cutTexts(const RenderedReport& report, const QStringList& whole)
{
    QStringList found;
    for (int page = 0; page < report.pageCount(); ++page) {
        for (const RenderedItem& item : report.page(page).items) {
            if (!item.visible || item.text.trimmed().isEmpty() ||
                !(item.kind == ControlKind::Label || item.grows || whole.contains(item.control)))
                continue;
            // Growing boxes are measured from the top, so text too tall for one runs out below its
            // bottom edge.
            const int flags = item.grows ? int(item.alignment | Qt::AlignTop)
                                         : ReportPainter::textFlags(item.alignment);
            const QRectF box(item.rect);
            const QRectF ink =
                QFontMetricsF(ReportPainter::fontOf(item.font)).boundingRect(box, flags, item.text);
            // Position counts as well as size: ink narrower than its box is still listed when it
            // crosses an edge. Sizes are rounded up, so 100.2 in a box of 100 reads as 101.
            if (!box.contains(ink))
                found << QStringLiteral("page %1, %2 \"%3\" needs %4 x %5 twips, its box has %6 x "
                                        "%7")
                             .arg(page + 1)
                             .arg(item.control, item.text)
                             .arg(qCeil(ink.width()))
                             .arg(qCeil(ink.height()))
                             .arg(item.rect.width())
                             .arg(item.rect.height());
        }
    }
    return found;
}

} // namespace vz::test
