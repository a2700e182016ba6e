#pragma once

#include "printing/TextPage.h"

#include <QStringList>

namespace vz::test {

// Keeps what the system-printer text style draws as lines of text: the paper, each font change,
// and each line as its pieces ("@column:text", "+text" for text that follows on).
class RecordingTextPage final : public vz::TextPage {
public:
    bool begin(int widthTwips, int heightTwips, int lineHeightTwips) override
    {
        if (!available)
            return false;
        dump << QStringLiteral("paper %1 x %2").arg(widthTwips).arg(heightTwips);
        paperHeight = heightTwips;
        lineHeight = lineHeightTwips;
        return true;
    }
    void setFont(const QString& family, int pointSize) override
    {
        dump << QStringLiteral("font %1 %2").arg(family).arg(pointSize);
    }
    void setBold(bool on) override
    {
        dump << (on ? QStringLiteral("bold on") : QStringLiteral("bold off"));
    }
    void write(int column, const QString& text) override
    {
        m_line << (column > 0 ? QStringLiteral("@%1:").arg(column) : QStringLiteral("+")) + text;
    }
    void endLine() override
    {
        dump << m_line.join(QLatin1Char('|'));
        m_line.clear();
    }
    void end() override { dump << QStringLiteral("end"); }

    bool available = true;
    int paperHeight = 0;
    int lineHeight = 0;
    QStringList dump;

private:
    QStringList m_line;
};

} // namespace vz::test
