/*
 * Shows the focus mark whenever a button, tick or option has the focus, by handing the base style
 * a copy of the option with State_KeyboardFocusChange added. Both overrides test the element
 * first: others go straight to QProxyStyle, and the rest pass through withFocusMark, which gives
 * the lambda either the original option or the marked copy. Nothing is kept between calls.
 */
#include "platform/FocusMarkStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace vz {

namespace {

// The option as the style draws a focus that came by the keyboard.
template <typename Draw> void withFocusMark(const QStyleOption* option, Draw draw)
{
    if (!option || !(option->state & QStyle::State_HasFocus)) {
        draw(option);
        return;
    }
    // The element's own option type, so that the style reads its text and features.
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        // The caller's option is const, so the flag goes on a stack copy, which draw must use
        // before it returns.
        QStyleOptionButton marked(*button);
        marked.state |= QStyle::State_KeyboardFocusChange;
        draw(&marked);
        return;
    }
    if (const auto* rect = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
        QStyleOptionFocusRect marked(*rect);
        marked.state |= QStyle::State_KeyboardFocusChange;
        draw(&marked);
        return;
    }
    QStyleOption marked(*option);
    marked.state |= QStyle::State_KeyboardFocusChange;
    draw(&marked);
}

bool marksFocus(QStyle::ControlElement element)
{
    return element == QStyle::CE_PushButton || element == QStyle::CE_PushButtonBevel ||
           element == QStyle::CE_CheckBox || element == QStyle::CE_RadioButton;
}

} // namespace

// QProxyStyle takes ownership of the style it is given, so the Fusion object needs no delete here.
FocusMarkStyle::FocusMarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    if (!marksFocus(element)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    withFocusMark(option, [&](const QStyleOption* drawn) {
        QProxyStyle::drawControl(element, drawn, painter, widget);
    });
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    // The base style can come back through this method while it draws a control whose option is
    // already marked; setting the flag again changes nothing.
    if (element != PE_FrameFocusRect && element != PE_PanelButtonCommand) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    withFocusMark(option, [&](const QStyleOption* drawn) {
        QProxyStyle::drawPrimitive(element, drawn, painter, widget);
    });
}

void useProgramStyle(QApplication& app)
{
    // The application takes ownership of the style.
    app.setStyle(new FocusMarkStyle);
}

} // namespace vz
