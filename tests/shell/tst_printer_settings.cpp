/*
 * Checks how printer settings and the DefaultPrinter queue are stored, and what follows in the
 * session globals, the current printer and the window caption. Each test builds its own TestEnv,
 * acts through the settings functions, PrinterQueue, NextDefaultPrinter or a PrinterProp window,
 * and then reads the outcome back from where it was stored. The window tests select a list row
 * first and then call the window's method directly, with no mouse or key events.
 */
#include "data/InfoStore.h"
#include "data/PrinterQueue.h"
#include "data/WorkstationFiles.h"
#include "shell/OptionsModel.h"
#include "shell/PrinterProp.h"
#include "shell/PrinterSettings.h"
#include "shell/ReportMenu.h"
#include "support/FakePrinterCatalog.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QListWidget>
#include <QTest>

using namespace vz;

namespace {

// Gives one "SNO PrinterName Def" string per queue row in SNO order, so a single comparison covers
// numbering, order and the default flag. A default printer B at number 2 reads "2 B -1".
QStringList printerQueue(Database& db)
{
    QStringList rows;
    QSqlQuery q = db.exec("select SNO, PrinterName, Def from DefaultPrinter order by SNO");
    while (q.next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(db.read(q, 0).toText(), db.read(q, 1).toText(), db.read(q, 2).toText());
    return rows;
}

} // namespace

class PrinterSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Row 51 is rewritten only when the choice at saving differs from the one at loading: false to
    // true gives "0", true to false gives "1", and false to false leaves the seeded "7".
    void settingsRoundTrip_data()
    {
        QTest::addColumn<bool>("loadedDirect");
        QTest::addColumn<bool>("savedDirect");
        QTest::addColumn<QString>("row51");
        QTest::newRow("choice kept: row 51 untouched") << false << false << "7";
        QTest::newRow("direct chosen") << false << true << "0";
        QTest::newRow("report view chosen") << true << false << "1";
    }
    void settingsRoundTrip()
    {
        QFETCH(bool, loadedDirect);
        QFETCH(bool, savedDirect);
        QFETCH(QString, row51);
        test::TestEnv env;
        AppSession& session = env.session();
        // The seed is neither "0" nor "1", so an untouched row can be told from a rewritten one.
        InfoStore(env.db()).write(InfoRow::InvoicePrintStyle, Value("7"));
        PrinterSettings s = loadPrinterSettings(session, loadedDirect);
        s.directPrinter = savedDirect;
        s.style = 3;
        s.port = 3;
        s.reverseFeedLines = 2;
        s.feedLinesAfterBill = 6;
        s.boldFonts = true;
        savePrinterSettings(session, s, savedDirect != loadedDirect);

        // The style is kept twice, in the text style file and in the TextStyleCopy row, and a save
        // must bring both to 3.
        QCOMPARE(WorkstationFiles::readLine(env.paths().path(AppPaths::Path::TextStyleFile)),
                 std::optional<QString>("3"));
        InfoStore info(env.db());
        QCOMPARE(info.read(InfoRow::InvoicePrintStyle).toText(), row51);
        QCOMPARE(info.read(InfoRow::TextStyleCopy).toText(), QString("3"));
        // Read before the second load, so that load cannot be what put the values there.
        QCOMPARE(session.globals.dotMatrixPort, 3);
        QCOMPARE(session.globals.feedLinesAfterBill, 6);

        const PrinterSettings again = loadPrinterSettings(session, loadedDirect);
        QCOMPARE(again.style, 3);
        QCOMPARE(again.port, 3);
        QCOMPARE(again.reverseFeedLines, 2);
        QCOMPARE(again.feedLinesAfterBill, 6);
        QVERIFY(again.boldFonts);
        QCOMPARE(again.directPrinter, loadedDirect); // the tick changes at the next start only
    }

