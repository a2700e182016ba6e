#pragma once

#include <QProxyStyle>

class QApplication;

namespace vz {

// The program's look: Qt's Fusion style, with the focus mark drawn on a focused button, tick or
// option however the focus came to it. The windows move the focus to a button themselves and
// count on Enter pressing it; the style would mark the focus only after a Tab or an arrow key.
class FocusMarkStyle final : public QProxyStyle {
public:
    FocusMarkStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Gives the application the program's look.
void useProgramStyle(QApplication& app);

} // namespace vz
