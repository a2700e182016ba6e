/*
 * Tests the label generator through its named controls: a test fills the database with items and
 * settings, opens the generator in a LabelBench, types codes and copies, and clicks Command2 to
 * print. Results are read from the rows stored under the workstation's key, from the report shown
 * with its texts, and from the screen state. Settings must be in the database before open(), which
 * reads them into the controls. An expected message is registered before the click that raises it,
 * and each test ends by verifying the prompt. The plain and batch variants differ in their
 * settings column, Vallu4 or Vallu2.
 */
#include "LabelFixture.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "labels/LabelSheets.h"
#include "platform/FlexGrid.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::test;
using labels::LabelGenerator;
using labels::LabelRoutine;

namespace {

// The columns go in pairs, one pair for a label from left to right: the starred barcode text, then
// the caption. F2 and A2 are the first label of a row, D2 and E2 the third.
const QStringList kThreeAcross = {"F2", "A2", "B2", "C2", "D2", "E2"};

// The amounts are the STP and then the retail price. Several tests lean on these exact items: B2
// has an STP of 0, the two Panadols share the beginning that a search types, and Q'1 holds a
// quote, a percent sign and an underscore, which mean something in SQL text and patterns.
void fillItems(TestEnv& env)
{
    setBusinessName(env, "City Traders");
    addLabelItem(env.db(), "A1", "Aspirin", 99.5, 120);
    addLabelItem(env.db(), "B2", "Bandage", 0, 40);
    addLabelItem(env.db(), "PAN1", "Panadol", 10);
    addLabelItem(env.db(), "PAN2", "Panadol Extra", 12);
    addLabelItem(env.db(), "Q'1", "Odd%_Name", 5);
}

// Settings that print product and price by code at the STP, layout and columns as given.
void useLayout(TestEnv& env, InfoColumn column, int layout, int columns)
{
    // The eight values fill settings rows 4 to 11 in order: the ticks Check1 to Check3, the layout
    // (7), the columns (8), the heading (9, left null here), the product kind (10, where 1 is the
    // code) and the price kind (11, where 0 is the STP).
    setLabelSettings(env.db(), column,
                     {Value("1"), Value("1"), Value("1"), Value(QString::number(layout)),
                      Value(QString::number(columns)), Value::null(), Value("1"), Value("0")});
}

} // namespace

