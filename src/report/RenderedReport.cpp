/*
 * Gives a report its pages through a shared PageStore and turns them into texts to read or
 * compare. Copies of a report point to one store, and addPage replaces the pointer rather than
 * change what the others see. The text methods draw out one page at a time through page(), while
 * pages() keeps the whole list.
 */
#include "report/RenderedReport.h"

#include "report/PageStore.h"

namespace vz {

// Starts with an empty store, so pageCount() and page() need no check for null.
RenderedReport::RenderedReport() : m_pages(std::make_shared<PageStore>()) {}

RenderedReport::RenderedReport(std::shared_ptr<const PageStore> pages) : m_pages(std::move(pages))
{
}

int RenderedReport::pageCount() const
{
    return m_pages->pageCount();
}

RenderedPage RenderedReport::page(int index) const
{
    return m_pages->page(index);
}

// The reference holds until a later call draws the pages anew or addPage drops them, unless a copy
// of the report still shares the list.
const std::vector<RenderedPage>& RenderedReport::pages() const
{
    // A report still being built has more pages than when they were last drawn out.
    if (!m_drawnOut || int(m_drawnOut->size()) != pageCount()) {
        auto all = std::make_shared<std::vector<RenderedPage>>();
        all->reserve(size_t(pageCount()));
        for (int p = 0; p < pageCount(); ++p)
            all->push_back(page(p));
        m_drawnOut = std::move(all);
    }
    return *m_drawnOut;
}

void RenderedReport::addPage(const RenderedPage& page)
{
    // Copies share their pages: the one that changes takes its own.
    auto pages = std::make_shared<PageStore>(*m_pages);
    // The new store takes the report's place only once it has the page, so a throw here leaves the
    // report as it was.
    pages->addPage(page);
    m_pages = std::move(pages);
    m_drawnOut.reset();
}

qsizetype RenderedReport::storedBytes() const
{
    return m_pages->packedBytes();
}

// Empty texts of visible items are listed too, so positions match the placings.
QStringList RenderedReport::texts(const QString& control) const
{
    QStringList out;
    for (int p = 0; p < pageCount(); ++p)
        for (const RenderedItem& item : page(p).items)
            if (item.visible && item.control.compare(control, Qt::CaseInsensitive) == 0)
                out << item.text;
    return out;
}

// The band's name must match in case, unlike the control's in texts(). A placing with no visible
// text still gives an empty line.
QStringList RenderedReport::bandLines(const QString& band) const
{
    QStringList out;
    for (int p = 0; p < pageCount(); ++p) {
        const RenderedPage drawn = page(p);
        for (const PlacedBand& placed : drawn.bands) {
            if (placed.name != band)
                continue;
            QStringList texts;
            for (int i = placed.first; i < placed.first + placed.count; ++i) {
                const RenderedItem& item = drawn.items[size_t(i)];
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
        // The item's text goes in with the last arg call, so a "%1" within it is not replaced.
        for (const RenderedItem& item : page(p).items)
            out += QStringLiteral("  %1 %2 @%3,%4 %5\"%6\"\n")
                       .arg(item.band, item.control)
                       .arg(item.rect.left())
                       .arg(item.rect.top())
                       .arg(item.visible ? QString() : QStringLiteral("hidden "), item.text);
    }
    return out;
}

} // namespace vz
