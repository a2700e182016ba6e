/*
 * Drives the label designer without a window: the tests call its handlers by control name, as the
 * form would, and then read the screen state, the preview cells, the sheet built for printing and
 * the settings in the database. Choosing a preset sets the label's size and columns, the spinners
 * adjust them, and both preview and sheet follow. Each test opens its own fixture and database.
 * Handlers that read a box's state need it set first, so a tick is typed into the screen before
 * `clicked` is called.
 */
#include "LabelDesignerFixture.h"

#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "support/SampleRows.h"
#include "platform/FlexGrid.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::labels;
using namespace vz::test;

namespace {

// Lines of one kind on a page, in the order the sheet holds them, which the tests rely on when
// they index the result. A page the sheet does not have throws from `at` and fails the test.
std::vector<SheetLine> linesOf(const LabelSheet& sheet, int page, SheetLine::Kind kind)
{
    std::vector<SheetLine> found;
    for (const SheetLine& line : sheet.pages.at(size_t(page))) {
        if (line.kind == kind)
            found.push_back(line);
    }
    return found;
}

// The stored text of settings row `nbr` in the column `Vallu4`, with an empty string as the
// fallback for a row without a value.
QString vallu4(Database& db, int nbr)
{
    return InfoStore(db).read(nbr, InfoColumn::Vallu4).textOr(QString());
}

} // namespace

class LabelDesignerTest : public QObject {
    Q_OBJECT
private slots:
    void presetOneIsOneColumnOfThirtyEightByTwentyEight()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        const forms::ScreenState& s = d->screen();
        QCOMPARE(s.text("Combo2"), QString("1      38x28 (1 Col)"));
        QCOMPARE(d->labelWidth(), 38.0);
        QCOMPARE(d->labelHeight(), 28.0);
        QCOMPARE(d->columns(), 1);
        // Size boxes count in half millimetres: a width of 38 shows as 76 and a height of 28 as
        // 56.
        QCOMPARE(s.text("Text4"), QString("76"));
        QCOMPARE(s.text("Text5"), QString("56"));
        QCOMPARE(s.text("Text6"), QString("1"));
        QCOMPARE(s.text("Check1"), QString("1"));
        // With `Check1` ticked the size is locked, so the width and column spinners are disabled.
        // The built-in sizes below come up unlocked.
        QVERIFY(!s.control("UpDw").enabled);
        QVERIFY(!s.control("UDc").enabled);
        QCOMPARE(d->spinner("UpDw").maximum, 78);
        QCOMPARE(d->spinner("UpDH").maximum, 448);
        QCOMPARE(d->preview().shapeWidth, 40.0);
        for (int r = 0; r < 3; ++r) {
            QVERIFY(d->preview().cell(r, 0).visible);
            QVERIFY(!d->preview().cell(r, 1).visible);
            QVERIFY(!d->preview().cell(r, 2).visible);
        }
        // Cells one millimetre apart; lines one millimetre inside their cell.
        QCOMPARE(d->preview().cell(1, 0).top, 53.98 + 29);
        const SheetLine& heading = d->preview().cell(0, 0).line(SheetLine::Heading);
        QCOMPARE(heading.left, 16.35);
        QCOMPARE(heading.text, QString("VAZA TRADERS"));
        QCOMPARE(s.text("Text7"), QString("Vaza Traders")); // the name as the business keeps it
        QCOMPARE(s.text("Label5"), QString("= 1 Total Labels"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // A preset's stored size counts only when exactly one row has its number. The first case
    // deletes the row and the second adds another with the same number; both must fall back to the
    // size built into the program.
    void builtInSizeWhenThePresetHasNoSingleRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("preset");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("columns");
        QTest::newRow("row gone") << "DELETE FROM BCSetting WHERE SNO = 2" << 2 << 49.53 << 25.4
                                  << 2;
        QTest::newRow("two rows") << "INSERT INTO BCSetting (SNO, BCName, Cols, LabW, LabH) "
                                     "VALUES (3, 'again', 1, 10, 10)"
                                  << 3 << 33.02 << 20.32 << 3;
    }
    void builtInSizeWhenThePresetHasNoSingleRow()
    {
        QFETCH(QString, change);
        QFETCH(int, preset);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, columns);
        LabelDesignerFixture f;
        f.env.db().exec(change);
        auto d = f.openDesigner();
        // The number in front of the text picks the preset. What follows it matches no listed name
        // here, and the right size is still found.
        d->screen().setText("Combo2", QString::number(preset) + "      typed");
        d->presetChosen();
        QCOMPARE(d->labelWidth(), width);
        QCOMPARE(d->labelHeight(), height);
        QCOMPARE(d->columns(), columns);
        QVERIFY(d->editable());
        QCOMPARE(d->screen().text("Check1"), QString("0"));
        QVERIFY(d->screen().control("UpDw").enabled);
    }

