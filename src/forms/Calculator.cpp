#include "forms/Calculator.h"

#include "data/AppSession.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPointer>

namespace vz::forms {

namespace {

// While the calculator is open: a press of a mouse button into the window that started it
// makes that window the active one again, where no window manager would.
class TakesKeyboardBack : public QObject {
public:
    explicit TakesKeyboardBack(QWidget* owner) : QObject(owner), m_owner(owner)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && !m_owner->isActiveWindow()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == m_owner)
                m_owner->activateWindow();
        }
        return false;
    }

private:
    QWidget* m_owner;
};

// The top right corner of the window's document area, under its menus and tool bar.
QPoint besideTheMenus(QWidget* owner)
{
    if (!owner)
        return {};
    QWidget* area = owner->findChild<QMdiArea*>();
    if (!area)
        area = owner;
    return area->mapToGlobal(area->rect().topRight());
}

} // namespace

void startCalculator(AppSession& session)
{
    QPointer<QWidget> owner = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<QObject> watch = owner ? new TakesKeyboardBack(owner) : nullptr;
    const auto ended = [owner, focus, watch] {
        delete watch.data();
        if (!owner)
            return;
        owner->activateWindow();
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    };
    if (!session.services.shell.startCalculator(besideTheMenus(owner), ended)) {
        delete watch.data();
        session.services.prompt.message(PromptIcon::Warning, QStringLiteral("Calculater Missing"),
                                        QStringLiteral("Calculater missing"));
    }
}

} // namespace vz::forms
