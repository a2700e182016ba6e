/*
 * Drives OptionsModel on a test database in both directions: LoadOptionS turns info rows into
 * ticks, captions and session globals, and choose stores a row and moves the tick. The helpers
 * reduce rows and ticks to plain text and lists, so one comparison catches a missing, an extra and
 * a wrong entry alike. The order of steps matters throughout: what loading has to read is written
 * before LoadOptionS, and what a choice has to overwrite or fail on is prepared after it. Choices
 * behind a password or a gate are followed with scripted prompts and recording hooks.
 */
#include "data/InfoStore.h"
#include "data/WorkstationFiles.h"
#include "shell/OptionsModel.h"
#include "shell/Version.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTest>

using namespace vz;

namespace {

// A settings value as a test compares it: "<null>" for Null, "<missing>" for a missing row.
QString rowText(Database& db, int nbr, InfoColumn column = InfoColumn::Vallu0)
{
    const Value v = InfoStore(db).read(nbr, column);
    if (v.isNull())
        return QStringLiteral("<null>");
    // Empty here means that no value was found, not a text of length zero: a row holding "" passes
    // both checks and is returned as "", which the tests of row 57 rely on.
    if (v.isEmpty())
        return QStringLiteral("<missing>");
    return v.toText();
}

// Every ticked item, sorted.
QStringList tickedItems(const OptionsModel& model)
{
    QStringList ticked;
    for (const OptionGroup& g : model.groups()) {
        for (const OptionItem& item : g.items) {
            if (model.isTicked(item.name))
                ticked << item.name;
        }
    }
    // Sorting frees the comparison from menu order; the expected list has to be sorted the same
    // way.
    ticked.sort();
    return ticked;
}

// Returns a list and not a single name, so that a group with no tick or with two fails the
// comparison. The item must exist: groupOf gives null for an unknown name, and the result is used
// unchecked.
QStringList tickedInGroupOf(const OptionsModel& model, const QString& itemName)
{
    QStringList ticked;
    for (const OptionItem& item : model.groupOf(itemName)->items) {
        if (model.isTicked(item.name))
            ticked << item.name;
    }
    return ticked;
}

const QString kDesignCaption = QStringLiteral("INVOICE SOFTWARE");

// The caption after a complete load. Tests without a default printer pass "", which leaves the
// text ending right after the colon and space.
QString loadedCaption(const QString& printer)
{
    return QStringLiteral("Tolvane Soft       V-") + versionText() +
           QStringLiteral(" Def Printer : ") + printer;
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Ticks, choices and group lookups all go by item name alone, so a name used in two groups
    // would make them ambiguous.
    void itemNamesAreUniqueAndStylesAllPlaced()
    {
        test::TestEnv env;
        OptionsModel model(env.session());
        QSet<QString> names;
        for (const OptionGroup& g : model.groups()) {
            QVERIFY2(g.items.size() >= 2, qPrintable(g.caption));
            for (const OptionItem& item : g.items) {
                QVERIFY2(!names.contains(item.name), qPrintable(item.name));
                names.insert(item.name);
                // Compares addresses: groupOf has to return the group held by the model, not an
                // equal copy.
                QCOMPARE(model.groupOf(item.name), &g);
            }
        }
        QCOMPARE(model.groupOf("NoSuchItem"), nullptr);

        QStringList placed;
        for (const OptionGroup& submenu : model.printStyleMenu()) {
            for (const OptionItem& item : submenu.items)
                placed << item.name;
        }
        QStringList styles;
        for (const OptionItem& item : model.groupOf("Drpt")->items)
            styles << item.name;
        // The stored styles are 0, 1 and 3 to 13, which makes 1 + 1 + 11 = 13 items; the value 2
        // has none.
        QCOMPARE(styles.size(), 13);
        // Compared in order, so the submenus read from top to bottom must give the styles in the
        // group's own sequence, with none left out or placed twice.
        QCOMPARE(placed, styles);
    }

    // Lists the items that store their value at once. The ones that first ask for a password or
    // open a gate, such as PWDIS, showprof and the Disable items, have tests of their own.
    void chosenItemIsStoredAndSurvivesARestart_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("row2"); // 0: none
        QTest::addColumn<QString>("value2");
        // The item's name doubles as the name of the data row. Leaving out the last two arguments
        // gives row2 = 0, and the test then skips the second row.
        const auto add = [](const char* item, int row, const char* value, int row2 = 0,
                            const char* value2 = "") {
            QTest::newRow(item) << QString(item) << row << QString(value) << row2
                                << QString(value2);
        };
        add("PWEN", 4, "1");
        add("DblEntEnbl", 5, "Y");
        add("DblEntDis", 5, "N");
        add("Cmpprt", 7, "1");
        add("cmpNotprt", 7, "0");
        add("NegAllow", 9, "1");
        add("NegBlock", 9, "0");
        add("WarPrint", 41, "1");
        add("WarPrint2", 41, "2");
        add("WarNotPrint", 41, "0");
        add("Prp", 49, "1");
        add("PrD", 49, "0");
        add("DPer", 50, "0");
        add("DAm", 50, "1");
        add("Drpt", 51, "0");
        add("RepVw", 51, "1");
        add("mnuCmpStyl", 51, "3");
        add("mnuBEP", 51, "4");
        add("mnuMemo", 51, "5");
        add("mnuPersonal", 51, "6");
        add("mnuThermal", 51, "7");
        add("mnuDistMono", 51, "8");
        add("mnuTherm2", 51, "9");
        add("mnuFPShort", 51, "10");
        add("mnuThShort", 51, "11");
        add("mnuHalfP", 51, "12");
        add("mnuSmartInv", 51, "13");
        // The stock form takes two rows: 56 tells the three items apart, while 76 is "1" for
        // mnuExp and "0" for the other two.
        add("DetForm", 56, "0", 76, "0");
        add("shform", 56, "1", 76, "0");
        add("mnuExp", 56, "2", 76, "1");
        add("mnuBonB", 58, "0");
        add("mnuBonSt", 58, "1");
        add("mnuCHDT", 59, "1");
        add("mnuCHDF", 59, "0");
        add("mnuFullpage", 60, "0");
        add("mnuInvPage", 60, "1");
        add("mnuTxt1", 75, "1");
        add("mnuTxt2", 75, "2");
        add("mnuTxt3", 75, "3");
        add("mnuAlCr", 77, "1");
        add("mnuAlDeb", 77, "2");
        add("mnuPerm", 77, "3");
        add("mnuPrtD", 79, "0");
        add("prtMan", 79, "1");
        // From here on only the Enable half of each pair is listed, because choosing the Disable
        // half writes nothing by itself.
        add("EnbleEnternal", 38, "1");
        add("ADStVw1", 61, "1");
        add("StCh1", 62, "1");
        add("InvVw1", 63, "1");
        add("DlS1", 64, "1");
        add("CshTr1", 65, "1");
        add("Crd1", 66, "1");
        add("Bnk1", 67, "1");
        add("LGR1", 68, "1");
        add("Salrp1", 69, "1");
        add("YrRp1", 70, "1");
        add("addn1", 71, "1");
    }