    void presetTwoWithFourRowsPrintsEightLabelsARowPitchApart()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        LabelDesignerFixture::choosePreset(*d, 2);
        d->textTyped("Text1", "A1");
        d->spinnerChanged("UpDown5", 4);
        // Four rows of two columns make the eight labels.
        QCOMPARE(d->screen().text("Label5"), QString("= 8 Total Labels"));
        QVERIFY(d->screen().control("UpDHg").enabled);
        d->clicked("Command1");
        QCOMPARE(f.printer->sheets.size(), size_t(1));
        const LabelSheet& sheet = f.printer->sheets.front();
        QCOMPARE(sheet.pages.size(), size_t(1));
        const auto bars = linesOf(sheet, 0, SheetLine::Barcode);
        QCOMPARE(bars.size(), size_t(8));
        // These positions lie close to zero, where the relative comparison QCOMPARE uses for
        // doubles is too strict, so an absolute tolerance is used instead.
        QVERIFY(qAbs(bars[0].left - (-0.05)) < 1e-9);
        QVERIFY(qAbs(bars[1].left - (-0.05 + 49.5 + 1)) < 1e-9);
        // Bars come row by row, two to a row, so the bar two places back is the one directly above
        // in the same column. Neighbours in a row are 49.5 + 1 = 50.5 mm apart.
        for (size_t i = 2; i < bars.size(); ++i)
            QVERIFY(qAbs(bars[i].top - bars[i - 2].top - 26.5) < 1e-9);
        for (const SheetLine& line : bars)
            QCOMPARE(line.text, QString("*A1*"));
    }

    void shiftAcrossMovesHalfAMillimetreAStep()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        const double before = d->preview().cell(2, 2).line(SheetLine::Price).left;
        const double printedBefore = linesOf(d->sheet({200, 287}), 0, SheetLine::Barcode)[0].left;
        // The spinner goes up one value at a time because a call counts as one step however far
        // the value jumps. Four calls move the preview 4 * 0.5 = 2 mm.
        for (int v = 1; v <= 4; ++v)
            d->spinnerChanged("HP1", v);
        QCOMPARE(d->preview().cell(2, 2).line(SheetLine::Price).left, before + 2);
        // Printing adds the bar's own offset on top of the moved preview.
        const double printed = linesOf(d->sheet({200, 287}), 0, SheetLine::Barcode)[0].left;
        // The printed bar moves 4 mm: 2 from the preview and another 2 from its own offset.
        QVERIFY(qAbs(printed - printedBefore - 4) < 1e-9);
        // A jump of many steps moves one step.
        d->spinnerChanged("VP1", 10);
        QCOMPARE(d->preview().cell(0, 0).line(SheetLine::Heading).top, 53.98 + 1 + 0.5);
    }

    void gapsMoveTheLinesOfTheLaterColumnsAndRows()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        LabelDesignerFixture::choosePreset(*d, 3);
        // Reads the preview afresh at every call and returns a copy, so the positions kept in
        // `x1`, `x2` and `y1` are those from before the gaps change.
        const auto line = [&](int r, int c) {
            return d->preview().cell(r, c).line(SheetLine::Barcode);
        };
        const double x1 = line(0, 1).left, x2 = line(0, 2).left, y1 = line(1, 0).top;
        d->spinnerChanged("UpDHg", 1);
        d->spinnerChanged("UpDVg", 1);
        // The gap adds up across the sheet: one step is 0.5 mm before the second column and 2 *
        // 0.5 = 1 mm before the third.
        QCOMPARE(line(0, 1).left, x1 + 0.5);
        QCOMPARE(line(0, 2).left, x2 + 1);
        QCOMPARE(line(1, 0).top, y1 + 0.5);
        QCOMPARE(d->screen().text("Text2"), QString("1"));
        // A wider label starts the gap again.
        d->spinnerChanged("UpDw", d->spinner("UpDw").value + 1);
        QCOMPARE(d->screen().text("Text2"), QString("0"));
        QCOMPARE(d->preview().cell(0, 0).width, 33 + 0.5);
    }

    void priceStandsUnderTheBarcodeWithoutTheDescription()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        d->textTyped("Text1", "A1");
        d->screen().textTyped("Check3", "0");
        d->clicked("Check3");
        const LabelSheet sheet = d->sheet({200, 287});
        QVERIFY(linesOf(sheet, 0, SheetLine::Description).empty());
        const SheetLine bars = linesOf(sheet, 0, SheetLine::Barcode)[0];
        const SheetLine price = linesOf(sheet, 0, SheetLine::Price)[0];
        const SheetLine heading = linesOf(sheet, 0, SheetLine::Heading)[0];
        // With the description off, its place closes up: heading, bars and price stand directly
        // under one another, each starting where the one above ends.
        QCOMPARE(price.top, bars.top + bars.height);
        QCOMPARE(bars.top, heading.top + heading.height);
        QVERIFY(qAbs(heading.top - (-0.02)) < 1e-9);
        // Clicking the tick also stores it, in settings row 5.
        QCOMPARE(vallu4(f.env.db(), 5), QString("0"));
    }

    void fourColumnsShowThreeAndCountFour()
    {
        LabelDesignerFixture f;
        f.env.db().exec("UPDATE BCSetting SET Cols = 4 WHERE SNO = 4");
        auto d = f.openDesigner();
        LabelDesignerFixture::choosePreset(*d, 4);
        d->spinnerChanged("UpDown5", 2);
        // The total uses the preset's own four columns, 2 * 4 = 8. Preview and sheet have three
        // cells across, so the sheet below holds 2 * 3 = 6 bars.
        QCOMPARE(d->screen().text("Label5"), QString("= 8 Total Labels"));
        QVERIFY(d->preview().cell(0, 2).visible);
        QCOMPARE(linesOf(d->sheet({200, 287}), 0, SheetLine::Barcode).size(), size_t(6));
    }

    void aRowCrossingThePageBottomStartsANewPage()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        d->textTyped("Text1", "A1");
        d->spinnerChanged("UpDown5", 5);
        const LabelSheet sheet = d->sheet({100, 70}); // two rows of 29 mm fit
        // Five rows at two to a page make pages of 2, 2 and 1. A third row on the first page would
        // reach 3 * 29 = 87 mm, past the 70 mm bottom.
        QCOMPARE(sheet.pages.size(), size_t(3));
        const auto first = linesOf(sheet, 0, SheetLine::Barcode);
        const auto second = linesOf(sheet, 1, SheetLine::Barcode);
        QCOMPARE(first.size(), size_t(2));
        QCOMPARE(second.size(), size_t(2));
        QCOMPARE(linesOf(sheet, 2, SheetLine::Barcode).size(), size_t(1));
        // A new page starts again at the first row's position and does not carry the offset on.
        QVERIFY(qAbs(second[0].top - first[0].top) < 1e-9);
        QVERIFY(qAbs(first[1].top - first[0].top - 29) < 1e-9);
        // Checks lines of all kinds, not just the bars, so no heading or price may hang over the
        // bottom edge either.
        for (const auto& page : sheet.pages) {
            for (const SheetLine& line : page)
                QVERIFY(line.top + line.height <= 70);
        }
    }

    void saveSettingsWritesThePreset_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sno");
        QTest::addColumn<int>("rows");
        // Saving under a listed item updates its row, so five rows remain. A typed name is new: it
        // takes the next number, 6, and adds a sixth row.
        QTest::newRow("listed item") << false << "38x28 (1 Col)" << 1 << 5;
        QTest::newRow("typed name") << true << "My Label" << 6 << 6;
    }
    void saveSettingsWritesThePreset()
    {
        QFETCH(bool, typed);
        QFETCH(QString, name);
        QFETCH(int, sno);
        QFETCH(int, rows);
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        if (typed)
            d->textTyped("Combo2", name);
        // Unlocks the size first, since the width spinner is disabled while `Check1` is ticked.
        // The unlocked state is saved too, as `EdLock` 0.
        d->screen().textTyped("Check1", "0");
        d->clicked("Check1");
        d->spinnerChanged("UpDw", 77);
        d->rowChosen("Combo1", 2);
        // The expected message is registered before the click, because the save shows it while
        // `clicked` is still running.
        f.env.prompt.expectMessage("Save", "Setting Saved.");
        d->clicked("Command2");
        VZ_VERIFY_PROMPT(f.env);
        Database& db = f.env.db();
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM BCSetting").toLong(), rows);
        const QString where = QString("SNO = %1").arg(sno);
        // The name is stored without the number and spaces that stand before it in the list.
        QCOMPARE(GetFieldValue(db, "BCSetting", "BCName", where).toText(), name);
        // The table keeps half millimetres, as the boxes do: 76 for the preset's 38 mm, plus the
        // one step typed above.
        QCOMPARE(GetFieldValue(db, "BCSetting", "LabW", where).numberOr(0), 77.0);
        QCOMPARE(GetFieldValue(db, "BCSetting", "LabH", where).numberOr(0), 56.0);
        QCOMPARE(GetFieldValue(db, "BCSetting", "Cols", where).numberOr(0), 1.0);
        QCOMPARE(GetFieldValue(db, "BCSetting", "FontN", where).toText(), QString("ADVC128C"));
        // The fallback is 9 so that a missing value cannot pass for the expected 0.
        QCOMPARE(GetFieldValue(db, "BCSetting", "EdLock", where).numberOr(9), 0.0);
    }

    // The hook throws just before the commit, when the new row would already be part of the
    // transaction. The user sees the exception's text, and the table must still hold its five
    // presets.
    void aFailedSaveWritesNothing()
    {
        LabelDesignerFixture f;
        auto hooks = f.hooks();
        hooks.beforeCommit = [] {
            throw std::runtime_error("injected");
        };
        // Built directly instead of through `openDesigner`, so that the changed hooks reach it. It
        // must then be opened by hand.
        LabelDesigner d(f.env.session(), hooks);
        d.open();
        d.textTyped("Combo2", "New One");
        f.env.prompt.expectMessage("Save", "injected");
        d.clicked("Command2");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.env.db().scalar("SELECT COUNT(*) FROM BCSetting").toLong(), 5);
    }

    // Rows 4, 5 and 6 hold the three ticks. The two option buttons share row 10, which is 1 for
    // the code and 0 for the item name.
    void ticksAndSourceWriteTheirSettingsRows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("nbr");
        QTest::addColumn<QString>("stored");
        QTest::newRow("heading off") << "Check2"
                                     << "0" << 4 << "0";
        QTest::newRow("description off") << "Check3"
                                         << "0" << 5 << "0";
        QTest::newRow("price off") << "Check4"
                                   << "0" << 6 << "0";
        QTest::newRow("code") << "Option1"
                              << "1" << 10 << "1";
        QTest::newRow("item name") << "Option2"
                                   << "1" << 10 << "0";
    }
    void ticksAndSourceWriteTheirSettingsRows()
    {
        QFETCH(QString, control);
        QFETCH(QString, state);
        QFETCH(int, nbr);
        QFETCH(QString, stored);
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        QCOMPARE(d->screen().text("Check2"), QString("1"));
        QCOMPARE(vallu4(f.env.db(), 4), QString("1"));
        d->screen().textTyped(control, state);
        d->clicked(control);
        QCOMPARE(vallu4(f.env.db(), nbr), stored);
    }

    // The heading is written when the focus moves to another control, so `Text7` has to be entered
    // first. Until then typing changes the preview alone.
    void headingIsStoredWhenItsBoxLosesTheFocus()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        d->focusArrived("Text7");
        d->textTyped("Text7", "  Best Shop ");
        QCOMPARE(d->preview().cell(2, 1).line(SheetLine::Heading).text, QString("  BEST SHOP "));
        QVERIFY(vallu4(f.env.db(), 9).isEmpty());
        d->focusArrived("Text1");
        // Stored with the outer spaces trimmed but in the case typed. Capitals are applied on
        // showing it, as the reopened designer below proves.
        QCOMPARE(vallu4(f.env.db(), 9), QString("Best Shop"));
        d->focusArrived("Text7");
        d->textTyped("Text7", "  ");
        d->focusArrived("Text1");
        // A heading of spaces alone is not stored, so the earlier one survives.
        QCOMPARE(vallu4(f.env.db(), 9), QString("Best Shop"));
        QCOMPARE(f.openDesigner()->screen().text("Text7"), QString("BEST SHOP"));
    }

    // A single match, by code or by the start of a name, fills in the item's code and price.
    // Several matches open the pick list and leave the typed text with a zero price. No match does
    // the same without a list. The last two cases guard the search: as a LIKE wildcard, the
    // underscore in `P_n` would match the names that `Pan` finds.
    void itemEntryFindsByCodeOrNameStart_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pickRows"); // 0: none shown
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        QTest::newRow("code") << "A1" << 0 << "A1"
                              << "Rs. 99.5";
        QTest::newRow("name start, any case") << "zinc" << 0 << "XZ-9"
                                              << "Rs. 12.25";
        QTest::newRow("several") << "Pan" << 2 << "Pan"
                                 << "Rs. 0.00";
        QTest::newRow("none") << "Qx" << 0 << "Qx"
                              << "Rs. 0.00";
        QTest::newRow("a quote is a plain character") << "P'%" << 0 << "P'%"
                                                      << "Rs. 0.00";
        QTest::newRow("an underscore is a plain character") << "P_n" << 0 << "P_n"
                                                            << "Rs. 0.00";
    }
    void itemEntryFindsByCodeOrNameStart()
    {
        QFETCH(QString, typed);
        QFETCH(int, pickRows);
        QFETCH(QString, code);
        QFETCH(QString, price);
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        d->textTyped("Text1", typed);
        // Returning 0 swallows the Enter key.
        QCOMPARE(d->keyPress("Text1", 13), 0);
        QCOMPARE(d->screen().text("Text1"), code);
        QCOMPARE(d->screen().text("LbRS"), price);
        QCOMPARE(d->screen().control("MSF").visible, pickRows > 0);
        QCOMPARE(d->screen().focus(), QString(pickRows > 0 ? "MSF" : "Text1"));
        if (pickRows > 0)
            QCOMPARE(d->pickList().rows(), pickRows + 1);
        const LabelCell& cell = d->preview().cell(0, 0);
        // The default barcode font needs the code between asterisks, so even a text that matched
        // no item is shown that way.
        QCOMPARE(cell.line(SheetLine::Barcode).text, "*" + code + "*");
        QCOMPARE(cell.line(SheetLine::Price).text, price.toUpper());
    }

    void pickListTakesTheRowOrCloses()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        d->screen().textTyped("Option1", "0");
        d->clicked("Option2");
        d->textTyped("Text1", "pan");
        d->keyPress("Text1", 13);
        // Row 0 is the heading, so row 2 is the second match.
        d->pickList().setCurrentCell(2, 1);
        QVERIFY(d->keyDown("MSF", Qt::Key_Return));
        QCOMPARE(d->screen().text("Text1"), QString("1002"));
        QCOMPARE(d->screen().text("Text8"), QString("Pantene Shampoo"));
        QCOMPARE(d->screen().text("LbRS"), QString("Rs. 250"));
        QVERIFY(!d->screen().control("MSF").visible);
        // `Option2` was chosen before the pick, and the description line carries the item's name,
        // in capitals.
        QCOMPARE(d->preview().cell(1, 0).line(SheetLine::Description).text,
                 QString("PANTENE SHAMPOO"));
        // Escape, or leaving the list, closes it and keeps the item.
        d->textTyped("Text1", "pan");
        d->keyPress("Text1", 13);
        QVERIFY(d->keyDown("MSF", Qt::Key_Escape));
        QVERIFY(!d->screen().control("MSF").visible);
        QCOMPARE(d->screen().text("Text8"), QString("Pantene Shampoo"));
        // `Text1` still holds "pan", so Enter searches again, and this time the focus leaves the
        // list instead of Escape closing it.
        d->keyPress("Text1", 13);
        d->focusArrived("Text7");
        QVERIFY(!d->screen().control("MSF").visible);
        // Closing empties the grid completely, heading row included.
        QCOMPARE(d->pickList().rows(), 0);
    }

    void anotherFontShowsTheCodeWithoutAsterisks()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        d->textTyped("Text1", "A1");
        d->rowChosen("Combo1", 2);
        const SheetLine& bars = d->preview().cell(0, 0).line(SheetLine::Barcode);
        // The asterisks belong to the default font alone: after the change of font the same code
        // appears as typed.
        QCOMPARE(bars.text, QString("A1"));
        QCOMPARE(bars.font, QString("ADVC128C"));
        d->spinnerChanged("FS1", 12);
        QCOMPARE(d->screen().text("Label4"), QString("12"));
        // The new size reaches the cells of all rows; the last one is checked here.
        QCOMPARE(d->preview().cell(2, 0).line(SheetLine::Barcode).size, 12.0);
    }
};

VZ_TEST(LabelDesignerTest)
#include "tst_label_designer.moc"