    void queueKeepsNumbersWithoutGaps()
    {
        test::TestEnv env;
        Database& db = env.db();
        RunGlobals& globals = env.session().globals;
        for (const char* name : {"A", "B", "C", "D"})
            QVERIFY(PrinterQueue::add(db, name));
        // A name already queued is refused with false and uses up no number.
        QVERIFY(!PrinterQueue::add(db, "B"));
        PrinterQueue::setDefault(db, 1, globals);
        // Removing C at number 3 moves D from 4 to 3, while A keeps its default flag.
        PrinterQueue::remove(db, 3, globals);
        QCOMPARE(printerQueue(db), QStringList({"1 A -1", "2 B 0", "3 D 0"}));
        // Removing the default makes the first remaining printer the default.
        PrinterQueue::remove(db, 1, globals);
        QCOMPARE(printerQueue(db), QStringList({"1 B -1", "2 D 0"}));
        // B moved from number 2 to 1, and the globals must follow both the new number and the new
        // name.
        QCOMPARE(globals.defaultPrinterSno, 1);
        QCOMPARE(globals.defaultPrinterName, QString("B"));
    }

    void f6CyclesTheQueueAndCaption()
    {
        test::TestEnv env;
        AppSession& session = env.session();
        for (const char* name : {"A", "B", "C"})
            PrinterQueue::add(env.db(), name);
        test::FakePrinterCatalog printers({"A", "B", "C"}, "A");
        OptionsModel options(session);
        // Only the globals say where the cycle starts, as no row is flagged yet. From 2 the steps
        // go to 3 (C), wrap to 1 (A) and reach 2 (B).
        session.globals.defaultPrinterSno = 2;
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            NextDefaultPrinter(session, printers);
            names << session.globals.defaultPrinterName;
        }
        QCOMPARE(names, QStringList({"C", "A", "B"}));
        QCOMPARE(printers.currentPrinter(), QString("B"));
        QCOMPARE(printerQueue(env.db()), QStringList({"1 A 0", "2 B -1", "3 C 0"}));
        options.refreshCaption();
        QVERIFY(options.caption().startsWith("Tolvane Soft       V-"));
        QVERIFY(options.caption().endsWith(" Def Printer : B"));
    }

    // With no rows to step to, the number falls back from 4 to 1, the name is empty and the
    // catalog is asked for no change.
    void f6OnEmptyQueue()
    {
        test::TestEnv env;
        test::FakePrinterCatalog printers({"A"}, "A");
        env.session().globals.defaultPrinterSno = 4;
        NextDefaultPrinter(env.session(), printers);
        QCOMPARE(env.session().globals.defaultPrinterSno, 1);
        QCOMPARE(env.session().globals.defaultPrinterName, QString());
        QVERIFY(printers.changes.isEmpty());
    }

    void setAsDefaultChoosesTheProgramsAndUsersPrinter_data()
    {
        QTest::addColumn<bool>("systemAllows");
        QTest::newRow("user default allowed") << true;
        QTest::newRow("user default refused") << false;
    }

    void setAsDefaultChoosesTheProgramsAndUsersPrinter()
    {
        QFETCH(bool, systemAllows);
        test::TestEnv env;
        test::FakePrinterCatalog printers({"A", "B"}, "A");
        // Both cases expect the same results, because userDefaults lists the request for B even
        // when it is refused.
        printers.allowUserDefault = systemAllows;
        PrinterProp window(env.session(), printers, false);
        // Row 1 is B while A is current, so the checks below can pass only if the printer really
        // changes.
        window.findChild<QListWidget*>("List3")->setCurrentRow(1);
        window.setAsDefault();
        // The program's printer changes whether or not the system takes the user's default.
        QCOMPARE(printers.currentPrinter(), QString("B"));
        QCOMPARE(printers.userDefaults, QStringList{"B"});
        QCOMPARE(InfoStore(env.db()).read(InfoRow::SelectedPrinterName).textOr(QString()),
                 QString("B"));
    }

    void windowRefusesDuplicatePrinter()
    {
        test::TestEnv env;
        test::FakePrinterCatalog printers({"Epson LX-300"}, "Epson LX-300");
        PrinterQueue::add(env.db(), "Epson LX-300");
        PrinterProp window(env.session(), printers, false);
        window.findChild<QListWidget*>("List1")->setCurrentRow(0);
        // The expectation has to be set before addToQueue, which raises the message while it runs.
        env.prompt.expectMessage("Printer exist",
                                 "Selected printer already exist. Cannot add again");
        window.addToQueue();
        QCOMPARE(printerQueue(env.db()), QStringList{"1 Epson LX-300 0"});
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(PrinterSettingsTest)
#include "tst_printer_settings.moc"
