/*
 * Passes progress calls on to a QProgressBar it does not own, which must outlive it.
 */
#pragma once

#include "data/ProgressDisplay.h"

#include <QProgressBar>

namespace vz {

// A progress bar as the long procedures see it.
class ProgressBarDisplay final : public ProgressDisplay {
public:
    explicit ProgressBarDisplay(QProgressBar* bar) : m_bar(bar) {}
    void setMaximum(int maximum) override { m_bar->setMaximum(maximum); }
    void setValue(int value) override { m_bar->setValue(value); }
    void setVisible(bool visible) override { m_bar->setVisible(visible); }
    void setText(const QString& text) override
    {
        // Empty text brings back the percentage; in other text Qt still fills in %p, %v and %m.
        m_bar->setFormat(text.isEmpty() ? QStringLiteral("%p%") : text);
    }

private:
    QProgressBar* m_bar;
};

} // namespace vz
