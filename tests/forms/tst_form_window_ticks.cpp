// The window base's ticks and options: whatever changes one (a click, Space, an arrow key, an
// accessibility action, a caller), the logic hears its state and a click once per change (for
// an option, its coming on), and nothing of a change it made itself.

#include "RecordingLogic.h"
#include "forms/FormWindow.h"
#include "platform/Twips.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace vz;
using namespace vz::forms;
namespace keys = vz::test::keys;

namespace {

// A tick and a group of two options, the first of them on.
class TickWindow : public FormWindow {
public:
    test::RecordingLogic& logic;

    TickWindow()
        : FormWindow("frmTicks", "Ticks"), logic(adopt(std::make_unique<test::RecordingLogic>()))
    {
        build({
            {"Check1", ControlKind::Check, {}, 120, 120, 2500, 300, "Tick"},
            {"Frame1", ControlKind::Group, {}, 120, 600, 3000, 1200, "Choose"},
            {"Option1(0)", ControlKind::Option, "Frame1", 120, 300, 2500, 300, "One"},
            {"Option1(1)", ControlKind::Option, "Frame1", 120, 700, 2500, 300, "Two"},
        });
        logic.screen().setText("Option1(0)", "1");
        seedScreenState();
        resize(twipsToPixels(3600), twipsToPixels(2200));
    }
    QAbstractButton* button(const QString& name) const
    {
        return qobject_cast<QAbstractButton*>(control(name));
    }
};

// A click where a person clicks a tick or an option: on its mark.
void clickMark(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// An accessibility client's action on a control, as a screen reader or a test robot runs it.
void accessibleAction(QWidget* widget, const QString& action)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face && face->actionInterface());
    QVERIFY2(face->actionInterface()->actionNames().contains(action),
             qPrintable(face->actionInterface()->actionNames().join(", ")));
    face->actionInterface()->doAction(action);
}

using Change = std::function<void(TickWindow&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class FormWindowTicksTest : public QObject {
    Q_OBJECT
private slots:
    void eachChangeReachesTheLogicOnce_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("events");
        const QStringList ticked = {"typed:Check1:1", "click:Check1"};
        const QStringList secondChosen = {"typed:Option1(1):1", "click:Option1(1)"};
        QTest::newRow("tick clicked")
            << Change([](TickWindow& w) { clickMark(w.button("Check1")); }) << ticked;
        QTest::newRow("tick by Space") << Change([](TickWindow& w) {
            w.button("Check1")->setFocus();
            keys::press(Qt::Key_Space);
        }) << ticked;
        QTest::newRow("tick set by a caller")
            << Change([](TickWindow& w) { w.button("Check1")->setChecked(true); }) << ticked;
        QTest::newRow("tick by its accessibility action") << Change([](TickWindow& w) {
            accessibleAction(w.button("Check1"), QAccessibleActionInterface::toggleAction());
        }) << ticked;
        QTest::newRow("tick cleared by Space") << Change([](TickWindow& w) {
            w.logic.screen().setText("Check1", "1");
            w.logic.events.clear();
            w.button("Check1")->setFocus();
            keys::press(Qt::Key_Space);
        }) << QStringList({"typed:Check1:0", "click:Check1"});
        QTest::newRow("tick set by the logic")
            << Change([](TickWindow& w) { w.logic.screen().setText("Check1", "1"); })
            << QStringList();

        QTest::newRow("option clicked")
            << Change([](TickWindow& w) { clickMark(w.button("Option1(1)")); }) << secondChosen;
        QTest::newRow("option by an arrow key") << Change([](TickWindow& w) {
            w.button("Option1(0)")->setFocus();
            keys::press(Qt::Key_Down);
        }) << secondChosen;
        QTest::newRow("option by Space") << Change([](TickWindow& w) {
            w.button("Option1(1)")->setFocus();
            keys::press(Qt::Key_Space);
        }) << secondChosen;
        QTest::newRow("option set by a caller")
            << Change([](TickWindow& w) { w.button("Option1(1)")->setChecked(true); })
            << secondChosen;
        QTest::newRow("option by its accessibility action") << Change([](TickWindow& w) {
            accessibleAction(w.button("Option1(1)"), QAccessibleActionInterface::toggleAction());
        }) << secondChosen;
        QTest::newRow("option already on clicked")
            << Change([](TickWindow& w) { clickMark(w.button("Option1(0)")); })
            << QStringList({"typed:Option1(0):1", "click:Option1(0)"});
        QTest::newRow("option set by a caller, then clicked again") << Change([](TickWindow& w) {
            w.button("Option1(1)")->setChecked(true);
            clickMark(w.button("Option1(1)"));
        }) << secondChosen + QStringList({"typed:Option1(1):1", "click:Option1(1)"});
        QTest::newRow("option chosen by the logic") << Change([](TickWindow& w) {
            w.logic.screen().setText("Option1(1)", "1");
            w.logic.screen().setText("Option1(0)", "0");
        }) << QStringList();
    }

    void eachChangeReachesTheLogicOnce()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, events);
        TickWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        keys::settle();
        w.logic.events.clear();
        change(w);
        keys::settle();
        QCOMPARE(w.logic.events, events);
        // The tick and the option that may come on show what the logic holds (the option
        // going off is the logic's to clear).
        for (const QString name : {"Check1", "Option1(1)"})
            QCOMPARE(w.logic.screen().text(name),
                     w.button(name)->isChecked() ? QString("1") : QString("0"));
    }
};

VZ_TEST(FormWindowTicksTest)
#include "tst_form_window_ticks.moc"
