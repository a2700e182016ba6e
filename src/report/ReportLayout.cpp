/*
 * Page measures in twips, and the lookups by which bands and controls are found and changed. The
 * lookups walk the bands in printing order and a band's controls in their own order, so the first
 * match wins where a name or kind occurs twice. The pointers and references they return lead into
 * the layout's vectors, and adding or removing bands or controls can leave them dangling.
 */
#include "report/ReportLayout.h"

#include "report/ReportError.h"

namespace vz {

namespace {
constexpr double kTwipsPerPoint = 20.0;
}

QSizeF ReportLayout::pageTwips() const
{
    const QSizeF points = pageSize.size(QPageSize::Point);
    QSizeF twips(points.width() * kTwipsPerPoint, points.height() * kTwipsPerPoint);
    // A4 is 595 by 842 points, so 11900 by 16840 twips, and 16840 by 11900 in landscape.
    return orientation == QPageLayout::Landscape ? twips.transposed() : twips;
}

QSizeF ReportLayout::printableTwips() const
{
    const QSizeF page = pageTwips();
    // A4 upright with the default margins of 720 leaves 10460 by 15400 twips.
    return {page.width() - margins.left() - margins.right(),
            page.height() - margins.top() - margins.bottom()};
}

ReportBand* ReportLayout::band(BandKind kind)
{
    for (ReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

const ReportBand* ReportLayout::band(BandKind kind) const
{
    // The search itself changes nothing, and its result is const again for the caller.
    return const_cast<ReportLayout*>(this)->band(kind);
}

ReportBand* ReportLayout::bandNamed(const QString& name)
{
    for (ReportBand& b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

ReportControl& ReportLayout::control(const QString& name)
{
    for (ReportBand& b : bands)
        for (ReportControl& c : b.controls)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
    throw ReportError(QStringLiteral("Report %1 has no control %2").arg(this->name, name));
}

ReportControl& ReportLayout::control(const QString& bandName, const QString& name)
{
    // An unknown band ends in the same error as an unknown control.
    ReportBand* b = bandNamed(bandName);
    if (b)
        for (ReportControl& c : b->controls)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
    throw ReportError(
        QStringLiteral("Report %1 has no control %2 in %3").arg(this->name, name, bandName));
}

bool ReportLayout::hasControl(const QString& name) const
{
    for (const ReportBand& b : bands)
        for (const ReportControl& c : b.controls)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void ReportLayout::setBandVisible(const QString& bandName, bool visible)
{
    ReportBand* b = bandNamed(bandName);
    if (!b)
        throw ReportError(QStringLiteral("Report %1 has no band %2").arg(name, bandName));
    b->visible = visible;
}

} // namespace vz
