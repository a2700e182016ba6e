#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vz::test {

namespace {

QString withoutAmpersand(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

BoxAnswerer::BoxAnswerer()
{
    qApp->installEventFilter(this);
}

BoxAnswerer::~BoxAnswerer()
{
    qApp->removeEventFilter(this);
}

void BoxAnswerer::expect(const QString& title, const QString& button, const QString& text,
                         std::function<void()> whileShown)
{
    m_expected.append({title, button, text, std::move(whileShown)});
}

QStringList BoxAnswerer::titles() const
{
    QStringList result;
    for (const Shown& s : m_transcript)
        result << s.title;
    return result;
}

QStringList BoxAnswerer::problems() const
{
    QStringList result = m_problems;
    for (const Expected& e : m_expected)
        result << QStringLiteral("expected box \"%1\" was never shown").arg(e.title);
    return result;
}

bool BoxAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            // Clicked once the box runs its own event loop, as a person's click would come.
            QTimer::singleShot(0, box, [this, guarded = QPointer<QMessageBox>(box)] {
                if (guarded)
                    answer(guarded);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void BoxAnswerer::answer(QWidget* widget)
{
    auto* box = static_cast<QMessageBox*>(widget);
    // A window manager gives a new box the keyboard: the window under it loses its focus
    // widget's focus, which is where windows part company with their state.
    if (QApplication::activeWindow() != box)
        QApplication::setActiveWindow(box);
    Shown shown{box->windowTitle(), box->text(), {}};
    QAbstractButton* button = nullptr;
    if (m_expected.isEmpty()) {
        m_problems << QStringLiteral("unexpected box \"%1\": %2").arg(shown.title, shown.text);
    } else {
        const Expected expected = m_expected.takeFirst();
        if (expected.title != shown.title ||
            (!expected.text.isEmpty() && expected.text != shown.text)) {
            m_problems << QStringLiteral("expected box \"%1\" (%2), shown \"%3\" (%4)")
                              .arg(expected.title, expected.text, shown.title, shown.text);
        } else {
            if (expected.whileShown)
                expected.whileShown();
            for (QAbstractButton* b : box->buttons()) {
                if (withoutAmpersand(b->text()) == withoutAmpersand(expected.button))
                    button = b;
            }
            if (!button)
                m_problems << QStringLiteral("box \"%1\" has no button \"%2\"")
                                  .arg(shown.title, expected.button);
        }
    }
    if (!button)
        button = box->escapeButton();
    if (!button)
        button = box->defaultButton();
    if (!button && !box->buttons().isEmpty())
        button = box->buttons().constFirst();
    shown.clicked = button ? withoutAmpersand(button->text()) : QString();
    m_transcript.append(shown);
    // The window under the box gets the keyboard back once the box is gone, as a window manager
    // gives it back: a little later, not within the click.
    QWidget* under = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    if (under && !qobject_cast<QMessageBox*>(under))
        m_under = under;
    else
        under = m_under;
    if (under) {
        QTimer::singleShot(0, under, [under] {
            if (under->isVisible() && !QApplication::activeModalWidget() &&
                QApplication::activeWindow() != under)
                QApplication::setActiveWindow(under);
        });
    }
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        box->reject();
}

namespace keys {

// A person's keys come with pauses in which the program handles what is waiting (a window
// getting the keyboard back after a box, timers that are due).
void settle()
{
    QCoreApplication::processEvents();
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

// The widget that takes the next key. A box that came and went a moment ago (a wait box of work
// beside the window, a message) hands the keyboard back to the window it came up over a little
// later, as a window manager does (WindowManagerStandIn): the key waits for that hand-back, which
// is waiting among the posted events, not for a time.
static QWidget* keyTarget()
{
    if (!focused())
        settle();
    return focused();
}

QString focusName()
{
    QWidget* w = focused();
    return w ? w->objectName() : QString();
}

void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* w = keyTarget();
        QVERIFY2(w, "no widget has the keyboard focus");
        QTest::keyClicks(w, QString(c));
        settle();
    }
}

void typeShifted(const QString& text)
{
    for (const QChar c : text) {
        QWidget* w = keyTarget();
        QVERIFY2(w, "no widget has the keyboard focus");
        if (!c.isUpper()) {
            QTest::keyClicks(w, QString(c));
            settle();
            continue;
        }
        QTest::keyPress(w, Qt::Key_Shift);
        QTest::sendKeyEvent(QTest::KeyAction::Click, focused(), Qt::Key(c.unicode()), QString(c),
                            Qt::ShiftModifier);
        QTest::keyRelease(focused(), Qt::Key_Shift);
        settle();
    }
}

void press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* w = keyTarget();
    QVERIFY2(w, "no widget has the keyboard focus");
    QTest::keyClick(w, Qt::Key(key), modifiers);
    settle();
}

void enter()
{
    press(Qt::Key_Return);
}

void typeEnter(const QString& text)
{
    type(text);
    enter();
}

void paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    press(Qt::Key_V, Qt::ControlModifier);
}

QList<PasteRoad> pasteRoads()
{
    return {PasteRoad::CtrlV, PasteRoad::ShiftInsert, PasteRoad::Menu, PasteRoad::Drop};
}

const char* roadName(PasteRoad road)
{
    switch (road) {
    case PasteRoad::CtrlV:
        return "Ctrl+V";
    case PasteRoad::ShiftInsert:
        return "Shift+Insert";
    case PasteRoad::Menu:
        return "menu Paste";
    case PasteRoad::Drop:
        return "drop";
    }
    return "";
}

void pasteBy(PasteRoad road, const QString& text)
{
    QWidget* box = keyTarget();
    QVERIFY2(box, "no widget has the keyboard focus");
    const QPoint at = box->rect().center();
    switch (road) {
    case PasteRoad::CtrlV:
        paste(text);
        return;
    case PasteRoad::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case PasteRoad::Menu: {
        QGuiApplication::clipboard()->setText(text);
        // Once the menu is up, its Paste entry is chosen by its letter.
        bool chosen = false;
        QTimer::singleShot(0, [&chosen] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                chosen = true;
                QTest::keyClick(menu, Qt::Key_P);
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        settle();
        QVERIFY2(chosen, "the box showed no menu");
        // The window system gives the keyboard back to the box the menu came up over.
        if (!focused() && box->isVisible()) {
            box->window()->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow());
            box->setFocus(Qt::PopupFocusReason);
        }
        settle();
        return;
    }
    case PasteRoad::Drop: {
        // The drag comes onto the box, then lets go.
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
        settle();
        return;
    }
    }
}

} // namespace keys

QString shownText(const QWidget* widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return {};
}

} // namespace vz::test
