#include "report/RenderedReport.h"

namespace vz {

QStringList RenderedReport::texts(const QString& control) const
{
    QStringList out;
    for (const RenderedPage& page : pages)
        for (const RenderedItem& item : page.items)
            if (item.visible && item.control.compare(control, Qt::CaseInsensitive) == 0)
                out << item.text;
    return out;
}

QStringList RenderedReport::bandLines(const QString& band) const
{
    QStringList out;
    for (const RenderedPage& page : pages) {
        for (const PlacedBand& placed : page.bands) {
            if (placed.name != band)
                continue;
            QStringList texts;
            for (int i = placed.first; i < placed.first + placed.count; ++i) {
                const RenderedItem& item = page.items[i];
                if (item.visible && !item.text.isEmpty())
                    texts << item.text;
            }
            out << texts.join(QStringLiteral(" | "));
        }
    }
    return out;
}

QString RenderedReport::dump() const
{
    QString out;
    for (int p = 0; p < pageCount(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const RenderedItem& item : pages[p].items)
            out += QStringLiteral("  %1 %2 @%3,%4 %5\"%6\"\n")
                       .arg(item.band, item.control)
                       .arg(item.rect.left())
                       .arg(item.rect.top())
                       .arg(item.visible ? QString() : QStringLiteral("hidden "), item.text);
    }
    return out;
}

} // namespace vz
