// The window base widens a date picker, a number box or a button designed too narrow for its
// widest value or its caption, and moves what lies right of it on its line.

#include "RecordingLogic.h"
#include "forms/FormWindow.h"
#include "forms/WholeBoxes.h"
#include "platform/Twips.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::forms;

namespace {

// A search row as the register windows lay it out: "From:" a picker "To:" a picker, in a frame
// beside a list; a row of number boxes; a row of buttons in a frame.
class RangeWindow : public FormWindow {
public:
    RangeWindow(int pickerWidth, int boxWidth, int buttonWidth)
        : FormWindow("frmRange", "Range"), logic(adopt(std::make_unique<test::RecordingLogic>()))
    {
        build({
            {"Frame3", ControlKind::Frame, {}, 120, 120, 2 * pickerWidth + 1100, 600},
            {"Label1", ControlKind::Label, "Frame3", 60, 150, 540, 300, "From:"},
            {"DTP1", ControlKind::Date, "Frame3", 640, 120, pickerWidth, 330, "dd-MMMM-yyyy"},
            {"Label2", ControlKind::Label, "Frame3", 640 + pickerWidth + 40, 150, 330, 300, "To:"},
            {"DTP2", ControlKind::Date, "Frame3", 640 + pickerWidth + 400, 120, pickerWidth, 330,
             "dd-MMMM-yyyy"},
            {"List1", ControlKind::List, {}, 120, 900, 4200, 1000},
            {"Frame4", ControlKind::Frame, {}, 120, 2000, 6000, 600},
            {"Command1", ControlKind::Button, "Frame4", 60, 60, buttonWidth, 400, "Add / Save"},
            {"Command2", ControlKind::Button, "Frame4", 60 + buttonWidth + 50, 60, buttonWidth, 400,
             "Delete"},
        });
        auto* retail = new QLineEdit;
        retail->setMaxLength(7);
        retail->setAlignment(Qt::AlignRight);
        addControl(retail, "Txt10", this, 120, 2700, boxWidth, 330);
        addControl(new QLineEdit, "Txt3", this, 120 + boxWidth, 2700, 1500, 330);
        seedScreenState();
    }
    QWidget* at(const char* name) { return control(QLatin1String(name)); }

    test::RecordingLogic& logic;
};

} // namespace

class FormWindowWidthsTest : public QObject {
    Q_OBJECT
private slots:
    // Designed too narrow, the controls are widened and their neighbours move right; designed
    // wide enough, nothing moves.
    void valuesAndCaptionsShowWhole_data()
    {
        QTest::addColumn<int>("pickerWidth");
        QTest::addColumn<int>("boxWidth");
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<bool>("moved");
        QTest::newRow("too narrow") << 1300 << 500 << 700 << true;
        QTest::newRow("wide enough") << 3200 << 1500 << 1600 << false;
    }
    void valuesAndCaptionsShowWhole()
    {
        QFETCH(int, pickerWidth);
        QFETCH(int, boxWidth);
        QFETCH(int, buttonWidth);
        QFETCH(bool, moved);
        RangeWindow w(pickerWidth, boxWidth, buttonWidth);
        for (const char* name : {"DTP1", "DTP2"})
            QCOMPARE(dateRoomMissing(qobject_cast<QDateEdit*>(w.at(name))), 0);
        QCOMPARE(valueRoomMissing(w.at("Txt10")), 0);
        QCOMPARE(captionRoomMissing(qobject_cast<QPushButton*>(w.at("Command1"))), 0);
        QCOMPARE(w.at("DTP1")->width() > twipsToPixels(pickerWidth), moved);
        QCOMPARE(w.at("Label2")->x() > twipsToPixels(640 + pickerWidth + 40), moved);
        QCOMPARE(w.at("Command2")->x() > twipsToPixels(60 + buttonWidth + 50), moved);
        QCOMPARE(w.at("Txt3")->x() > twipsToPixels(120 + boxWidth), moved);
        // The frame grew to hold them; the list below the pickers kept its place and size.
        QVERIFY(w.at("Frame3")->rect().contains(w.at("DTP2")->geometry()));
        QCOMPARE(w.at("List1")->geometry(), QRect(twipsToPixels(120), twipsToPixels(900),
                                                  twipsToPixels(4200), twipsToPixels(1000)));
        w.resize(w.sizeHint());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList findings = test::checkWindow(&w, w.rect());
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
    }
};

VZ_TEST(FormWindowWidthsTest)
#include "tst_form_window_widths.moc"
