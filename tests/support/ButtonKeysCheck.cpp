#include "support/ButtonKeysCheck.h"

#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

#include <optional>

namespace vz::test {

namespace {

QString keyedName(const QWidget* widget)
{
    return widget->objectName().isEmpty()
               ? QStringLiteral("<%1>").arg(widget->metaObject()->className())
               : widget->objectName();
}

bool isStripPage(const QWidget* widget)
{
    const QWidget* stack = widget->parentWidget();
    return qobject_cast<const QStackedWidget*>(stack) &&
           qobject_cast<const QTabWidget*>(stack->parentWidget());
}

bool holdsOthers(const QWidget* widget)
{
    const QMetaObject* meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(widget);
}

// What a control is shown with: the tab page or the frame hidden at opening that holds it
// nearest, else the window; none for a control the window hides on its own.
std::optional<const QWidget*> shownWith(const QWidget* control, const QWidget* window)
{
    if (control->isHidden())
        return std::nullopt;
    for (const QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (isStripPage(up) || (up->isHidden() && holdsOthers(up)))
            return up;
        if (up->isHidden())
            return std::nullopt;
    }
    return window;
}

// Two controls are shown together unless they lie on two tab pages or in two frames that the
// window shows one at a time.
bool shownTogether(const QWidget* a, const QWidget* b)
{
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

QStringList sharedLetters(const QWidget* window)
{
    struct Marked {
        const QAbstractButton* button;
        const QWidget* scope;
        QKeySequence letter;
    };
    QList<Marked> marked;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        const std::optional<const QWidget*> scope = shownWith(button, window);
        if (!letter.isEmpty() && scope)
            marked << Marked{button, *scope, letter};
    }
    QStringList found;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        for (qsizetype j = i + 1; j < marked.size(); ++j) {
            const Marked& a = marked.at(i);
            const Marked& b = marked.at(j);
            if (a.letter == b.letter && shownTogether(a.scope, b.scope))
                found << QStringLiteral("%1: \"%2\" and %3 \"%4\" share %5")
                             .arg(keyedName(a.button), a.button->text(), keyedName(b.button),
                                  b.button->text(), a.letter.toString(QKeySequence::PortableText));
        }
    }
    return found;
}

// Enter into the focused button, with the button's signals blocked: a button the key presses
// turns on as a checkable one, and a key that a handler takes stays accepted, while one that
// every widget up to the top window lets through ends ignored.
bool enterPresses(QPushButton* button)
{
    const QSignalBlocker quiet(button);
    const bool checkable = button->isCheckable();
    button->setCheckable(true);
    button->setChecked(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(button, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(button, &release);
    const QPointer<QPushButton> still(button);
    if (!still)
        return true;
    const bool pressed = button->isChecked() || press.isAccepted();
    button->setChecked(false);
    button->setCheckable(checkable);
    return pressed;
}

// The buttons of `holder` that Enter reaches, each focused in turn.
QStringList deadEntersIn(QWidget* window, QWidget* holder)
{
    QStringList found;
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* button : holder->findChildren<QPushButton*>())
        buttons << button;
    const QPointer<QWidget> guard(window);
    for (const QPointer<QPushButton>& button : std::as_const(buttons)) {
        if (!guard)
            break;
        if (!button || !button->isVisible() || !button->isEnabled() ||
            !(button->focusPolicy() & Qt::TabFocus))
            continue;
        button->setFocus(Qt::TabFocusReason);
        keys::settle();
        // The logic may send the focus on at once: that button is no place to press Enter in.
        if (!button || !button->hasFocus())
            continue;
        if (!enterPresses(button))
            found << QStringLiteral("%1: Enter on the focused \"%2\" does nothing")
                         .arg(keyedName(button), button->text());
        keys::settle();
    }
    return found;
}

// The window as it opens, then each frame it shows over its controls on its own (an entry of
// its own, the About box's frame), shown as the window shows it.
QStringList deadEnters(QWidget* window)
{
    QApplication::setActiveWindow(window->window());
    QList<QPointer<QWidget>> frames;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QWidget* holder = widget->parentWidget();
        const bool reached = holder == window || (holder && shownWith(holder, window));
        if (widget->isHidden() && holdsOthers(widget) && !isStripPage(widget) && reached &&
            widget->findChild<QPushButton*>())
            frames << widget;
    }
    const QPointer<QWidget> guard(window);
    QStringList found = deadEntersIn(window, window);
    for (const QPointer<QWidget>& frame : std::as_const(frames)) {
        if (!guard || !frame || frame->isVisible())
            continue;
        frame->show();
        frame->raise();
        found << deadEntersIn(window, frame);
        if (frame)
            frame->hide();
    }
    found.removeDuplicates();
    return found;
}

} // namespace

QStringList checkButtonKeys(QWidget* window)
{
    QStringList found = sharedLetters(window);
    found << deadEnters(window);
    return found;
}

} // namespace vz::test
