#pragma once

#include "printing/TextPage.h"

#include <vector>

namespace vz {

// A text page written where no printer may be drawn on (beside the window): it keeps what is
// written, and replayOn() draws it on the real page on the window's thread.
class RecordedTextPage final : public TextPage {
public:
    bool begin(int widthTwips, int heightTwips, int lineHeightTwips) override;
    void setFont(const QString& family, int pointSize) override;
    void setBold(bool bold) override;
    void write(int column, const QString& text) override;
    void endLine() override;
    void end() override;

    // Writes the kept page on `page`; false when its begin found no printer, as the page said.
    bool replayOn(TextPage& page) const;

private:
    enum class Step { Begin, Font, Bold, Write, EndLine, End };
    struct Kept {
        Step step;
        int a = 0;
        int b = 0;
        int c = 0;
        QString text = {};
    };
    std::vector<Kept> m_kept;
};

} // namespace vz