// QtTest runs each private slot as a test and calls the slot of the same name ending in _data
// first, repeating the test once for each row it adds. Each test builds its own TestEnv, so none
// depends on what another stored.
class LabelGeneratorTest : public QObject {
    Q_OBJECT
private slots:
    void dispatchChoosesRoutineReportAndColumns_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("routine");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("read");
        const QStringList three = kThreeAcross;
        const QStringList four = {"A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2"};
        // The stored column count disagrees with the result on purpose: 1 here and 3 in the next
        // row, while the routines print three and four across.
        QTest::newRow("large fonts, columns not consulted")
            << 1 << 1 << int(LabelRoutine::LabelsThreeAcross) << "rptBC" << three;
        QTest::newRow("small fonts, columns not consulted")
            << 2 << 3 << int(LabelRoutine::LabelsFourAcross) << "rptBarcode" << four;
        QTest::newRow("thermal single") << 3 << 1 << int(LabelRoutine::LabelsSingle)
                                        << "rptBCThermal" << QStringList{"A2", "B2"};
        QTest::newRow("thermal two") << 3 << 2 << int(LabelRoutine::LabelsTwoAcross) << "rptTBC2"
                                     << QStringList{"F2", "A2", "B2", "C2"};
        QTest::newRow("thermal three")
            << 3 << 3 << int(LabelRoutine::LabelsThreeAcross) << "rptTBC3" << three;
    }
    void dispatchChoosesRoutineReportAndColumns()
    {
        QFETCH(int, layout);
        QFETCH(int, columns);
        QFETCH(int, routine);
        QFETCH(QString, report);
        QFETCH(QStringList, read);
        const labels::LabelDispatch dispatch = labels::labelDispatch(layout, columns);
        QCOMPARE(int(dispatch.routine), routine);
        QCOMPARE(dispatch.report, report);
        QCOMPARE(labels::labelColumns(dispatch.routine), read);
        // A label takes two columns, so six columns mean 3 across and eight mean 4.
        QCOMPARE(dispatch.across, int(read.size()) / 2);

        // A print with that setting fills the report it names, over the columns in that order.
        TestEnv env;
        fillItems(env);
        useLayout(env, InfoColumn::Vallu4, layout, columns);
        LabelBench bench(env);
        bench.generator->open();
        bench.type("Text1", "A1");
        bench.type("Text2", "1");
        bench.click("Command2");
        QCOMPARE(int(bench.reports.shown.size()), 1);
        QCOMPARE(bench.reports.last().name, report);
        // One copy makes one row however many labels fit across it; the positions left over stay
        // empty.
        QCOMPARE(labelRows(env.db(), env.session().globals.workstationKey, read).size(), 1);
        VZ_VERIFY_PROMPT(env);
    }

    // Rows as "SNO: F2|A2|B2|C2|D2|E2" on three across, "-" for an empty position.
    void rowsFollowTheCopies_data()
    {
        QTest::addColumn<QStringList>("codes"); // Text1, Text5, Text7
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("rows");
        const QString a = "*A1*|A1  Rs. 99.5";
        const QString b = "*B2*|B2  Rs. 0";
        // The row number steps on each time a row fills: copies 1 to 3 go to row 1, 4 to 6 to row
        // 2, and the seventh opens row 3. The third item's 30 copies count for nothing, as its
        // code is empty.
        QTest::newRow("7 copies: two full rows and one label")
            << QStringList{"A1", "", ""} << QStringList{"7", "30", "30"}
            << QStringList{"1: " + a + "|" + a + "|" + a, "2: " + a + "|" + a + "|" + a,
                           "3: " + a + "|-|-|-|-"};
        // An item never continues the row of the one before it. Copy 4 of A1 stands alone in row
        // 2, the end of the item steps the number to 3, and B2 starts there.
        QTest::newRow("4 and 2 copies: the second item starts row 3")
            << QStringList{"A1", "B2", ""} << QStringList{"4", "2", "30"}
            << QStringList{"1: " + a + "|" + a + "|" + a, "2: " + a + "|-|-|-|-",
                           "3: " + b + "|" + b + "|-|-"};
        // An item with a code but no copies still steps the number at its end: the first moves it
        // from 1 to 2, the second from 2 to 3, so the one label of the third item lands in row 3.
        QTest::newRow("empty and 0 copies print nothing of their items")
            << QStringList{"A1", "B2", "A1"} << QStringList{"", "0", "1"}
            << QStringList{"3: " + a + "|-|-|-|-"};
        // Unlike an item with 0 copies, an item without a code is passed over before the number
        // steps, so B2 still gets row 1.
        QTest::newRow("a code of blanks is left out: the first item printed starts at 1")
            << QStringList{"   ", "B2", ""} << QStringList{"5", "1", "30"}
            << QStringList{"1: " + b + "|-|-|-|-"};
        // The third copy fills row 1 and steps the number to 2, then the end of the item steps it
        // again to 3. Row 2 is never written, so the numbers in the table may have gaps.
        QTest::newRow("a full row leaves a number out")
            << QStringList{"A1", "B2", ""} << QStringList{"3", "1", "30"}
            << QStringList{"1: " + a + "|" + a + "|" + a, "3: " + b + "|-|-|-|-"};
    }
    void rowsFollowTheCopies()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, copies);
        QFETCH(QStringList, rows);
        TestEnv env;
        fillItems(env);
        // Layout 1 prints three across whatever the column setting says, so the 2 has no effect on
        // the expected rows.
        useLayout(env, InfoColumn::Vallu4, 1, 2);
        LabelBench bench(env);
        bench.generator->open();
        // The box numbers do not run in step: the items pair Text1 with Text2, Text5 with Text4,
        // and Text7 with Text6.
        const char* codeBoxes[] = {"Text1", "Text5", "Text7"};
        const char* copyBoxes[] = {"Text2", "Text4", "Text6"};
        for (int i = 0; i < 3; ++i) {
            bench.type(codeBoxes[i], codes[i]);
            // The copies are typed even when they are empty, because the box would otherwise keep
            // the 30 it has from the opening.
            bench.type(copyBoxes[i], copies[i]);
        }
        bench.click("Command2");
        QCOMPARE(labelRows(env.db(), env.session().globals.workstationKey, kThreeAcross), rows);
        QCOMPARE(bench.reports.last().name, QStringLiteral("rptBC"));
        VZ_VERIFY_PROMPT(env);
    }

    // One label to a row means that each copy gets its own number, with no gaps from full rows. An
    // unknown code is passed over without a message here, while the routines with several across
    // stop at it.
    void singleLabelsNumberEveryCopyAndSkipUnknownCodes()
    {
        TestEnv env;
        fillItems(env);
        useLayout(env, InfoColumn::Vallu4, 3, 1);
        LabelBench bench(env);
        bench.generator->open();
        bench.type("Text1", "A1");
        bench.type("Text2", "2");
        bench.type("Text5", "NOPE");
        bench.type("Text4", "3");
        bench.type("Text7", "b2"); // the lookup is exact: no item
        bench.click("Command2");
        QCOMPARE(labelRows(env.db(), env.session().globals.workstationKey, {"A2", "B2"}),
                 (QStringList{"1: *A1*|A1  Rs. 99.5", "2: *A1*|A1  Rs. 99.5"}));
        // The single layout's heading is always the business name, upper-cased.
        QCOMPARE(bench.reports.last().texts("LbName"),
                 (QStringList{"CITY TRADERS", "CITY TRADERS"}));
        VZ_VERIFY_PROMPT(env);
    }

    // The codes have to be checked before anything is replaced or shown: after the message the
    // rows of the earlier print are still there, and no new preview has opened.
    void unknownCodeStopsSeveralAcrossNamingIt()
    {
        TestEnv env;
        fillItems(env);
        useLayout(env, InfoColumn::Vallu4, 3, 2);
        LabelBench bench(env);
        bench.generator->open();
        bench.type("Text1", "A1");
        bench.click("Command2");
        const QStringList before =
            labelRows(env.db(), env.session().globals.workstationKey, {"F2", "A2", "B2", "C2"});
        // The copies were not typed, so the 30 from the opening apply, and two across they make 15
        // rows.
        QCOMPARE(before.size(), 15);
        bench.type("Text5", "ZZ9");
        env.prompt.expectMessage({}, "No item has the code ZZ9.");
        bench.click("Command2");
        QCOMPARE(int(bench.reports.shown.size()), 1); // no second preview
        QCOMPARE(
            labelRows(env.db(), env.session().globals.workstationKey, {"F2", "A2", "B2", "C2"}),
            before);
        VZ_VERIFY_PROMPT(env);
    }

    // Product and price ticks, code or name, STP or retail.
    void captionsCarryThePriceAsStored_data()
    {
        QTest::addColumn<bool>("product");
        QTest::addColumn<bool>("price");
        QTest::addColumn<QString>("productKind"); // Option7 code, Option8 name
        QTest::addColumn<QString>("priceKind");   // Option9 STP, Option10 retail
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("preview");
        QTest::newRow("both") << true << true << "Option7"
                              << "Option9"
                              << "A1  Rs. 99.5"
                              << "A1  Rs. 99.50";
        // The preview follows neither tick: it keeps code and price together while the printed
        // caption drops one of them.
        QTest::newRow("product only") << true << false << "Option7"
                                      << "Option9"
                                      << "A1"
                                      << "A1  Rs. 99.50";
        QTest::newRow("price only") << false << true << "Option7"
                                    << "Option9"
                                    << "Rs. 99.5"
                                    << "A1  Rs. 99.50";
        // With both ticks off the caption is a single blank, not an empty string.
        QTest::newRow("neither: one blank") << false << false << "Option7"
                                            << "Option9"
                                            << " "
                                            << "A1  Rs. 99.50";
        // The name replaces the code in the printed caption only; the preview stays with the code
        // but does follow the choice of price.
        QTest::newRow("name and retail") << true << true << "Option8"
                                         << "Option10"
                                         << "Aspirin  Rs. 120"
                                         << "A1  Rs. 120.00";
    }
    // Printed captions give the price as the number is stored (99.5), while the preview on the
    // screen writes two decimals (99.50).
    void captionsCarryThePriceAsStored()
    {
        QFETCH(bool, product);
        QFETCH(bool, price);
        QFETCH(QString, productKind);
        QFETCH(QString, priceKind);
        QFETCH(QString, caption);
        QFETCH(QString, preview);
        TestEnv env;
        fillItems(env);
        useLayout(env, InfoColumn::Vallu4, 3, 3);
        LabelBench bench(env);
        bench.generator->open();
        bench.tick("Check2", product);
        bench.tick("Check3", price);
        bench.click(productKind);
        bench.click(priceKind);
        // The blanks around the code show where it is trimmed: LBC1 repeats the text as typed, but
        // the preview, the item lookup and the printed *A1* use it without them.
        bench.type("Text1", " A1 ");
        bench.type("Text2", "1");
        QCOMPARE(bench.screen().text("Label7"), preview);
        QCOMPARE(bench.screen().text("LBC1"), QStringLiteral(" A1 "));
        bench.click("Command2");
        // Text1 and Text2 here are fields of the report, the barcode and the caption, not the
        // boxes of the same names that were typed into above.
        QCOMPARE(bench.reports.last().texts("Text2"), QStringList{caption});
        QCOMPARE(bench.reports.last().texts("Text1"), QStringList{"*A1*"});
        VZ_VERIFY_PROMPT(env);
    }

    // A price of 0 counts as no price in the preview, although a printed caption for the same item
    // reads "Rs. 0". A code of blanks clears the preview.
    void previewOfAnItemWithoutPriceShowsTheCodeAlone()
    {
        TestEnv env;
        fillItems(env);
        LabelBench bench(env);
        bench.generator->open();
        bench.type("Text5", "B2");
        QCOMPARE(bench.screen().text("Label8"), QStringLiteral("B2"));
        bench.type("Text5", "  ");
        QCOMPARE(bench.screen().text("Label8"), QString());
        VZ_VERIFY_PROMPT(env);
    }

    // Each control writes its row at once, in the variant's column only.
    void eachControlStoresItsRow_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("stored");
        for (const bool batch : {false, true}) {
            const char* v = batch ? "Vallu2 " : "Vallu4 ";
            QTest::addRow("%sCheck1 off", v) << batch << "Check1" << false << 4 << "0";
            QTest::addRow("%sCheck2 on", v) << batch << "Check2" << true << 5 << "1";
            QTest::addRow("%sCheck3 off", v) << batch << "Check3" << false << 6 << "0";
            QTest::addRow("%sOption2", v) << batch << "Option2" << true << 7 << "2";
            QTest::addRow("%sOption3", v) << batch << "Option3" << true << 7 << "3";
            QTest::addRow("%sOption4", v) << batch << "Option4" << true << 8 << "1";
            // Option6 is expected to store its 3 in both variants, although the batch window does
            // not show that control.
            QTest::addRow("%sOption6", v) << batch << "Option6" << true << 8 << "3";
            QTest::addRow("%sOption7", v) << batch << "Option7" << true << 10 << "1";
            QTest::addRow("%sOption8", v) << batch << "Option8" << true << 10 << "0";
            QTest::addRow("%sOption10", v) << batch << "Option10" << true << 11 << "1";
            QTest::addRow("%sOption9", v) << batch << "Option9" << true << 11 << "0";
        }
    }
    void eachControlStoresItsRow()
    {
        QFETCH(bool, batch);
        QFETCH(QString, control);
        QFETCH(bool, on);
        QFETCH(int, row);
        QFETCH(QString, stored);
        TestEnv env;
        fillItems(env);
        const InfoColumn mine = batch ? InfoColumn::Vallu2 : InfoColumn::Vallu4;
        const InfoColumn other = batch ? InfoColumn::Vallu4 : InfoColumn::Vallu2;
        // The ticks start opposite to what the rows above set: Check1 and Check3 on, Check2 off. A
        // change that was not stored would therefore show.
        setLabelSettings(env.db(), mine,
                         {Value("1"), Value("0"), Value("1"), Value("1"), Value("2"), Value::null(),
                          Value("0"), Value("0")});
        // No control stores a 7, so a write that strayed into the other variant's column would be
        // seen.
        setLabelSettings(env.db(), other,
                         {Value("7"), Value("7"), Value("7"), Value("7"), Value("7"), Value("7"),
                          Value("7"), Value("7")});
        LabelBench bench(env, batch ? labels::batchedLabels() : labels::plainLabels());
        bench.generator->open();
        bench.tick(control, on);
        QCOMPARE(labelSetting(env.db(), mine, row), stored);
        QCOMPARE(labelSetting(env.db(), other, row), QStringLiteral("7"));
        VZ_VERIFY_PROMPT(env);
    }

    // Covers how missing and odd settings are shown: null leaves Check1 off and picks the name
    // (Option8) and the STP (Option9), and a column count outside 1 to 3 falls back to two across.
    void openingShowsTheStoredSettings()
    {
        TestEnv env;
        fillItems(env);
        setLabelSettings(env.db(), InfoColumn::Vallu4,
                         {Value::null(), Value("0"), Value("1"), Value("3"), Value("9"),
                          Value("shop a"), Value::null(), Value::null()});
        LabelBench bench(env);
        bench.generator->open();
        forms::ScreenState& s = bench.screen();
        QCOMPARE(s.text("Check1"), QStringLiteral("0"));
        QCOMPARE(s.text("Check2"), QStringLiteral("0"));
        QCOMPARE(s.text("Check3"), QStringLiteral("1"));
        // The choice between code and name can be made only while the product tick, Check2, is on.
        QVERIFY(!s.control("Option7").enabled && !s.control("Option8").enabled);
        QCOMPARE(s.text("Text3"), QStringLiteral("SHOP A"));
        QCOMPARE(s.text("Option3"), QStringLiteral("1"));
        QCOMPARE(s.text("Option5"), QStringLiteral("1")); // 9 keeps the default two across
        // Frame6 goes with the thermal layout, the one whose column count matters; choosing
        // Option1 below hides it again.
        QVERIFY(s.control("Frame6").visible);
        QCOMPARE(s.text("Option8"), QStringLiteral("1"));
        QCOMPARE(s.text("Option9"), QStringLiteral("1"));
        // The opening stores nothing: a setting never made stays unmade.
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 11), QStringLiteral("<null>"));
        // The fallback to two across is for display only, so the 9 must survive the opening.
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 8), QStringLiteral("9"));
        QCOMPARE(s.text("Text2"), QStringLiteral("30"));
        bench.tick("Check2", true);
        QVERIFY(s.control("Option7").enabled && s.control("Option8").enabled);
        bench.click("Option1");
        QVERIFY(!s.control("Frame6").visible);
        VZ_VERIFY_PROMPT(env);
    }

    // Without a stored heading the box shows the business name as it is written, not upper-cased.
    // Leaving the box stores the trimmed text, and a blank text leaves the stored heading as it
    // was.
    void headingIsStoredWhenLeftUnlessBlank()
    {
        TestEnv env;
        fillItems(env);
        LabelBench bench(env);
        bench.generator->open();
        QCOMPARE(bench.screen().text("Text3"), QStringLiteral("City Traders"));
        bench.type("Text3", "  my shop ");
        bench.generator->headingLeft();
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 9), QStringLiteral("my shop"));
        bench.type("Text3", "   ");
        bench.generator->headingLeft();
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 9), QStringLiteral("my shop"));
        // Printed as typed; the next opening shows it upper-cased.
        bench.type("Text3", "my shop");
        bench.type("Text1", "A1");
        bench.type("Text2", "1");
        bench.click("Command2");
        QCOMPARE(bench.reports.last().texts("LbName1"), QStringList{"my shop"});
        // A second bench on the same environment is a fresh opening over the settings the first
        // one stored.
        LabelBench again(env);
        again.generator->open();
        QCOMPARE(again.screen().text("Text3"), QStringLiteral("MY SHOP"));
        VZ_VERIFY_PROMPT(env);
    }

    // Several matches open the grid for a choice. The number passed to FindLabelItem picks the
    // item line, here the second: Text5 for the code, Label9 for the name and Label8 for the
    // preview.
    void searchFillsTheGridAndTakesItsRow()
    {
        TestEnv env;
        fillItems(env);
        LabelBench bench(env);
        bench.generator->open();
        bench.type("Text5", "pan");
        bench.generator->FindLabelItem(2);
        QVERIFY(bench.screen().control("Frame3").visible);
        QCOMPARE(bench.screen().focus(), QStringLiteral("MSG"));
        FlexGrid& grid = bench.generator->grid();
        // Row 0 is the heading, so the two Panadols make three rows, and PAN2 is row 2.
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.text(2, 2), QStringLiteral("Panadol Extra"));
        grid.setCurrentCell(2, 1);
        // Enter (13) on the grid takes the current row, hides the frame and moves on to Text7, the
        // code box of the third item.
        QCOMPARE(bench.generator->keyPress("MSG", 13), 0);
        QCOMPARE(bench.screen().text("Text5"), QStringLiteral("PAN2"));
        QCOMPARE(bench.screen().text("Label9"), QStringLiteral("Panadol Extra"));
        QCOMPARE(bench.screen().text("Label8"), QStringLiteral("PAN2  Rs. 12.00"));
        QCOMPARE(bench.screen().focus(), QStringLiteral("Text7"));
        QVERIFY(!bench.screen().control("Frame3").visible);
        VZ_VERIFY_PROMPT(env);
    }

    // What is typed is searched as plain text: a quote, % and _ stand for themselves.
    void searchTakesTypedCharactersAsPlainText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("a quote in the code") << "Q'1"
                                             << "Q'1"
                                             << "Odd%_Name";
        QTest::newRow("percent and underscore in the name") << "odd%_"
                                                            << "Q'1"
                                                            << "Odd%_Name";
        // The percent sign occurs inside Odd%_Name and still finds nothing, so a match has to
        // begin where the code or name begins. Taken as a wildcard, it would match all the items.
        QTest::newRow("percent is no wildcard") << "%"
                                                << "%"
                                                << "";
        // As a wildcard the underscore would stand for the P and find both Panadols.
        QTest::newRow("underscore is no wildcard") << "_anadol"
                                                   << "_anadol"
                                                   << "";
    }
    void searchTakesTypedCharactersAsPlainText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        TestEnv env;
        fillItems(env);
        LabelBench bench(env);
        bench.generator->open();
        bench.type("Text7", typed);
        // A single match is taken at once, without the grid. With no match the typed text stays
        // and the name is empty.
        bench.generator->FindLabelItem(3);
        QCOMPARE(bench.screen().text("Text7"), code);
        QCOMPARE(bench.screen().text("Label13"), name);
        QVERIFY(!bench.screen().control("Frame3").visible);
        QCOMPARE(bench.screen().focus(), name.isEmpty() ? QString("Text1") : QString("Text7"));
        VZ_VERIFY_PROMPT(env);
    }

    // A print replaces the workstation's earlier rows as a whole or not at all, and rows under
    // another workstation's key are left alone either way.
    void failureBeforeCommitKeepsTheEarlierRows()
    {
        TestEnv env;
        fillItems(env);
        useLayout(env, InfoColumn::Vallu4, 1, 2);
        FakeSystemInfo otherName(QStringLiteral("DESK-2"));
        std::unique_ptr<AppSession> other = env.workstationSession(otherName);
        // This row belongs to DESK-2 and shares the table; it has to outlast the failed print and
        // both successful ones.
        insertRow(env.db(), "General1",
                  {{"SNO", 1}, {"CompN", other->globals.workstationKey}, {"F2", "*ZZ*"}});
        LabelBench bench(env);
        bench.generator->open();
        bench.type("Text1", "A1");
        bench.type("Text2", "2");
        bench.click("Command2");
        const QString key = env.session().globals.workstationKey;
        const QStringList first = labelRows(env.db(), key, kThreeAcross);
        QCOMPARE(first.size(), 1);

        bench.type("Text2", "9");
        // The hook throws at the last moment before the commit, when going back to the earlier
        // rows depends on the whole change being undone.
        bench.beforeCommit = [] {
            throw DbError("disk full");
        };
        env.prompt.expectMessage({}, "disk full");
        bench.click("Command2");
        QCOMPARE(labelRows(env.db(), key, kThreeAcross), first);
        QCOMPARE(int(bench.reports.shown.size()), 1);

        bench.beforeCommit = {};
        bench.click("Command2");
        // Nine copies three across make 3 rows. A total of 4 would mean that the row of the first
        // print had not been replaced.
        QCOMPARE(labelRows(env.db(), key, kThreeAcross).size(), 3);
        QCOMPARE(labelRows(env.db(), other->globals.workstationKey, {"F2"}),
                 QStringList{"1: *ZZ*"});
        VZ_VERIFY_PROMPT(env);
    }

    // The two-across labels of the batch-line window: up to three lines, each ending in a line
    // feed; items 2 and 3 put a blank after each marker's colon.
    void batchCaptions_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("product");
        QTest::addColumn<bool>("price");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expires");
        QTest::addColumn<QString>("caption");
        // The product has the first line to itself and the batch follows the price on the second.
        // The batch is trimmed, and the line for the dates is left out when both are empty.
        QTest::newRow("product, price and batch") << 1 << true << true << " B7 "
                                                  << ""
                                                  << ""
                                                  << "A1\nRs. 99.5, BTN:B7\n";
        // The comma belongs to the batch marker and not to the price, so it is expected even with
        // nothing before it. The expiry marker in the next row behaves the same way.
        QTest::newRow("price unticked, batch typed") << 1 << true << false << "B7"
                                                     << ""
                                                     << ""
                                                     << "A1\n, BTN:B7\n";
        QTest::newRow("only an expiry") << 1 << false << false << ""
                                        << ""
                                        << "12/26"
                                        << ", EXP:12/26\n";
        QTest::newRow("both dates") << 1 << false << false << ""
                                    << "01/25"
                                    << "12/26"
                                    << "MFG:01/25, EXP:12/26\n";
        QTest::newRow("item 2 markers") << 2 << true << true << "B7"
                                        << "01/25"
                                        << "12/26"
                                        << "A1\nRs. 99.5, BTN: B7\nMFG: 01/25, EXP: 12/26\n";
        // Unlike the plain captions, which give one blank when both ticks are off, this one is an
        // empty string.
        QTest::newRow("nothing: empty") << 1 << false << false << ""
                                        << ""
                                        << ""
                                        << "";
    }
    void batchCaptions()
    {
        QFETCH(int, item);
        QFETCH(bool, product);
        QFETCH(bool, price);
        QFETCH(QString, batch);
        QFETCH(QString, made);
        QFETCH(QString, expires);
        QFETCH(QString, caption);
        TestEnv env;
        fillItems(env);
        useLayout(env, InfoColumn::Vallu2, 3, 2);
        LabelBench bench(env, labels::batchedLabels());
        bench.generator->open();
        bench.tick("Check2", product);
        bench.tick("Check3", price);
        const char* codes[] = {"Text1", "Text5", "Text7"};
        const char* copies[] = {"Text2", "Text4", "Text6"};
        // Each item has three boxes in a row for batch, made and expiry: item 1 uses Text8 to
        // Text10, item 2 Text11 to Text13 and item 3 Text14 to Text16.
        const int first = 8 + (item - 1) * 3;
        bench.type(codes[item - 1], "A1");
        bench.type(copies[item - 1], "1");
        bench.type(QStringLiteral("Text%1").arg(first), batch);
        bench.type(QStringLiteral("Text%1").arg(first + 1), made);
        bench.type(QStringLiteral("Text%1").arg(first + 2), expires);
        bench.click("Command2");
        QCOMPARE(bench.reports.last().name, QStringLiteral("rptTBC2"));
        QCOMPARE(bench.reports.last().texts("Text2"), QStringList{caption});
        VZ_VERIFY_PROMPT(env);
    }

    // A stored count of three across is still obeyed by the batch window although it does not
    // offer that choice, and such a print goes to rptTBC3 with plain captions.
    void batchWindowOpensEmptyWithTenCopiesAndNoThreeColumns()
    {
        TestEnv env;
        fillItems(env);
        useLayout(env, InfoColumn::Vallu2, 3, 3);
        LabelBench bench(env, labels::batchedLabels());
        bench.generator->open();
        forms::ScreenState& s = bench.screen();
        // The last three boxes sample one field from each item: the batch of the first, the made
        // date of the second and the expiry of the third.
        for (const char* box : {"Text1", "Text5", "Text7", "Text8", "Text12", "Text16"})
            QCOMPARE(s.text(box), QString());
        QCOMPARE(s.text("Text4"), QStringLiteral("10"));
        QVERIFY(!s.control("Option6").visible);
        QCOMPARE(s.text("Option6"), QStringLiteral("1")); // row 8 holds 3: still chosen
        // Three across prints no batch lines and 10 labels from the opening copies.
        bench.type("Text1", "A1");
        bench.type("Text8", "B7");
        bench.click("Command2");
        QCOMPARE(bench.reports.last().name, QStringLiteral("rptTBC3"));
        // Ten copies three across fill three rows and leave one label for a fourth, and the report
        // gives one text for each row.
        QCOMPARE(bench.reports.last().texts("Text2").size(), 4);
        QCOMPARE(bench.reports.last().texts("Text2").first(), QStringLiteral("A1  Rs. 99.5"));
        QCOMPARE(labelRows(env.db(), env.session().globals.workstationKey, kThreeAcross).size(), 4);
        VZ_VERIFY_PROMPT(env);
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the moc output has
// to be included here, after the class.
VZ_TEST(LabelGeneratorTest)
#include "tst_label_generator.moc"
