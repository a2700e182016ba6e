// The window base's choices, tabs, texts of several lines and double clicks, over a small logic
// that records what reaches it.

#include "RecordingLogic.h"
#include "forms/FormWindow.h"
#include "platform/Twips.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::forms;

namespace {

class ChoicesWindow : public FormWindow {
public:
    test::RecordingLogic& logic;

    ChoicesWindow()
        : FormWindow("frmChoices", "Choices"),
          logic(adopt(std::make_unique<test::RecordingLogic>()))
    {
        build({
            {"Page1", ControlKind::Frame, {}, 0, 0, 5000, 2000},
            {"Combo1", ControlKind::Combo, "Page1", 120, 120, 2500, 330, "first\nsecond"},
            {"Text1", ControlKind::Box, "Page1", 120, 600, 2500, 330},
            {"Option1(0)", ControlKind::Option, "Page1", 120, 1000, 1500, 300, "One"},
            {"Option1(1)", ControlKind::Option, "Page1", 1800, 1000, 1500, 300, "Two"},
            {"Page2", ControlKind::Frame, {}, 0, 0, 5000, 2000},
        });
        addControl(new QPlainTextEdit, "Text2", control("Page2"), 120, 120, 4000, 1000);
        auto* tabs = new QTabWidget;
        tabs->addTab(control("Page1"), "First");
        tabs->addTab(control("Page2"), "Second");
        addControl(tabs, "SST", this, 60, 60, 5200, 2600);
        auto* bar = new QTabBar;
        bar->addTab("A");
        bar->addTab("B");
        addControl(bar, "SST2", this, 60, 2800, 5200, 400);
        seedScreenState();
        resize(twipsToPixels(5400), twipsToPixels(3400));
    }
};

} // namespace

class FormWindowChoicesTest : public QObject {
    Q_OBJECT
private slots:
    // The design is seeded: a combo's current choice, a tab's number, an option's tick.
    void designIsSeeded()
    {
        ChoicesWindow w;
        const ScreenState& screen = w.logic.screen();
        QCOMPARE(screen.text("Combo1"), QString("first"));
        QCOMPARE(screen.text("SST"), QString("0"));
        QCOMPARE(screen.text("SST2"), QString("0"));
        QCOMPARE(screen.text("Option1(0)"), QString("0"));
        QVERIFY(!screen.control("Combo1").entries);
    }

    // The logic's choices, tabs, ticks and texts of several lines show on their widgets, and its
    // own changes do not come back to it as typing.
    void stateShows()
    {
        ChoicesWindow w;
        ScreenState& screen = w.logic.screen();
        auto* combo = qobject_cast<QComboBox*>(w.control("Combo1"));
        screen.setEntries("Combo1", {"7  Fuel", "9  Rent"});
        screen.setText("Combo1", "9  Rent");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("7  Fuel"));
        QCOMPARE(combo->currentText(), QString("9  Rent"));
        screen.setText("SST", "1");
        QCOMPARE(qobject_cast<QTabWidget*>(w.control("SST"))->currentIndex(), 1);
        screen.setText("SST2", "1");
        QCOMPARE(qobject_cast<QTabBar*>(w.control("SST2"))->currentIndex(), 1);
        screen.setText("Option1(1)", "1");
        QVERIFY(qobject_cast<QRadioButton*>(w.control("Option1(1)"))->isChecked());
        screen.setText("Text2", "two\nlines");
        QCOMPARE(qobject_cast<QPlainTextEdit*>(w.control("Text2"))->toPlainText(),
                 QString("two\nlines"));
        screen.setLocked("Text2", true);
        QVERIFY(qobject_cast<QPlainTextEdit*>(w.control("Text2"))->isReadOnly());
        // The combo's own echo of the choice the logic made is the only event.
        QCOMPARE(w.logic.events, QStringList{"typed:Combo1:9  Rent"});
    }

    // A tab clicked (the shown one too) is typed and clicked; a tab changed otherwise is typed;
    // a text of several lines is typed whatever changed it; every double click arrives.
    void eventsReachTheLogic()
    {
        ChoicesWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTabBar* bar = qobject_cast<QTabWidget*>(w.control("SST"))->tabBar();
        w.logic.events.clear();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(w.logic.events, QStringList({"typed:SST:1", "click:SST", "typed:SST:1",
                                              "typed:SST:1", "click:SST"}));
        w.logic.events.clear();
        qobject_cast<QTabBar*>(w.control("SST2"))->setCurrentIndex(1);
        qobject_cast<QPlainTextEdit*>(w.control("Text2"))->setPlainText("x");
        QCOMPARE(w.logic.events, QStringList({"typed:SST2:1", "typed:Text2:x"}));
        QCOMPARE(w.logic.screen().text("Text2"), QString("x"));

        bar->setCurrentIndex(0);
        w.logic.events.clear();
        auto* box = w.control("Text1");
        QTest::mouseDClick(box, Qt::LeftButton);
        QCOMPARE(w.logic.events, QStringList{"double:Text1"});
        QVERIFY(box->hasFocus()); // the box itself took its clicks as well
    }
};

VZ_TEST(FormWindowChoicesTest)
#include "tst_form_window_choices.moc"
