// The window base driven by keys and clicks over a small logic that records what reaches it.

#include "forms/ControlNames.h"
#include "forms/FormWindow.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace vz;
using namespace vz::forms;
namespace keys = vz::test::keys;

namespace {

// Records every event as "event:control[:detail]"; Enter in a box moves on to the next one, F5
// is taken, "x" is swallowed and "a" is typed as "A".
class RecordingLogic : public WindowLogic {
public:
    ScreenState& screen() override { return m_screen; }
    QStringList events;
    FlexGrid grid; // a control the logic owns, as the pickers are

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers) override
    {
        if (key != Qt::Key_F5)
            return false;
        events << "F5:" + control;
        return true;
    }
    int keyPress(const QString& control, int ascii) override
    {
        if (ascii == 13) {
            m_screen.placeFocus(control == "Text1" ? "Text2" : "Text1");
            m_screen.selectAll(m_screen.focus());
            return 0;
        }
        if (ascii == 'x')
            return 0;
        return ascii == 'a' ? 'A' : ascii;
    }
    void textTyped(const QString& control, const QString& text) override
    {
        m_screen.textTyped(control, text);
        events << "typed:" + control + ":" + text;
    }
    void dateChosen(const QString& control, const QDate& day) override
    {
        events << "date:" + control + ":" + day.toString(Qt::ISODate);
    }
    void focusArrived(const QString& control) override { events << "focus:" + control; }
    void clicked(const QString& control) override { events << "click:" + control; }
    void doubleClicked(const QString& control) override { events << "double:" + control; }
    void timerTick(const QString& timer) override { events << "tick:" + timer; }

private:
    ScreenState m_screen;
};

class SmallWindow : public FormWindow {
public:
    RecordingLogic& logic;

    explicit SmallWindow(bool logicSetsFirst = false)
        : FormWindow("frmSmall", "Small"), logic(adopt(std::make_unique<RecordingLogic>()))
    {
        if (logicSetsFirst)
            logic.screen().setText("Text2", "set before the window");
        build({
            {"Frame1", ControlKind::Group, {}, 60, 60, 5000, 2500, "Filter"},
            {"Text1", ControlKind::Box, "Frame1", 120, 300, 1500, 330},
            {"Text2", ControlKind::Box, "Frame1", 120, 700, 1500, 330, "two"},
            {"DTP1", ControlKind::Date, "Frame1", 120, 1100, 1500, 330},
            {"Label1", ControlKind::Label, "Frame1", 1800, 300, 1500, 300, "Click me", Clickable},
            {"Label2", ControlKind::Label, "Frame1", 1800, 700, 1500, 300, "Hidden", Hidden},
            {"Command1", ControlKind::Button, {}, 60, 2700, 1500, 400, "&Show", NoFocus},
        });
        addControl(&logic.grid, "MSF1", this, 60, 3200, 5000, 1500);
        addTimer("Timer1", 1000);
        seedScreenState();
        resize(twipsToPixels(6000), twipsToPixels(5000));
    }
};

// A tab strip with a label on its second tab, and two option buttons.
class TabWindow : public FormWindow {
public:
    RecordingLogic& logic;

    TabWindow() : FormWindow("frmTabs", "Tabs"), logic(adopt(std::make_unique<RecordingLogic>()))
    {
        build({
            {"SST", ControlKind::Tabs, {}, 60, 60, 5000, 3000, "One\nTwo"},
            {"Label1", ControlKind::Label, tabPage("SST", 1), 120, 120, 1500, 300, "On two"},
            {"Option1", ControlKind::Option, {}, 60, 3200, 1500, 300, "A"},
            {"Option2", ControlKind::Option, {}, 60, 3600, 1500, 300, "B"},
        });
        seedScreenState();
    }
};

} // namespace

class FormWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The table's rows become named controls in their parents, placed in twips, with the
    // screen state seeded from them; what the logic set before keeps what it set.
    void buildsTheTable()
    {
        SmallWindow w(true);
        QCOMPARE(w.control("Text1")->parentWidget(), w.control("Frame1"));
        QCOMPARE(w.control("Command1")->parentWidget(), &w);
        QCOMPARE(w.control("Text1")->geometry(), QRect(twipsToPixels(120), twipsToPixels(300),
                                                       twipsToPixels(1500), twipsToPixels(330)));
        QCOMPARE(w.control("frmSmall"), &w);
        QCOMPARE(w.windowTitle(), QString("Small"));
        ScreenState& screen = w.logic.screen();
        QCOMPARE(screen.text("Label1"), QString("Click me"));
        QVERIFY(!screen.control("Label2").visible);
        // A button a click leaves the focus beside is still reached by Tab.
        QVERIFY(screen.control("Command1").tabStop);
        QCOMPARE(w.control("Command1")->focusPolicy(), Qt::TabFocus);
        QCOMPARE(qobject_cast<QLineEdit*>(w.control("Text2"))->text(),
                 QString("set before the window"));
        screen.setText("Label1", "changed");
        QCOMPARE(qobject_cast<QLabel*>(w.control("Label1"))->text(), QString("changed"));
        screen.setVisible("Label2", true);
        QVERIFY(!w.control("Label2")->isHidden());
    }

    // Keys go to the logic in the focused box: a key it takes, one it swallows, one it changes,
    // and Enter that moves on without a focus event for the logic's own move.
    void keysReachTheLogic()
    {
        SmallWindow w;
        w.logic.screen().placeFocus("Text1");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        w.logic.events.clear();
        keys::type("bax");
        QCOMPARE(w.logic.screen().text("Text1"), QString("bA"));
        keys::press(Qt::Key_F5);
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text2"));
        QCOMPARE(qobject_cast<QLineEdit*>(w.control("Text2"))->selectedText(), QString("two"));
        keys::press(Qt::Key_Tab);
        QCOMPARE(w.logic.events,
                 QStringList({"typed:Text1:b", "typed:Text1:bA", "F5:Text1", "focus:DTP1"}));
        // The picker's own text box speaks for the picker.
        w.logic.events.clear();
        keys::press(Qt::Key_F5);
        QCOMPARE(w.logic.events, QStringList{"F5:DTP1"});
        qobject_cast<QDateEdit*>(w.control("DTP1"))->setDate(QDate(2024, 3, 5));
        QCOMPARE(w.logic.events.last(), QString("date:DTP1:2024-03-05"));
    }

    // A window opens with the text of the box it opens in selected: the first key typed
    // replaces it, as in a box Tab comes to.
    void opensWithItsBoxSelected()
    {
        SmallWindow w;
        w.logic.screen().placeFocus("Text2");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(keys::focusName(), QString("Text2"));
        keys::type("7");
        QCOMPARE(w.logic.screen().text("Text2"), QString("7"));
    }

    // Qt moves the focus off a box the logic disables: that move is not the user's and does not
    // reach the logic as one; the user's next move does.
    void disablingTheFocusedBoxIsNoFocusEvent()
    {
        SmallWindow w;
        w.logic.screen().placeFocus("Text1");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        w.logic.events.clear();
        w.logic.screen().setEnabled("Text1", false);
        QCOMPARE(keys::focusName(), QString("Text2"));
        QCOMPARE(w.logic.events, QStringList{});
        keys::press(Qt::Key_Tab);
        QCOMPARE(w.logic.events, QStringList{"focus:DTP1"});
    }

    // Buttons, clickable labels and their double clicks; named timers tick into the logic.
    void clicksAndTimers()
    {
        SmallWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.logic.events.clear(); // the focus arriving in the first box
        QTest::mouseClick(w.control("Command1"), Qt::LeftButton);
        QTest::mouseClick(w.control("Label1"), Qt::LeftButton);
        QTest::mouseDClick(w.control("Label1"), Qt::LeftButton);
        QTest::mouseClick(w.control("Frame1"), Qt::LeftButton); // not clickable
        QVERIFY(QMetaObject::invokeMethod(w.findChild<QTimer*>("Timer1"), "timeout"));
        QCOMPARE(w.logic.events,
                 QStringList({"click:Command1", "click:Label1", "double:Label1", "tick:Timer1"}));
    }

    // A tab strip's pages hold the controls of its tabs; the user's choice of a tab reaches the
    // logic, the logic's own choice shows without coming back; option buttons show "1" or "0".
    void tabsAndOptions()
    {
        TabWindow w;
        auto* tabs = qobject_cast<QTabWidget*>(w.control("SST"));
        QCOMPARE(tabs->tabText(1), QString("Two"));
        QCOMPARE(w.control("Label1")->parentWidget(), tabs->widget(1));
        QCOMPARE(w.logic.screen().text("SST"), QString("0"));
        QCOMPARE(w.logic.screen().text("Option1"), QString("0"));
        tabs->setCurrentIndex(1);
        QCOMPARE(w.logic.events, QStringList{"typed:SST:1"});
        w.logic.screen().setText("SST", "0");
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(w.logic.events, QStringList{"typed:SST:1"});
        w.logic.screen().setText("Option2", "1");
        QVERIFY(qobject_cast<QRadioButton*>(w.control("Option2"))->isChecked());
    }

    // A window goes with the grid its logic owns, and no event of that grid reaches a logic
    // that is gone.
    void closesWithItsLogic()
    {
        auto* w = new SmallWindow;
        QPointer<FlexGrid> grid(&w->logic.grid);
        w->logic.screen().placeFocus("MSF1");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->closeWindow();
        QTRY_VERIFY(grid.isNull());
    }
};

VZ_TEST(FormWindowTest)
#include "tst_form_window.moc"
