#pragma once

#include "report/RenderedReport.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <string>
#include <vector>

namespace vz {

// The pages of a report as a compact description rather than as items: every item refers to a
// pattern (an item with everything a control's placings share: band, control, kind, font,
// alignment, left edge, size and, where the control shows the same text on every placing, that
// text) and keeps only its own top, its height where its box grows, and its own text unless it
// is the text of the item of its pattern before it on the page. A page is
// drawn out again, whole, when it is asked for; the store keeps none drawn out. The packed pages
// are compressed a few together.
//
// Labels marked numbered show their page's number for %p and the page count for %P.
//
// One thread may write the store (a build on a worker) while others read the pages it has
// finished and their count.
class PageStore {
public:
    PageStore() = default;
    // A copy of what `other` holds now, the page being written left out.
    PageStore(const PageStore& other);
    PageStore& operator=(const PageStore&) = delete;

    // A pattern: `item` with its rect's top relative to where its placings put it (its band's
    // top) and the text it shows unless a placing gives its own. Returns the pattern's number.
    int addPattern(const RenderedItem& item, bool numbered = false);
    const RenderedItem& pattern(int number) const { return m_patterns.at(size_t(number)).item; }
    // Sets a pattern's text afterwards: a figure known only once every row was read.
    void setPatternText(int number, const QString& text);

    // Writing a page: begin it, then place bands and items in order, then finish it.
    void beginPage();
    // A band placed at `top`: the items added after it, up to the next band, are its items.
    void placeBand(const QString& name, int top);
    // An item of a pattern placed `offset` below the pattern's top. `height` is kept for a
    // pattern that grows. `text` is the item's own text; null shows the pattern's text.
    void addItem(int pattern, int offset, int height, const QString* text);
    void finishPage();

    // A page given whole (a report put together by hand): its items are matched to patterns.
    void addPage(const RenderedPage& page);

    int pageCount() const;
    // Page `index` (from 0) drawn out with its page numbers filled in.
    RenderedPage page(int index) const;
    // The bytes the pages take, for the benchmarks.
    qsizetype packedBytes() const;

private:
    struct Pattern {
        RenderedItem item;
        bool numbered = false;
    };
    struct Band {
        int name;
        int top;
        int first;
        int count;
    };
    int bandName(const QString& name);
    int matchingPattern(const RenderedItem& item);

    // Held by the writer while it changes what readers read (patterns, band names, the pages
    // and their blocks) and by readers; the writer reads its own writes without it.
    mutable QMutex m_shared;

    std::vector<Pattern> m_patterns;
    QStringList m_bandNames;
    QHash<QString, int> m_bandNumbers;
    // Where a page starts: its block and its first byte in the block unpacked.
    struct PageAt {
        int block;
        int start;
    };
    std::vector<PageAt> m_pages;
    std::vector<QByteArray> m_blocks; // compressed, a few pages each
    std::string m_openBlock;          // the pages after the last full block, not yet compressed
    int m_openPages = 0;
    // The page being written: its items packed, and its bands; each pattern's last own text on
    // it; the page put together when finished.
    std::string m_items;
    std::vector<Band> m_bands;
    std::vector<QString> m_lastTexts;
    std::string m_page;
    int m_itemCount = 0;
    int m_lastOffset = 0;
};

} // namespace vz