    void chosenItemIsStoredAndSurvivesARestart()
    {
        QFETCH(QString, item);
        QFETCH(int, row);
        QFETCH(QString, value);
        QFETCH(int, row2);
        QFETCH(QString, value2);
        test::TestEnv env;
        Database& db = env.db();
        OptionsModel model(env.session());
        // Loading comes before the stale values are written; otherwise the reader would meet text
        // in rows that need a number, as in row 51, and report it.
        model.LoadOptionS();
        // A stale value that the handler must overwrite.
        InfoStore(db).write(row, Value("stale"));
        if (row2)
            InfoStore(db).write(row2, Value("stale"));

        model.choose(item);

        // Equality with a list of one also proves that the tick chosen before has been cleared.
        QCOMPARE(tickedInGroupOf(model, item), QStringList{item});
        QCOMPARE(rowText(db, row), value);
        if (row2)
            QCOMPARE(rowText(db, row2), value2);
        // A new model has none of the first one's ticks, so the item it shows has to come from
        // what LoadOptionS reads back.
        OptionsModel restarted(env.session());
        restarted.LoadOptionS();
        QCOMPARE(tickedInGroupOf(restarted, item), QStringList{item});
        VZ_VERIFY_PROMPT(env);
    }

    // Rows and globals are first set to values that loading must change, so that an untouched one
    // is noticed: row 36 goes from 9 to 0, row 48 from 3 to 4, and the nulls in row 57 and in the
    // Vallu2 columns are filled in.
    void loadOnAFreshDatabase()
    {
        test::TestEnv env;
        Database& db = env.db();
        InfoStore info(db);
        info.write(36, Value("9"));
        info.write(48, Value("3"));
        info.write(57, Value::null());
        info.write(72, Value("2"));
        info.write(2, InfoColumn::Vallu2, Value::null());
        info.write(13, InfoColumn::Vallu2, Value::null());
        QVERIFY(WorkstationFiles::createMissing(env.paths()));
        // The text style is kept in a workstation file and not in an info row; this "3" is what
        // dotMatrixLayout must hold after loading.
        QVERIFY(WorkstationFiles::writeLine(env.paths().path(AppPaths::Path::TextStyleFile), "3"));
        // Leftovers of an earlier run: loading has to set the window count back to 0 and replace
        // the password with the content of row 57.
        env.session().globals.invoiceWindowCount = 4;
        env.session().globals.adminPassword = "old";
        OptionsModel model(env.session());
        // Connected before loading, so that it counts each emission made during the load.
        QSignalSpy changed(&model, &OptionsModel::changed);

        model.LoadOptionS();

        // The whole set of 28 ticks is compared, so a group with a second tick fails as surely as
        // one with none. Row 75 holds "0" on a fresh database and shows as mnuTxt3.
        QStringList expected = {
            "PWDIS",       "DblEntEnbl", "Cmpprt",      "NegBlock", "DisableEnternal",
            "WarNotPrint", "Prp",        "DPer",        "RepVw",    "DetForm",
            "mnuBonB",     "mnuCHDT",    "mnuFullpage", "mnuTxt3",  "mnuPerm",
            "prtMan",      "showprof",   "AdStVw2",     "stch2",    "InvVw2",
            "DLS2",        "CshTr2",     "crd2",        "Bnk2",     "LGr2",
            "Addn2",       "salrp2",     "Yrrp2"};
        expected.sort();
        QCOMPARE(tickedItems(model), expected);
        // The printing location belongs to the dot-matrix style, value 0, and a fresh database
        // starts with RepVw, value 1.
        QVERIFY(!model.isEnabled("mnuPrLc"));
        QVERIFY(model.isEnabled("mnuInvprt"));
        // One signal for the complete load and not one for each tick, so a listener never has to
        // redraw from half-loaded options.
        QCOMPARE(changed.count(), 1);

        QCOMPARE(rowText(db, 36), QString("0"));
        // Loading adds this running copy to the stored count: 3 + 1 = 4.
        QCOMPARE(rowText(db, 48), QString("4"));
        QCOMPARE(rowText(db, 57), QString(""));
        QCOMPARE(rowText(db, 2, InfoColumn::Vallu2), QString("0"));
        QCOMPARE(rowText(db, 13, InfoColumn::Vallu2), QString("0"));

        const RunGlobals& g = env.session().globals;
        QCOMPARE(g.textFontSize, 10);
        QCOMPARE(g.textLineHeight, 200);
        QCOMPARE(g.feedLinesAfterBill, 6);
        // Comes from the "2" written to row 72; with that row left alone the value is 0.
        QCOMPARE(g.reverseFeedLines, 2);
        QCOMPARE(g.dotMatrixLayout, 3);
        QCOMPARE(g.adminPassword, QString(""));
        QCOMPARE(g.invoiceWindowCount, 0);
        QCOMPARE(g.defaultPrinterSno, 0);
        QCOMPARE(model.caption(), loadedCaption(""));
        QCOMPARE(model.backupItemCaption(), QString("Dat Backup Location: DataBase"));
        VZ_VERIFY_PROMPT(env);
    }

