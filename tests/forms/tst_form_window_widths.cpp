// The window base widens a date picker, a number box or a button designed too narrow for its
// widest value or its caption, and moves what lies right of it on its line.

#include "RecordingLogic.h"
#include "forms/FormWindow.h"
#include "forms/WholeBoxes.h"
#include "platform/Twips.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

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

// A heading row over a row of boxes in a frame below it, as the purchase windows lay them out
// ("Code" over a box of text, "Qty" over a box of eight digits, a left-aligned "Disc" over the
// discount); a box of an entry number, a list box of salesmen, a caption with a card number; and
// a status bar of a stock panel between two blank ones, each `panelWidth` twips wide.
class FiguresWindow : public FormWindow {
public:
    explicit FiguresWindow(int panelWidth)
        : FormWindow("frmFigures", "Figures"),
          logic(adopt(std::make_unique<test::RecordingLogic>()))
    {
        build({
            {"Label1", ControlKind::Label, {}, 120, 100, 600, 280, "Code", Centred},
            {"Label2", ControlKind::Label, {}, 740, 100, 400, 280, "Qty", Centred},
            {"Label3", ControlKind::Label, {}, 1180, 100, 900, 280, "Disc"},
            {"Frame1", ControlKind::Frame, {}, 120, 400, 2400, 400},
            {"Txt1(0)", ControlKind::Box, "Frame1", 0, 0, 600, 360},
            {"Txt4(0)", ControlKind::Box, "Frame1", 620, 0, 400, 360},
            {"Txt5(0)", ControlKind::Box, "Frame1", 1040, 0, 900, 360},
            {"Text2", ControlKind::Box, {}, 120, 1000, 300, 360, "30616", Number},
            {"Combo1", ControlKind::Combo, {}, 500, 1000, 900, 360, "0      General", Number},
            {"Label10", ControlKind::Label, {}, 1500, 1000, 700, 300, "Card # :"},
        });
        qobject_cast<QLineEdit*>(control("Txt4(0)"))->setMaxLength(8);
        holdWhole("Label10", "Card # : 123456789");
        addStatusBar("SB1", this, 120, 1600, 300,
                     {{panelWidth}, {panelWidth, {}, "Stock : 123456"}, {panelWidth}});
        seedScreenState();
    }
    QWidget* at(const char* name) { return control(QLatin1String(name)); }
    QRect placeOf(const char* name)
    {
        return {at(name)->mapTo(this, QPoint(0, 0)), at(name)->size()};
    }

    test::RecordingLogic& logic;
};

// A window of the controls a table gives, widened as every window is.
class TableWindow : public FormWindow {
public:
    explicit TableWindow(std::initializer_list<ControlSpec> table)
        : FormWindow("frmTable", "Table"), logic(adopt(std::make_unique<test::RecordingLogic>()))
    {
        build(table);
        seedScreenState();
    }
    test::RecordingLogic& logic;
};

bool anyStartsWith(const QStringList& findings, const QString& start)
{
    return std::any_of(findings.begin(), findings.end(),
                       [&](const QString& finding) { return finding.startsWith(start); });
}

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

    // A box, a list box and a caption too narrow for their figures are widened; the headings
    // move with their columns: "Qty" still spans its widened box, "Disc" keeps its place from
    // its box's left edge.
    void figuresShowWholeUnderTheirHeadings()
    {
        FiguresWindow w(1000);
        for (const char* name : {"Txt4(0)", "Text2", "Combo1", "Label10"})
            QVERIFY2(valueRoomMissing(w.at(name)) == 0, name);
        QVERIFY(w.at("Txt4(0)")->width() > twipsToPixels(400));
        QVERIFY(w.at("Combo1")->width() > twipsToPixels(900));
        for (const auto& [heading, column] :
             {std::pair{"Label1", "Txt1(0)"}, {"Label2", "Txt4(0)"}}) {
            QCOMPARE(w.placeOf(heading).left(), w.placeOf(column).left());
            QCOMPARE(w.placeOf(heading).width(), w.placeOf(column).width());
        }
        QCOMPARE(w.placeOf("Label3").left() - w.placeOf("Txt5(0)").left(),
                 twipsToPixels(1180) - twipsToPixels(1160));
        w.resize(w.sizeHint());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.at("Text2")->property("text").toString(), QString("30616"));
        const QStringList findings = test::checkWindow(&w, w.rect());
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
    }

    // The window check finds what the widening is there to prevent: a heading off its column,
    // one caption over several columns, a list box and a status panel cutting their figures.
    void checkFindsHeadingsOffTheirColumnsAndCutFigures()
    {
        FiguresWindow w(1000);
        QWidget* qty = w.at("Label2");
        qty->move(w.at("Label1")->x(), qty->y());
        w.at("Combo1")->resize(twipsToPixels(600), w.at("Combo1")->height());
        w.at("SB1(2)")->resize(twipsToPixels(400), w.at("SB1(2)")->height());
        qobject_cast<QLabel*>(w.at("SB1(2)"))->setText("Stock : 123456");
        w.resize(w.sizeHint());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList findings = test::checkWindow(&w, w.rect());
        for (const char* start :
             {"Label2: heading \"Qty\" stands off its column Txt4(0)", "Combo1: shows \"0 ",
              "SB1(2): caption \"Stock : 123456\" is cut"})
            QVERIFY2(anyStartsWith(findings, start), qPrintable(findings.join('\n')));

        TableWindow one({
            {"Label1",
             ControlKind::Label,
             {},
             120,
             100,
             2600,
             280,
             "Code                              Qty"},
            {"Text1", ControlKind::Box, {}, 120, 400, 900, 360},
            {"Text2", ControlKind::Box, {}, 1040, 400, 900, 360},
        });
        one.resize(one.sizeHint());
        one.show();
        QVERIFY(QTest::qWaitForWindowExposed(&one));
        const QStringList oneCaption = test::checkWindow(&one, one.rect());
        QVERIFY2(anyStartsWith(oneCaption, "Label1: one caption \"Code Qty\" heads 2 columns"),
                 qPrintable(oneCaption.join('\n')));
    }

    // A status bar's panel too narrow for its widest text takes room from the blank panels, and
    // the bar widens only by what they cannot give.
    void statusPanelsTakeRoomFromBlankOnes_data()
    {
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<bool>("barWidens");
        QTest::newRow("blank panels give the room") << 1000 << false;
        QTest::newRow("blank panels too narrow") << 300 << true;
    }
    void statusPanelsTakeRoomFromBlankOnes()
    {
        QFETCH(int, panelWidth);
        QFETCH(bool, barWidens);
        FiguresWindow w(panelWidth);
        QWidget* stock = w.at("SB1(2)");
        QCOMPARE(valueRoomMissing(stock), 0);
        QCOMPARE(w.at("SB1")->width() > twipsToPixels(3 * panelWidth), barWidens);
        QVERIFY(w.at("SB1(1)")->width() < twipsToPixels(panelWidth));
        QCOMPARE(w.at("SB1(1)")->geometry().right() + 1, stock->x());
        QCOMPARE(stock->geometry().right() + 1, w.at("SB1(3)")->x());
        QVERIFY(w.at("SB1")->rect().contains(w.at("SB1(3)")->geometry()));
    }
};

VZ_TEST(FormWindowWidthsTest)
#include "tst_form_window_widths.moc"
