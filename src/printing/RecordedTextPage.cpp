/*
 * Keeps the calls that draw a text page as a list of steps and later plays them back, in the same
 * order, on another page. Each `begin` starts the list afresh and reports success, because no
 * printer is asked at that point. Whether there is one shows only in `replayOn`, which leaves the
 * list unchanged, so a page can be drawn again.
 */
#include "printing/RecordedTextPage.h"

namespace vz {

bool RecordedTextPage::begin(int widthTwips, int heightTwips, int lineHeightTwips)
{
    m_kept.clear();
    m_kept.push_back({Step::Begin, widthTwips, heightTwips, lineHeightTwips});
    return true;
}

void RecordedTextPage::setFont(const QString& family, int pointSize)
{
    m_kept.push_back({Step::Font, pointSize, 0, 0, family});
}

void RecordedTextPage::setBold(bool bold)
{
    m_kept.push_back({Step::Bold, bold ? 1 : 0});
}

void RecordedTextPage::write(int column, const QString& text)
{
    m_kept.push_back({Step::Write, column, 0, 0, text});
}

void RecordedTextPage::endLine()
{
    m_kept.push_back({Step::EndLine});
}

void RecordedTextPage::end()
{
    m_kept.push_back({Step::End});
}

bool RecordedTextPage::replayOn(TextPage& page) const
{
    for (const Kept& k : m_kept) {
        switch (k.step) {
        case Step::Begin:
            // A page that refuses to begin gets none of the steps that follow.
            if (!page.begin(k.a, k.b, k.c))
                return false;
            break;
        case Step::Font:
            page.setFont(k.text, k.a);
            break;
        case Step::Bold:
            page.setBold(k.a != 0);
            break;
        case Step::Write:
            page.write(k.a, k.text);
            break;
        case Step::EndLine:
            page.endLine();
            break;
        case Step::End:
            page.end();
            break;
        }
    }
    return true;
}

} // namespace vz
