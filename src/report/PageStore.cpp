/*
 * Packs report pages into bytes and draws them out again. Between beginPage and finishPage a page
 * gathers as item records in one string and a list of bands; finishPage joins them and, on every
 * fourth page, compresses the open block. page() finds a page's block and first byte and reads the
 * values back in exactly the order they were put, so a change to what addItem or finishPage writes
 * needs the same change there. What readers see changes under m_shared; the page being written is
 * the writer's alone.
 */
#include "report/PageStore.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vz {

namespace {

// zlib's fastest level. Pages are packed a few together: a page alone packs less well (what
// its lines share with the next page's is packed once) and every packing has a cost of its own.
constexpr int kCompression = 1;
// Drawing one page unpacks its whole block, so a larger number makes each page() cost more.
constexpr int kPagesPerBlock = 4;

// How an item's text is kept: its pattern's, its own (written out), or the same own text as the
// item of its pattern before it on the page (a day or an invoice number on line after line).
enum TextKept : quint32 { PatternText = 0, OwnText = 1, RepeatedText = 2 };
// The low bits of an item's head hold its TextKept, the bits above its pattern: pattern 5 with its
// own text is 5 << 2 | 1 = 21.
constexpr int kTextKeptBits = 2;

// Seven bits a byte, lowest first, the top bit set on every byte but the last: 300 becomes AC 02,
// and a value below 128 takes one byte.
void putNumber(std::string& out, quint32 value)
{
    while (value >= 0x80) {
        out.push_back(char(value | 0x80));
        value >>= 7;
    }
    out.push_back(char(value));
}

// Folds the sign into the lowest bit, so small steps either way stay short: 0, -1, 1, -2 become 0,
// 1, 2, 3.
void putSigned(std::string& out, qint32 value)
{
    putNumber(out, (quint32(value) << 1) ^ quint32(value >> 31));
}

// A text of Latin-1 letters (most are) a byte a letter, any other two.
void putText(std::string& out, const QString& text)
{
    const bool latin1 =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    // The length in letters with the width in the low bit: "abc" gets the head 6 and three bytes.
    putNumber(out, (quint32(text.size()) << 1) | (latin1 ? 0 : 1));
    if (latin1) {
        const size_t at = out.size();
        out.resize(at + size_t(text.size()));
        std::transform(text.begin(), text.end(), out.begin() + qsizetype(at),
                       [](QChar c) { return char(c.unicode()); });
    } else {
        out.append(reinterpret_cast<const char*>(text.utf16()), size_t(text.size()) * 2);
    }
}

// Reads what the put functions wrote, in the same order.
class Reader {
public:
    Reader(const char* bytes, qsizetype size, qsizetype start)
        : m_at(bytes + start), m_end(bytes + size)
    {
        if (start < 0 || start > size)
            throw std::runtime_error("A report page cannot be read back");
    }