    // The printer is chosen by its Def mark and not by position: SNO 1 comes first with Def 0, but
    // SNO 3 with Def -1, a true value, has to win.
    void captionNamesTheDefaultPrinter()
    {
        test::TestEnv env;
        Database& db = env.db();
        test::insertRow(db, "DefaultPrinter",
                        {{"SNO", Value(1)}, {"PrinterName", Value("Epson LQ")}, {"Def", Value(0)}});
        test::insertRow(
            db, "DefaultPrinter",
            {{"SNO", Value(3)}, {"PrinterName", Value("HP LaserJet")}, {"Def", Value(-1)}});
        OptionsModel model(env.session());
        model.LoadOptionS();
        QCOMPARE(model.caption(), loadedCaption("HP LaserJet"));
        QCOMPARE(env.session().globals.defaultPrinterSno, 3);
        QCOMPARE(env.session().globals.defaultPrinterName, QString("HP LaserJet"));
    }

    // Covers the values at the edges of each row's reading. The nulls listed here are usable and
    // pick an item, unlike those in rows 10, 39 and 72, which are reported.
    void loadTicksTheItemOfTheValue_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("item");
        QTest::newRow("4 null") << 4 << Value::null() << "PWEN";
        QTest::newRow("4 one") << 4 << Value("1") << "PWEN";
        // The comparison with "Y" respects case, so "y" counts as any other text and ticks the
        // Disable item.
        QTest::newRow("5 lower y") << 5 << Value("y") << "DblEntDis";
        QTest::newRow("7 null") << 7 << Value::null() << "cmpNotprt";
        QTest::newRow("9 one") << 9 << Value("1") << "NegAllow";
        // Rows 38 and 61 part ways on a value that is neither 0 nor 1: "2" disables in row 38 but
        // enables in row 61. The two readings must not be merged into one.
        QTest::newRow("38 two") << 38 << Value("2") << "DisableEnternal";
        QTest::newRow("61 two") << 61 << Value("2") << "ADStVw1";
        QTest::newRow("71 null") << 71 << Value::null() << "addn1";
        QTest::newRow("41 two") << 41 << Value("2") << "WarPrint2";
        // A number outside 0 to 2 falls back to not printing the warranty.
        QTest::newRow("41 five") << 41 << Value("5") << "WarNotPrint";
        QTest::newRow("56 one") << 56 << Value("1") << "shform";
        // Anything usable other than 0 and 1 ends at mnuExp, null and 7 included; only unusable
        // text takes the default DetForm.
        QTest::newRow("56 null") << 56 << Value::null() << "mnuExp";
        QTest::newRow("56 seven") << 56 << Value("7") << "mnuExp";
        QTest::newRow("58 null") << 58 << Value::null() << "mnuBonSt";
        QTest::newRow("59 zero") << 59 << Value("0") << "mnuCHDF";
        QTest::newRow("60 one") << 60 << Value("1") << "mnuInvPage";
        QTest::newRow("75 two") << 75 << Value("2") << "mnuTxt2";
        QTest::newRow("77 two") << 77 << Value("2") << "mnuAlDeb";
        QTest::newRow("77 null") << 77 << Value::null() << "mnuPerm";
        QTest::newRow("79 zero") << 79 << Value("0") << "mnuPrtD";
        QTest::newRow("79 null") << 79 << Value::null() << "prtMan";
    }

    void loadTicksTheItemOfTheValue()
    {
        QFETCH(int, row);
        QFETCH(Value, value);
        QFETCH(QString, item);
        test::TestEnv env;
        InfoStore(env.db()).write(row, value);
        OptionsModel model(env.session());
        model.LoadOptionS();
        QCOMPARE(tickedInGroupOf(model, item), QStringList{item});
        QCOMPARE(model.caption(), loadedCaption("")); // read to the end
    }

    // Rows have to be found by number and not by position. With 34 and 50 deleted, the rows right
    // after them, 35 and 51, must still deliver their own values: a line height of 240 and style
    // 13.
    void missingRowsShiftNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("delete from info where nbr in (34, 50, 74)");
        InfoStore(db).write(35, Value("240"));
        InfoStore(db).write(51, Value("13"));
        InfoStore(db).write(81, Value::null());
        OptionsModel model(env.session());
        model.LoadOptionS();
        QCOMPARE(env.session().globals.textLineHeight, 240);
        QCOMPARE(tickedInGroupOf(model, "DPer"), QStringList{"DAm"}); // Empty is not "0"
        QCOMPARE(tickedInGroupOf(model, "Drpt"), QStringList{"mnuSmartInv"});
        // Row 56 was left alone, so it must tick the same item as on a fresh database in spite of
        // the gaps before it.
        QVERIFY(model.isTicked("DetForm"));
        // Row 81 holds the backup location; null turns the menu text into a request to set one.
        QCOMPARE(model.backupItemCaption(),
                 QString("Dat Backup Location:   (Set Location Please....)"));
        QCOMPARE(model.caption(), loadedCaption(""));
    }

    // A row the reader cannot use takes its default and is named in one box; every other row is
    // read as it stands, the administrator password among them.
    void unusableValueTakesTheDefault_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("named");  // how the box names the row
        // For rows 10, 35, 39, 48, 51 and 72 this item belongs to another row, for example
        // NegBlock to row 9. Its tick shows that one bad row does not disturb its neighbours.
        QTest::addColumn<QString>("ticked"); // the default's item
        QTest::newRow("4 text: the password stays asked") << 4 << Value("yes") << "row 4 (\"yes\")"
                                                          << "PWEN";
        // Empty text and null differ in row 7: null is usable and ticks cmpNotprt, while "" is
        // reported and takes the default Cmpprt.
        QTest::newRow("7 empty text") << 7 << Value("") << "row 7 (\"\")"
                                      << "Cmpprt";
        QTest::newRow("10 null") << 10 << Value::null() << "row 10 (no value)"
                                 << "NegBlock";
        QTest::newRow("35 text") << 35 << Value("abc") << "row 35 (\"abc\")"
                                 << "DisableEnternal";
        // The whole text has to be a number; the leading 12 must not be taken as a line height.
        QTest::newRow("35 with a unit") << 35 << Value("12 pt") << "row 35 (\"12 pt\")"
                                        << "DisableEnternal";
        QTest::newRow("39 null") << 39 << Value::null() << "row 39 (no value)"
                                 << "WarNotPrint";
        QTest::newRow("48 text") << 48 << Value("x") << "row 48 (\"x\")"
                                 << "Prp";
        QTest::newRow("51 text") << 51 << Value("abc") << "row 51 (\"abc\")"
                                 << "DetForm";
        // A byte ends at 255, so 300 is refused and reported, whereas 14 fits and merely ticks no
        // style, as printStyleValue shows.
        QTest::newRow("51 beyond a byte") << 51 << Value("300") << "row 51 (\"300\")"
                                          << "DetForm";
        QTest::newRow("56 text") << 56 << Value("x") << "row 56 (\"x\")"
                                 << "DetForm";
        QTest::newRow("77 text") << 77 << Value("x") << "row 77 (\"x\")"
                                 << "mnuPerm";
        QTest::newRow("79 text") << 79 << Value("x") << "row 79 (\"x\")"
                                 << "prtMan";
        QTest::newRow("72 null") << 72 << Value::null() << "row 72 (no value)"
                                 << "prtMan";
    }

    void unusableValueTakesTheDefault()
    {
        QFETCH(int, row);
        QFETCH(Value, value);
        QFETCH(QString, named);
        QFETCH(QString, ticked);
        test::TestEnv env;
        InfoStore(env.db()).write(row, value);
        // The password is stored in a later row than several of the bad ones, so reading it
        // correctly proves that the load went on past them.
        InfoStore(env.db()).write(57, Value("secret"));
        OptionsModel model(env.session());
        // Announced before LoadOptionS, because the box appears while the load is running. The
        // row's text must be quoted exactly as stored.
        env.prompt.expectMessage("Settings", "These settings cannot be used, and their defaults "
                                             "are taken until they are set again: " +
                                                 named + ".");
        model.LoadOptionS();
        VZ_VERIFY_PROMPT(env);
        QVERIFY(model.isTicked(ticked));
        QCOMPARE(env.session().globals.adminPassword, QString("secret"));
        // For the cases of row 35 this is the default taken in place of the bad text; for the
        // others it is the stored height.
        QCOMPARE(env.session().globals.textLineHeight, 200);
        QCOMPARE(env.session().globals.textFontSize, 10);
        QCOMPARE(env.session().globals.reverseFeedLines, 0);
        QCOMPARE(model.caption(), loadedCaption("")); // read to the end
    }

    // Every start write is made although a row before it could not be used: the running copies
    // are counted again from the default.
    void unusableRowsLeaveTheStartWritesInPlace()
    {
        test::TestEnv env;
        Database& db = env.db();
        InfoStore info(db);
        info.write(10, Value::null());
        info.write(36, Value("9"));
        info.write(48, Value("many"));
        info.write(57, Value::null());
        OptionsModel model(env.session());
        // Both rows are named in one box, in the order of their numbers, and not in a box each.
        env.prompt.expectMessage("Settings", "These settings cannot be used, and their defaults "
                                             "are taken until they are set again: row 10 (no "
                                             "value), row 48 (\"many\").");
        model.LoadOptionS();
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(rowText(db, 36), QString("0"));
        // The unusable "many" counts as 0, and this running copy is added: 0 + 1 = 1.
        QCOMPARE(rowText(db, 48), QString("1"));
        QCOMPARE(rowText(db, 57), QString(""));
        QCOMPARE(rowText(db, 10), QString("<null>")); // read as its default, not written
        QCOMPARE(model.caption(), loadedCaption(""));
    }

    // Covers both ends of the styles, the gap at 2 and the first value past the end. For 2 and 14
    // the group is left without a tick; no other style stands in.
    void printStyleValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("printingLocation");
        QTest::newRow("0") << "0" << QStringList{"Drpt"} << true;
        QTest::newRow("1") << "1" << QStringList{"RepVw"} << false;
        QTest::newRow("2") << "2" << QStringList{} << false;
        QTest::newRow("7") << "7" << QStringList{"mnuThermal"} << false;
        QTest::newRow("13") << "13" << QStringList{"mnuSmartInv"} << false;
        QTest::newRow("14") << "14" << QStringList{} << false;
    }

    void printStyleValue()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, ticked);
        QFETCH(bool, printingLocation);
        test::TestEnv env;
        InfoStore(env.db()).write(51, Value(value));
        OptionsModel model(env.session());
        model.LoadOptionS();
        QCOMPARE(tickedInGroupOf(model, "Drpt"), ticked);
        QCOMPARE(model.isEnabled("mnuPrLc"), printingLocation);
        QVERIFY(model.isEnabled("mnuInvprt"));
        QCOMPARE(model.caption(), loadedCaption(""));
    }

    // The enabled state has to follow each change of style, whether it comes from choosing an item
    // or from TickPrintStyle with a bare number.
    void dotMatrixStyleAloneEnablesPrintingLocation()
    {
        test::TestEnv env;
        OptionsModel model(env.session());
        model.LoadOptionS();
        model.choose("Drpt");
        QVERIFY(model.isEnabled("mnuPrLc"));
        model.choose("mnuThShort");
        QVERIFY(!model.isEnabled("mnuPrLc"));
        model.TickPrintStyle(0);
        QVERIFY(model.isEnabled("mnuPrLc"));
        // A style without an item also has to clear the tick of the style before it.
        model.TickPrintStyle(2);
        QCOMPARE(tickedInGroupOf(model, "Drpt"), QStringList());
        QVERIFY(!model.isEnabled("mnuPrLc"));
    }

    void textStyleRewritesNamesThenStoresTheStyle()
    {
        test::TestEnv env;
        Database& db = env.db();
        test::insertRow(db, "stock",
                        {{"ItemCode", Value("P1")}, {"ItemName", Value("PANADOL 500MG")}});
        OptionsModel model(env.session());
        model.LoadOptionS();
        model.choose("mnuTxt2");
        // Each run of letters starts with a capital and goes on in lower case, and digits end a
        // run, so "500MG" becomes "500Mg".
        QCOMPARE(db.scalar("select ItemName from stock").toText(), QString("Panadol 500Mg"));
        QCOMPARE(rowText(db, 75), QString("2"));
        QVERIFY(model.isTicked("mnuTxt2"));
        VZ_VERIFY_PROMPT(env);
    }

    void failedTextStyleChangesNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        test::insertRow(db, "stock",
                        {{"ItemCode", Value("P1")}, {"ItemName", Value("PANADOL 500MG")}});
        // Takes away one of the tables the rewrite needs, so choosing the style fails. Whatever
        // was done up to then, the stock name, the stored style and the tick must all be as
        // before.
        db.exec("drop table \"return\"");
        OptionsModel model(env.session());
        model.LoadOptionS();
        env.prompt.expectMessage("Error Informartion");
        model.choose("mnuTxt1");
        QCOMPARE(db.scalar("select ItemName from stock").toText(), QString("PANADOL 500MG"));
        QCOMPARE(rowText(db, 75), QString("0"));
        QCOMPARE(tickedInGroupOf(model, "mnuTxt1"), QStringList{"mnuTxt3"});
        QCOMPARE(env.prompt.transcript().last().icon, PromptIcon::Critical);
        VZ_VERIFY_PROMPT(env);
    }

    // The items fall into two kinds when the row cannot be written: some ignore the failure and
    // move the tick, others show a message and keep the old one.
    void failingWrite_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("before"); // ticked after loading
        QTest::addColumn<bool>("reported");
        QTest::newRow("double entries: ignored") << "DblEntDis"
                                                 << "DblEntEnbl" << false;
        QTest::newRow("stock form: ignored") << "mnuExp"
                                             << "DetForm" << false;
        QTest::newRow("bonus: reported") << "mnuBonSt"
                                         << "mnuBonB" << true;
        QTest::newRow("print style: reported") << "Drpt"
                                               << "RepVw" << true;
    }

    void failingWrite()
    {
        QFETCH(QString, item);
        QFETCH(QString, before);
        QFETCH(bool, reported);
        test::TestEnv env;
        OptionsModel model(env.session());
        model.LoadOptionS();
        // Dropped after loading, so that the ticks start from good rows and only the write made by
        // the choice fails.
        env.db().exec("drop table info");
        if (reported)
            env.prompt.expectMessage("Error Informartion");
        model.choose(item);
        // An ignored failure moves the ticks as if the row had been written.
        QCOMPARE(tickedInGroupOf(model, item), QStringList{reported ? before : item});
        VZ_VERIFY_PROMPT(env);
    }

    // The typed password may differ in case from the stored one. Cancelling counts as an empty
    // answer, so it is accepted where the workstation has no password and refused where it has
    // one.
    void disablingTheLoginPassword_data()
    {
        QTest::addColumn<QString>("password"); // of this workstation
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right, typed in lower case") << "SECRET" << false << "secret" << true;
        QTest::newRow("wrong") << "SECRET" << false << "secrets" << false;
        QTest::newRow("default text left") << "SECRET" << false << "xxxxx" << false;
        QTest::newRow("cancel, no password") << "" << true << "" << true;
        QTest::newRow("cancel, a password") << "SECRET" << true << "" << false;
    }

    void disablingTheLoginPassword()
    {
        QFETCH(QString, password);
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        test::TestEnv env;
        Database& db = env.db();
        // Starts with the password switched on, so that a refused attempt has a "1" and a PWEN
        // tick to leave in place.
        InfoStore(db).write(4, Value("1"));
        env.session().globals.appPassword = password;
        OptionsModel model(env.session());
        model.LoadOptionS();
        // No value stands for the Cancel button, which is not the same prompt answer as an empty
        // text confirmed with OK.
        env.prompt.expectInput("Old Password", cancel ? std::nullopt : std::optional(typed));
        if (accepted)
            env.prompt.expectMessage("Password Disabled", "Passward Disabled");
        else
            env.prompt.expectMessage("Invalid Password", "Invalid Passward. Can not Disable");

        model.choose("PWDIS");

        QCOMPARE(rowText(db, 4), QString(accepted ? "0" : "1"));
        QCOMPARE(tickedInGroupOf(model, "PWEN"), QStringList{accepted ? "PWDIS" : "PWEN"});
        const auto& shown = env.prompt.transcript();
        // Exactly one question and one result: a wrong password is not asked for again.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text, QString("Enter Password please"));
        QCOMPARE(shown.at(1).icon, PromptIcon::Information);
        VZ_VERIFY_PROMPT(env);
    }

    void showProfitWaitsForTheGate()
    {
        test::TestEnv env;
        Database& db = env.db();
        OptionsModel model(env.session());
        QStringList gates;
        int hidden = 0;
        // The hooks go by position: the gate, the warranty told to the invoice window, and the
        // hiding of the profit. Empty ones may be passed where a test does not need them.
        model.setHooks(
            {[&](const QString& code, const QString& caption) { gates << code + "|" + caption; },
             {},
             [&] {
                 ++hidden;
             }});
        model.LoadOptionS();
        QVERIFY(model.isTicked("showprof")); // the loaded rows do not decide it
        // Set after loading to the opposite of what Hideprof stores, so that the write of "0" can
        // be seen.
        InfoStore(db).write(8, Value("1"));

        model.choose("Hideprof");
        QCOMPARE(rowText(db, 8), QString("0"));
        QVERIFY(model.isTicked("Hideprof"));
        QCOMPARE(hidden, 1);

        // Showing the profit only asks for the gate; the row and the tick stay with Hideprof until
        // confirmShowProfit is called.
        model.choose("showprof");
        QCOMPARE(gates, QStringList{"QPYATD8|Show Profit"});
        QCOMPARE(rowText(db, 8), QString("0"));
        QVERIFY(model.isTicked("Hideprof"));

        model.confirmShowProfit();
        QCOMPARE(rowText(db, 8), QString("1"));
        QCOMPARE(tickedInGroupOf(model, "showprof"), QStringList{"showprof"});
        VZ_VERIFY_PROMPT(env);
    }

    void warrantyItemsTellTheInvoiceWindow()
    {
        test::TestEnv env;
        OptionsModel model(env.session());
        QList<int> warranties;
        model.setHooks({{}, [&](int w) { warranties << w; }, {}});
        model.LoadOptionS();
        model.choose("WarPrint2");
        model.choose("WarPrint");
        model.choose("WarNotPrint");
        // The hook receives the same numbers that row 41 stores for these items, in the order they
        // were chosen.
        QCOMPARE(warranties, (QList<int>{2, 1, 0}));
    }

    void disableItemOpensTheGateOnly_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("disable");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        const auto add = [](const char* enable, const char* disable, int row, const char* code) {
            QTest::newRow(disable) << QString(enable) << QString(disable) << row << QString(code);
        };
        add("EnbleEnternal", "DisableEnternal", 38, "A");
        add("ADStVw1", "AdStVw2", 61, "B");
        add("StCh1", "stch2", 62, "C");
        add("InvVw1", "InvVw2", 63, "D");
        add("DlS1", "DLS2", 64, "E");
        add("CshTr1", "CshTr2", 65, "F");
        add("Crd1", "crd2", 66, "G");
        add("Bnk1", "Bnk2", 67, "H");
        add("LGR1", "LGr2", 68, "I");
        // The codes do not follow the row numbers: row 71 has J, while rows 69 and 70 have K and
        // L. A code therefore cannot be worked out from its row.
        add("addn1", "Addn2", 71, "J");
        add("Salrp1", "salrp2", 69, "K");
        add("YrRp1", "Yrrp2", 70, "L");
    }

    void disableItemOpensTheGateOnly()
    {
        QFETCH(QString, enable);
        QFETCH(QString, disable);
        QFETCH(int, row);
        QFETCH(QString, code);
        test::TestEnv env;
        OptionsModel model(env.session());
        QStringList gates;
        model.setHooks(
            {[&](const QString& c, const QString& caption) { gates << c + "|" + caption; },
             {},
             {}});
        model.LoadOptionS();
        // Enabling stores "1" without passing the gate; the list compared below would otherwise
        // hold a second entry.
        model.choose(enable);
        QCOMPARE(rowText(env.db(), row), QString("1"));

        model.choose(disable);
        // The gate gets a caption of a single space, which is why the expected text ends in one.
        QCOMPARE(gates, QStringList{code + "| "});
        QCOMPARE(rowText(env.db(), row), QString("1"));
        QCOMPARE(tickedInGroupOf(model, enable), QStringList{enable});

        // The gate ticks the Disable item once the administrator password is given.
        model.setTicked(disable);
        // Ticking one item has to clear the other, since setTicked is called here without going
        // through choose.
        QCOMPARE(tickedInGroupOf(model, enable), QStringList{disable});
    }
};

// The class carries Q_OBJECT and is defined in a source file, so the moc output has to be included
// below it; without that the meta-object code is missing when linking.
VZ_TEST(OptionsTest)
#include "tst_options.moc"
