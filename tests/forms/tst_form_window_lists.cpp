// The window base with the controls that hold a choice or a longer text: lists, options,
// multi-line boxes and number boxes, and boxes whose text a caller sets.

#include "RecordingLogic.h"
#include "forms/FormWindow.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace vz;
using namespace vz::forms;

namespace {

class ChoiceWindow : public FormWindow {
public:
    test::RecordingLogic& logic;

    ChoiceWindow()
        : FormWindow("frmChoice", "Choices"), logic(adopt(std::make_unique<test::RecordingLogic>()))
    {
        build({
            {"Text1", ControlKind::Box, {}, 60, 60, 1500, 330},
            {"List1", ControlKind::List, {}, 60, 500, 1500, 1200, "A\nB\nC"},
            {"Option1", ControlKind::Option, {}, 1800, 500, 1500, 300, "One"},
            {"Option2", ControlKind::Option, {}, 1800, 900, 1500, 300, "Two"},
        });
        addControl(new QPlainTextEdit, "Text2", this, 60, 1800, 3000, 900);
        addControl(new QSpinBox, "Text3", this, 60, 2800, 1000, 330);
        seedScreenState();
    }
    template <typename W> W* widget(const char* name)
    {
        return qobject_cast<W*>(control(QLatin1String(name)));
    }
};

} // namespace

class FormWindowListsTest : public QObject {
    Q_OBJECT
private slots:
    // Text set into a box by a caller reaches the logic as typed text; text the logic sets does
    // not come back to it.
    void callerSetTextReachesTheLogic()
    {
        ChoiceWindow w;
        w.widget<QLineEdit>("Text1")->setText("typed");
        w.widget<QPlainTextEdit>("Text2")->setPlainText("two\nlines");
        w.widget<QSpinBox>("Text3")->setValue(4);
        QCOMPARE(w.logic.events,
                 QStringList({"typed:Text1:typed", "typed:Text2:two\nlines", "typed:Text3:4"}));
        w.logic.events.clear();
        ScreenState& screen = w.logic.screen();
        screen.setText("Text1", "set");
        screen.setText("Text2", "by\nlogic");
        screen.setText("Text3", "7");
        QCOMPARE(w.widget<QLineEdit>("Text1")->text(), QString("set"));
        QCOMPARE(w.widget<QPlainTextEdit>("Text2")->toPlainText(), QString("by\nlogic"));
        QCOMPARE(w.widget<QSpinBox>("Text3")->value(), 7);
        QVERIFY(w.logic.events.isEmpty());
    }

    // A list's chosen entry goes both ways, and survives new entries only when the logic says.
    void listRowGoesBothWays()
    {
        ChoiceWindow w;
        ScreenState& screen = w.logic.screen();
        QCOMPARE(screen.text("List1"), QString("A\nB\nC"));
        QCOMPARE(screen.row("List1"), -1);
        auto* list = w.widget<QListWidget>("List1");
        list->setCurrentRow(2);
        QCOMPARE(screen.row("List1"), 2);
        QCOMPARE(w.logic.events, QStringList{"row:List1:2"});
        w.logic.events.clear();
        screen.setRow("List1", 0);
        QCOMPARE(list->currentRow(), 0);
        screen.setText("List1", "X\nY");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(w.logic.events.isEmpty());
    }

    // Options: the logic's choice shows, the user's click reaches the logic as "1" and a click.
    void optionsGoBothWays()
    {
        ChoiceWindow w;
        ScreenState& screen = w.logic.screen();
        QCOMPARE(screen.text("Option1"), QString("0"));
        screen.setText("Option2", "1");
        screen.setText("Option1", "0");
        QVERIFY(w.widget<QRadioButton>("Option2")->isChecked());
        w.widget<QRadioButton>("Option1")->click();
        QCOMPARE(w.logic.events, QStringList({"typed:Option1:1", "click:Option1"}));
        QVERIFY(!w.widget<QRadioButton>("Option2")->isChecked());
    }
};

VZ_TEST(FormWindowListsTest)
#include "tst_form_window_lists.moc"