    quint32 number()
    {
        quint32 value = 0;
        for (int shift = 0;; shift += 7) {
            // 32 bits take at most five bytes, at shifts 0 to 28; a longer run or the end of the
            // bytes throws.
            if (m_at == m_end || shift > 28)
                throw std::runtime_error("A report page cannot be read back");
            const auto byte = quint8(*m_at++);
            value |= quint32(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }

    qint32 signedNumber()
    {
        const quint32 value = number();
        return qint32(value >> 1) ^ -qint32(value & 1);
    }

    QString text()
    {
        const quint32 head = number();
        const qsizetype size = head >> 1;
        const qsizetype bytes = head & 1 ? size * 2 : size;
        // Checked before the text is made, so a length beyond the bytes left throws instead of
        // reading past them.
        if (m_end - m_at < bytes)
            throw std::runtime_error("A report page cannot be read back");
        QString out;
        if (head & 1) {
            out.resize(size);
            std::memcpy(out.data(), m_at, size_t(bytes));
        } else {
            out = QString::fromLatin1(m_at, size);
        }
        m_at += bytes;
        return out;
    }

private:
    const char* m_at;
    const char* m_end;
};

// Compares every field but the text, which addItem keeps apart. A field added to RenderedItem
// belongs here too, or addPage would merge items that differ only in it.
bool samePattern(const RenderedItem& a, const RenderedItem& b)
{
    return a.band == b.band && a.control == b.control && a.kind == b.kind && a.rect == b.rect &&
           a.font == b.font && a.alignment == b.alignment && a.visible == b.visible &&
           a.image == b.image && a.symbology == b.symbology && a.lineWidth == b.lineWidth &&
           a.grows == b.grows;
}

} // namespace

PageStore::PageStore(const PageStore& other)
{
    const QMutexLocker lock(&other.m_shared);
    m_patterns = other.m_patterns;
    m_bandNames = other.m_bandNames;
    m_bandNumbers = other.m_bandNumbers;
    m_pages = other.m_pages;
    m_blocks = other.m_blocks;
    m_openBlock = other.m_openBlock;
    m_openPages = other.m_openPages;
}

// The number is the pattern's index and stays valid, as patterns are only appended. A reference
// from pattern() may not outlast this call, since the vector can move.
int PageStore::addPattern(const RenderedItem& item, bool numbered)
{
    const QMutexLocker lock(&m_shared);
    m_patterns.push_back({item, numbered});
    return int(m_patterns.size()) - 1;
}

// Packed pages name the pattern and not its text, so pages finished earlier show the new text when
// next drawn out.
void PageStore::setPatternText(int number, const QString& text)
{
    const QMutexLocker lock(&m_shared);
    m_patterns.at(size_t(number)).item.text = text;
}

// Only the writer uses m_bandNumbers, so the lock covers just the list of names that page() reads.
int PageStore::bandName(const QString& name)
{
    const auto found = m_bandNumbers.constFind(name);
    if (found != m_bandNumbers.constEnd())
        return found.value();
    {
        const QMutexLocker lock(&m_shared);
        m_bandNames << name;
    }
    m_bandNumbers.insert(name, int(m_bandNames.size()) - 1);
    return int(m_bandNames.size()) - 1;
}

// Last texts and offset start afresh on each page, as they do in page(): a page can then be read
// without the ones before it.
void PageStore::beginPage()
{
    m_items.clear();
    m_bands.clear();
    m_itemCount = 0;
    m_lastOffset = 0;
    for (QString& text : m_lastTexts)
        text.clear();
    m_lastTexts.resize(m_patterns.size());
}

void PageStore::placeBand(const QString& name, int top)
{
    m_bands.push_back({bandName(name), top, m_itemCount, 0});
}

// Writes the head, the step in offset, the height of a growing pattern, then an own text. A text
// equal to the pattern's leaves the last own text alone: own "A", the pattern's text, then "A"
// again are kept as OwnText, PatternText, RepeatedText.
void PageStore::addItem(int pattern, int offset, int height, const QString* text)
{
    const RenderedItem& shared = m_patterns.at(size_t(pattern)).item;
    TextKept kept = PatternText;
    if (text && *text != shared.text) {
        // Patterns may be added while a page is being written.
        if (size_t(pattern) >= m_lastTexts.size())
            m_lastTexts.resize(m_patterns.size());
        QString& last = m_lastTexts[size_t(pattern)];
        // An empty last text is none yet: an empty own text is written out.
        kept = !last.isEmpty() && *text == last ? RepeatedText : OwnText;
        if (kept == OwnText)
            last = *text;
    }
    putNumber(m_items, (quint32(pattern) << kTextKeptBits) | kept);
    // The items of a band share their offset: each is kept as the step from the one before.
    putSigned(m_items, offset - m_lastOffset);
    m_lastOffset = offset;
    if (shared.grows)
        putSigned(m_items, height);
    if (kept == OwnText)
        putText(m_items, *text);
    ++m_itemCount;
    // Counts the item for the last band only if it follows directly on that band's items: first 3
    // and count 2 take the item that makes the total 6.
    if (!m_bands.empty() && m_bands.back().first + m_bands.back().count + 1 == m_itemCount)
        ++m_bands.back().count;
}

void PageStore::finishPage()
{
    std::string& page = m_page;
    page.clear();
    putNumber(page, quint32(m_itemCount));
    putNumber(page, quint32(m_bands.size()));
    page += m_items;
    for (const Band& band : m_bands) {
        putNumber(page, quint32(band.name));
        putSigned(page, band.top);
        putNumber(page, quint32(band.first));
        putNumber(page, quint32(band.count));
    }
    m_items.clear();
    m_bands.clear();
    QByteArray packed;
    // The block is packed before the lock is taken, so readers need not wait for the compression.
    if (m_openPages + 1 == kPagesPerBlock) {
        std::string whole = m_openBlock + page;
        packed = qCompress(reinterpret_cast<const uchar*>(whole.data()), qsizetype(whole.size()),
                           kCompression);
        // qCompress leaves room for the block unpacked: a few times what it keeps.
        packed.squeeze();
    }
    const QMutexLocker lock(&m_shared);
    // Taken before the page joins the open block, whose size is still the page's first byte. The
    // block number is the one the open block will get: pages 0 to 3 are in block 0, page 4 starts
    // block 1 at byte 0.
    m_pages.push_back({int(m_blocks.size()), int(m_openBlock.size())});
    if (++m_openPages < kPagesPerBlock) {
        m_openBlock += page;
        return;
    }
    m_blocks.push_back(std::move(packed));
    m_openBlock.clear();
    m_openPages = 0;
}

// Numbered patterns are passed over, because page() would replace a %p in the item's text. The
// height of a growing item is left out, as each item keeps its own; the top is compared, so the
// same control at another top gets another pattern.
int PageStore::matchingPattern(const RenderedItem& item)
{
    RenderedItem shared = item;
    shared.text.clear();
    if (shared.grows)
        shared.rect.setHeight(0);
    for (size_t i = 0; i < m_patterns.size(); ++i)
        if (!m_patterns[i].numbered && samePattern(m_patterns[i].item, shared))
            return int(i);
    return addPattern(shared);
}

void PageStore::addPage(const RenderedPage& page)
{
    beginPage();
    // The bands' items as they stand, whatever their order.
    for (const RenderedItem& item : page.items) {
        const int number = matchingPattern(item);
        addItem(number, item.rect.top() - pattern(number).rect.top(), item.rect.height(),
                &item.text);
    }
    // Added after the items, so that addItem does not count them again and the given first and
    // count stand.
    for (const PlacedBand& band : page.bands)
        m_bands.push_back({bandName(band.name), band.top, band.first, band.count});
    finishPage();
}

int PageStore::pageCount() const
{
    const QMutexLocker lock(&m_shared);
    return int(m_pages.size());
}

RenderedPage PageStore::page(int index) const
{
    // Held to the end: the reader may point into m_openBlock, and the patterns are used by
    // reference.
    const QMutexLocker lock(&m_shared);
    // An index out of range, negative ones included, throws std::out_of_range.
    const PageAt at = m_pages.at(size_t(index));
    // The last pages may not fill a block: they are kept as they are.
    const bool packed = at.block < int(m_blocks.size());
    const QByteArray block = packed ? qUncompress(m_blocks[size_t(at.block)]) : QByteArray();
    Reader in(packed ? block.constData() : m_openBlock.data(),
              packed ? block.size() : qsizetype(m_openBlock.size()), at.start);
    RenderedPage out;
    const quint32 items = in.number();
    const quint32 bands = in.number();
    out.items.reserve(items);
    int offset = 0;
    const QString number = QString::number(index + 1);
    // The pages finished so far, so %P grows while a report is still being built.
    const QString count = QString::number(m_pages.size());
    std::vector<QString> lastTexts(m_patterns.size());
    for (quint32 i = 0; i < items; ++i) {
        const quint32 head = in.number();
        const size_t patternNumber = head >> kTextKeptBits;
        const Pattern& pattern = m_patterns.at(patternNumber);
        RenderedItem item = pattern.item;
        offset += in.signedNumber();
        item.rect.moveTop(item.rect.top() + offset);
        if (item.grows)
            item.rect.setHeight(in.signedNumber());
        switch (head & ((1u << kTextKeptBits) - 1)) {
        case OwnText:
            // Only an own text becomes the last text, just as in addItem; otherwise a RepeatedText
            // would show the wrong one.
            item.text = lastTexts[patternNumber] = in.text();
            break;
        case RepeatedText:
            item.text = lastTexts[patternNumber];
            break;
        default:
            break;
        }
        // Filled in on the item's copy; the pattern keeps its codes for the other pages.
        if (pattern.numbered) {
            item.text.replace(QLatin1String("%p"), number);
            item.text.replace(QLatin1String("%P"), count);
        }
        out.items.push_back(std::move(item));
    }
    out.bands.reserve(bands);
    for (quint32 b = 0; b < bands; ++b) {
        PlacedBand band;
        band.name = m_bandNames.at(in.number());
        band.top = in.signedNumber();
        band.first = int(in.number());
        band.count = int(in.number());
        out.bands.push_back(band);
    }
    return out;
}

qsizetype PageStore::packedBytes() const
{
    const QMutexLocker lock(&m_shared);
    // Patterns and band names are not counted.
    qsizetype bytes = qsizetype(m_openBlock.size()) + qsizetype(m_pages.size() * sizeof(PageAt));
    for (const QByteArray& block : m_blocks)
        bytes += block.size();
    return bytes;
}

} // namespace vz
