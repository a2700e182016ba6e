#pragma once

#include "forms/ScreenState.h"

#include <QStringList>

namespace vz::forms {

// Option buttons that make one choice: the chosen one's text is "1" and every other's "0", as the
// buttons show it.
class OptionGroup {
public:
    explicit OptionGroup(QStringList options) : m_options(std::move(options)) {}

    bool contains(const QString& option) const { return m_options.contains(option); }

    void choose(ScreenState& screen, const QString& option) const
    {
        for (const QString& each : m_options)
            screen.setText(each, each == option ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The place of the chosen option in the group, -1 when none is chosen.
    int chosen(const ScreenState& screen) const
    {
        for (int index = 0; index < m_options.size(); ++index) {
            if (screen.text(m_options.at(index)) == QLatin1String("1"))
                return index;
        }
        return -1;
    }

private:
    QStringList m_options;
};

} // namespace vz::forms
