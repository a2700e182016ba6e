/*
 * Drives the company export panel against a database and folder of its own in each test and checks
 * the files, messages, reports and stored values that result. Most tests build a `CompanyPanel`,
 * queue the message they expect, click a button by its control name, then read the file back and
 * compare it with what was there before. Data-driven tests take button, file and outcome from the
 * `_data` slot of the same name. The window tests take the same exports through the main window's
 * menu with real keys and message boxes. Expectations must be queued before the click, since the
 * click itself raises the message.
 */
#include "CompanyFilesFixture.h"

#include "data/AppSession.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/Workstation.h"
#include "distribution/CompanyReports.h"
#include "distribution/frmDist2.h"
#include "forms/WindowRegistry.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace vz;
using namespace vz::distribution;
namespace keys = vz::test::keys;

namespace {

// Title of the message after a successful export. Tests that pass it alone leave the message's
// text unchecked.
const QString kDone = QStringLiteral("File Completed");

// The panel's logic on the fixture's rows, opened, with company 12 and the code "115".
struct CompanyPanel {
    // Members are destroyed in reverse order, so the panel goes first, while the session it was
    // built with and the presenter its hooks point to still exist. Keep `panel` last.
    test::TestEnv env;
    test::RecordingPresenter reports;
    std::unique_ptr<CompanyReports> panel;

    explicit CompanyPanel(CompanyReportsHooks hooks = {}, bool rows = true)
    {
        // The rows go in before `open()`, because `choose` below can only pick companies that the
        // opened panel already lists.
        if (rows)
            test::addCompanyFileRows(env.db());
        // Replaces whatever presenter the caller's hooks carried, and has to happen before the
        // hooks are moved into the panel.
        hooks.reports = &reports;
        panel = std::make_unique<CompanyReports>(env.session(), std::move(hooks));
        panel->open();
        choose(QStringLiteral("12"));
        type(CompanyControls::Code, QStringLiteral("115"));
    }
    // Picks a company by typing its whole list entry into the combo box. A number that is not
    // listed changes nothing and raises no error, so a test would go on with the company chosen
    // before.
    void choose(const QString& number)
    {
        const QStringList items = panel->screen().control(CompanyControls::Company).entries.value();
        for (const QString& item : items) {
            // The six spaces end the number: "12" matches "12      Getz Pharma" but not an entry
            // that begins with "12345". Without them a short number would also match longer ones,
            // and the last match would win.
            if (item.startsWith(number + QStringLiteral("      ")))
                type(CompanyControls::Company, item);
        }
    }
    void type(const char* control, const QString& text)
    {
        panel->textTyped(QLatin1String(control), text);
    }
    // An empty `relative` gives the Data folder itself, which the folder tests use to list its
    // contents.
    QString path(const QString& relative) const
    {
        return QDir(env.paths().dataRoot()).filePath(QStringLiteral("Data/") + relative);
    }
    // A file that cannot be opened reads as "<missing>", so a comparison with expected bytes tells
    // an absent file from an empty one.
    QByteArray file(const QString& relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Puts a one-line file where an export would write, so that a test can tell an untouched file
    // from a replaced one. The folder is made first because opening a file for writing does not
    // create it. `QVERIFY` returns from this helper only, so after a failure here the calling test
    // still runs on.
    void plant(const QString& relative)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier\r\n");
    }
};

} // namespace

// The panel's steps around the files: the code, the company, the refusals, failures and the
// scratch rows.
class CompanyReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Covers three states of the stored code: a Null leaves the box's own text, a value replaces
    // it, and a missing row empties it. Saving is set off by the focus arriving at another
    // control, so the test moves the focus into the box, types, and moves it on. " O'Hara 9 "
    // comes back without its outer blanks and with its apostrophe intact.
    void codeIsReadAtOpeningAndSavedTrimmedOnLeavingTheBox()
    {
        test::TestEnv env;
        CompanyReports fresh(env.session(), {});
        fresh.screen().textTyped("Text1", "115"); // as the window is designed
        fresh.open(); // the stored code is Null: the box keeps its own text
        QCOMPARE(fresh.screen().text("Text1"), QString("115"));
        InfoStore(env.db()).write(1, InfoColumn::Valu, Value(QStringLiteral("77")));
        fresh.open();
        QCOMPARE(fresh.screen().text("Text1"), QString("77"));
        fresh.focusArrived("Text1");
        fresh.textTyped("Text1", " O'Hara 9 ");
        fresh.focusArrived("Combo1");
        QCOMPARE(InfoStore(env.db()).read(1, InfoColumn::Valu).textOr({}), QString("O'Hara 9"));
        env.db().exec("DELETE FROM info WHERE nbr = 1"); // nothing to read: the box is emptied
        fresh.open();
        QCOMPARE(fresh.screen().text("Text1"), QString());
    }

    // The opening leaves every invoice with the area it was stamped with, also where its
    // customer has moved to another area since.
    void openingLeavesTheInvoicesAreas()
    {
        test::TestEnv env;
        test::addCompanyFileRows(env.db());
        Database& db = env.db();
        db.exec("UPDATE InvPar SET Terr = 1 WHERE InvNo = 102");   // customer 6 is in area 2
        db.exec("UPDATE InvPar SET Terr = NULL WHERE InvNo = 99"); // customer 4 is in area 1
        // Account 404 has no customer row, so this invoice has no customer area to take; its stamp
        // of 2 must survive as well.
        test::insertRow(db, "InvPar", {{"InvNo", 500}, {"AccNo", 404}, {"Terr", 2}});
        const QStringList stamped = {"-3|1", "99|NULL", "101|1", "102|1", "500|2"};
        // Comparing before the opening proves that the set-up took effect; the same comparison
        // afterwards then shows that the opening changed none of the stamps.
        QCOMPARE(test::queryRows(db, "SELECT InvNo, Terr FROM InvPar ORDER BY InvNo"), stamped);
        CompanyReports panel(env.session(), {});
        panel.open();
        QCOMPARE(test::queryRows(db, "SELECT InvNo, Terr FROM InvPar ORDER BY InvNo"), stamped);
        VZ_VERIFY_PROMPT(env);
    }

    // The code 115 typed by `CompanyPanel` is part of some of these paths, in the folder (DSR115),
    // the file name (115STOCK.txt) or both (KEB115/115INV.txt). A change to the fixture's code has
    // to be carried over here.
    void exportsNeedingACompanyRefuseAndLeaveTheEarlierFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("DSRProd") << "Command7"
                                 << "DSR/DSRProd.txt";
        QTest::newRow("code Tran") << "Command22"
                                   << "DSR115/DSRTran.txt";
        QTest::newRow("47INV") << "Command11"
                               << "KEB/47INV.txt";
        QTest::newRow("ZQ STOCK") << "Command21"
                                  << "KEBZQ/115STOCK.txt";
        QTest::newRow("Lumo INV") << "Command25"
                                  << "KEB115/115INV.txt";
    }
    void exportsNeedingACompanyRefuseAndLeaveTheEarlierFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        CompanyPanel p;
        p.plant(file);
        p.panel->clicked("Command10"); // Clear: the blank company again
        p.env.prompt.expectMessage("Company ??", "Select a company please.");
        p.panel->clicked(button);
        QCOMPARE(p.file(file), QByteArray("earlier\r\n"));
        // The refusal also moves the focus to the company box, where the user has to act.
        QCOMPARE(p.panel->screen().focus(), QString("Combo1"));
        VZ_VERIFY_PROMPT(p.env);
    }

    // An empty period ends in one of two ways, depending on the export. Some refuse with "No
    // Record" and keep the earlier file; others complete and replace it, leaving a header line
    // alone or no line at all.
    void emptyResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        // A refused export leaves the earlier file (its one line) as it was.
        QTest::newRow("DSR refuses") << "Command8"
                                     << "DSR/DSRTran.txt"
                                     << "No Record" << 1;
        QTest::newRow("code folder refuses") << "Command18"
                                             << "DSR115/DSRBatch.txt"
                                             << "No Record" << 1;
        QTest::newRow("47INV header alone") << "Command11"
                                            << "KEB/47INV.txt" << kDone << 1;
        QTest::newRow("Inv.txt empty") << "Command14"
                                       << "KEB/Inv.txt" << kDone << 0;
    }
    void emptyResults()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(int, lines);
        CompanyPanel p;
        p.plant(file);
        // January 2025 holds none of the fixture's sales, so the exports find nothing although a
        // company and a code are set.
        p.type(CompanyControls::From, "2025-01-01");
        p.type(CompanyControls::To, "2025-01-31");
        p.env.prompt.expectMessage(title);
        p.panel->clicked(button);
        QCOMPARE(p.file(file).count("\r\n"), lines);
        // The planted file has one line too, so a count of 1 would not tell it from a file with a
        // fresh header. The refused cases are therefore compared byte for byte.
        if (title == "No Record")
            QCOMPARE(p.file(file), QByteArray("earlier\r\n"));
        VZ_VERIFY_PROMPT(p.env);
    }

    void customerFileHeaderAloneWithoutCustomers()
    {
        CompanyPanel p;
        // The customers are deleted after the panel has opened, so the header-only result shows
        // that the export reads the table at the click.
        p.env.db().exec("DELETE FROM customer");
        p.env.prompt.expectMessage(kDone);
        p.panel->clicked("Command12");
        QVERIFY(p.file("KEB/47CUST.txt").startsWith("DSTBID CUSTID"));
        QCOMPARE(p.file("KEB/47CUST.txt").count("\r\n"), 1);
        VZ_VERIFY_PROMPT(p.env);
    }

    // The codes are path parts that would lead elsewhere ("../x", "a/b") or blanks that leave no
    // name at all. They are tried on exports to different folders and on the button that opens the
    // folder.
    void codesThatCannotNameAFolderWriteNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::newRow("parent, code folder") << "../x"
                                             << "Command4";
        QTest::newRow("slash, code folder") << "a/b"
                                            << "Command17";
        QTest::newRow("blank, code folder") << "   "
                                            << "Command4";
        QTest::newRow("blank, open folder") << ""
                                            << "Command24";
        QTest::newRow("parent, KEB-ZQ") << "../x"
                                        << "Command19";
        QTest::newRow("slash, KEB-Lumo") << "a/b"
                                         << "Command26";
        QTest::newRow("blank, KEB-Lumo") << " "
                                         << "Command25";
    }
    void codesThatCannotNameAFolderWriteNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, button);
        CompanyPanel p;
        // A blank code joined to "DSR" would name the plain DSR folder. The file planted there
        // shows whether an export fell back to it.
        p.plant("DSR/DSRCust.txt");
        // Listed after planting, so DSR is in both listings and any new folder directly under Data
        // makes them differ.
        const QStringList before =
            QDir(p.path({})).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        p.type(CompanyControls::Code, code);
        p.env.prompt.expectMessage("DSR Code");
        p.panel->clicked(button);
        VZ_VERIFY_PROMPT(p.env);
        QCOMPARE(QDir(p.path({})).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(p.file("DSR/DSRCust.txt"), QByteArray("earlier\r\n"));
        // From the Data folder, "../x" leads to "x" directly under the data root, which the
        // listing of Data would not show.
        QVERIFY(!QFileInfo::exists(p.env.paths().dataRoot() + "/x"));
        QCOMPARE(p.env.systemShell.calls, QStringList());
    }

    // The customer file writes "00" for a missing licence or phone number in the file alone: the
    // customers are left as they are.
    void customerFileWritesDoubleZeroForMissingLicenceAndPhoneAndStoresNothing()
    {
        CompanyPanel p;
        const QString sql = "SELECT AccNo, LIC, PhNo FROM customer ORDER BY AccNo";
        const QStringList stored = {"1|NULL|NULL", "4|L-77|0300-1234567", "5|L-5|111",
                                    "6|NULL|042-111"};
        QCOMPARE(test::queryRows(p.env.db(), sql), stored);
        p.env.prompt.expectMessage(kDone);
        p.panel->clicked("Command6");
        VZ_VERIFY_PROMPT(p.env);
        // The same query as before the export: a "00" written back to the table would show up here
        // in place of a NULL.
        QCOMPARE(test::queryRows(p.env.db(), sql), stored);
        const QStringList lines = QString::fromLatin1(p.file("DSR/DSRCust.txt")).split("\r\n");
        // The blank after the 6 keeps out accounts that merely begin with that digit.
        const QStringList sixth = lines.filter(QRegularExpression("^6 "));
        QCOMPARE(sixth.size(), 1);
        // Customer 6 has a phone number but no licence, so the "00" looked for here stands for the
        // licence.
        QVERIFY2(sixth.first().contains("#S#     00 "), qPrintable(sixth.first()));
        VZ_COMPARE_GOLDEN(p.file("DSR/DSRCust.txt"), QString("company_DSRCust.txt"));
    }

    void itemCodeLongerThanItsFieldStopsTheExport()
    {
        CompanyPanel p;
        p.plant("DSR/DSRProd.txt");
        // The code has 11 characters for a field of 9. It belongs to the chosen company 12 and is
        // met on the first line, which is the line the message names.
        test::insertRow(
            p.env.db(), "stock",
            {{"ItemCode", "ABCDEFGHIJK"}, {"ItemName", "Long"}, {"Cmp", 12}, {"Grop", "A"}});
        p.env.prompt.expectMessage("File Not Written",
                                   "DSRProd.txt, line 1: the item code \"ABCDEFGHIJK\" does not "
                                   "fit its 9 places. Nothing was written.");
        p.panel->clicked("Command7");
        QCOMPARE(p.file("DSR/DSRProd.txt"), QByteArray("earlier\r\n"));
        // Hidden files are listed too, so a temporary file left beside the export would fail this
        // comparison.
        QCOMPARE(QDir(p.path("DSR")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"DSRProd.txt"});
        VZ_VERIFY_PROMPT(p.env);
    }

    void outsideCharactersAndDollarsBecomeQuestionMarks()
    {
        CompanyPanel p;
        // The dollar sign separates the fields of this file, so one inside a name would shift the
        // fields after it. Both it and the accented letter become one question mark each: "Café $
        // Co" is written as "Caf? ? Co".
        p.env.db().exec("UPDATE customer SET Name = ? WHERE AccNo = 4", {Value("Caf\u00e9 $ Co")});
        p.env.prompt.expectMessage(kDone);
        p.panel->clicked("Command15");
        QVERIFY(p.file("KEB/Cust.txt").contains("\r\n4$Caf? ? Co$1$Saddar\r\n"));
        VZ_VERIFY_PROMPT(p.env);
    }

    void writeFailureMidFileLeavesTheEarlierFile()
    {
        CompanyReportsHooks hooks;
        // The exception takes the place of a disk error partway through the file, once some of it
        // has been written. Its text must come back at the end of the message shown to the user.
        hooks.lineWritten = [](qsizetype line) {
            if (line == 2)
                throw std::runtime_error("disk full");
        };
        CompanyPanel p(std::move(hooks));
        p.plant("KEB/47INV.txt");
        p.env.prompt.expectMessage("File Not Written", "47INV.txt was not written: disk full");
        p.panel->clicked("Command11");
        QCOMPARE(p.file("KEB/47INV.txt"), QByteArray("earlier\r\n"));
        QCOMPARE(QDir(p.path("KEB")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"47INV.txt"});
        VZ_VERIFY_PROMPT(p.env);
    }

    // Companies 12, 1234 and 12345 share their leading digits. Reading only four digits of "12345"
    // would export F4, and reading two would export company 12's items; only F5 shows that the
    // whole number was used.
    void companyNumberIsTheWholeLeadingNumber()
    {
        CompanyPanel p;
        Database& db = p.env.db();
        test::insertRow(db, "company", {{"SNO", 12345}, {"Name", "Five"}});
        test::insertRow(db, "company", {{"SNO", 1234}, {"Name", "Four"}});
        test::insertRow(
            db, "stock",
            {{"ItemCode", "F5"}, {"ItemName", "Five's"}, {"Cmp", 12345}, {"Grop", "A"}});
        test::insertRow(db, "stock",
                        {{"ItemCode", "F4"}, {"ItemName", "Four's"}, {"Cmp", 1234}, {"Grop", "A"}});
        // The panel is opened again because the two companies were added after the fixture's first
        // opening and have to be listed before one can be chosen.
        p.panel->open();
        p.choose("12345");
        p.env.prompt.expectMessage(kDone);
        p.panel->clicked("Command13");
        QCOMPARE(p.file("KEB/Prod.txt"), QByteArray("F5$Five's\r\n"));
        VZ_VERIFY_PROMPT(p.env);
    }

    // Rows in GRP belong to the workstation named in CompN. The other workstation's row holds the
    // same item, P100, so a build that cleared or updated by item alone would damage it. After two
    // runs this workstation has three rows rather than six, and the other row still has its 7 and
    // its NULLs.
    void zqStockBuildKeepsOtherWorkstationsRows()
    {
        CompanyPanel p;
        Database& db = p.env.db();
        const QString other = makeWorkstationKey("OTHER-PC");
        test::insertRow(db, "GRP", {{"CompN", other}, {"Itemcode", "P100"}, {"SaleU", "7"}});
        p.env.prompt.expectMessage(kDone);
        p.panel->clicked("Command21");
        p.env.prompt.expectMessage(kDone);
        p.panel->clicked("Command21"); // a second run replaces this workstation's rows
        // The expected list puts this workstation's rows first, which relies on its key sorting
        // before the one made from "OTHER-PC".
        QCOMPARE(test::queryRows(db, "SELECT CompN, Itemcode, Batch, SaleU, RecS FROM GRP "
                                     "ORDER BY CompN, Itemcode"),
                 QStringList({p.env.session().globals.workstationKey + "|P100|B1|40|50",
                              p.env.session().globals.workstationKey + "|P200|-|-5|20",
                              p.env.session().globals.workstationKey + "|Q300|C9|10|0",
                              other + "|P100|NULL|7|NULL"}));
        VZ_VERIFY_PROMPT(p.env);
    }

    // Goes through three outcomes in order: no folder, so a message and no call to the system
    // shell; the folder exists, so exactly one call and no message; the shell fails, so a message
    // that names the folder.
    void openFolderSaysWhenTheFolderIsMissing()
    {
        CompanyPanel p;
        p.env.prompt.expectMessage("Open Folder");
        p.panel->clicked("Command24");
        QCOMPARE(p.env.systemShell.calls, QStringList());
        QDir().mkpath(p.path("DSR115"));
        p.panel->clicked("Command24");
        QCOMPARE(p.env.systemShell.calls, QStringList{"openFolder " + p.path("DSR115")});
        VZ_VERIFY_PROMPT(p.env);
        // Where no file manager is installed the folder is named instead.
        p.env.systemShell.succeeds = false;
        p.env.prompt.expectMessage("Open Folder",
                                   "No file manager could be started to show the folder " +
                                       p.path("DSR115") + ".");
        p.panel->clicked("Command24");
        VZ_VERIFY_PROMPT(p.env);
    }

    // Each row carries the distributor code the files write: the code box's text as typed.
    void listsCarryTheDistributorCode()
    {
        CompanyPanel p;
        // Typed without the focus leaving the box, so the lists have to take the code from the box
        // and not from the value stored on leaving it.
        p.type(CompanyControls::Code, "999");
        p.panel->clicked("Command1");
        p.panel->clicked("Command2");
        p.panel->clicked("Command3");
        QCOMPARE(p.reports.shown.size(), size_t(3));
        QCOMPARE(p.reports.shown[0].texts("Text1"), QStringList({"4", "6"}));
        QCOMPARE(p.reports.shown[0].texts("Label30"), QStringList({"999", "999"}));
        QCOMPARE(p.reports.shown[1].texts("Text1"), QStringList({"P100", "P200", "Q300"}));
        QCOMPARE(p.reports.shown[1].texts("Label9").count("999"), 3);
        QCOMPARE(p.reports.shown[1].texts("Label10"),
                 QStringList{"Comp : 12      Getz Pharma  From Group : A  To : Z"});
        // Invoice 101 appears twice because this list has one row per sale line, not one per
        // invoice.
        QCOMPARE(p.reports.shown[2].texts("Text1"), QStringList({"101", "101", "102"}));
        QCOMPARE(p.reports.shown[2].texts("Label11"), QStringList({"999", "999", "999"}));
        // No dates have been typed yet, so this is the period the panel set for itself.
        QCOMPARE(p.reports.shown[2].texts("Label13"),
                 QStringList{"From  : 01-Mar-2026  To : 14-Mar-2026  Comp : 12      Getz Pharma"
                             "  From Group : A  To : Z"});
        // A period without sales: the headers and no rows.
        p.type(CompanyControls::From, "2025-01-01");
        p.type(CompanyControls::To, "2025-01-31");
        p.panel->clicked("Command3");
        // Unlike the exports that answer "No Record", a list without rows is still shown. That
        // makes it the fourth report, and the refused click further down must leave the count at
        // four.
        QCOMPARE(p.reports.shown.back().texts("Text1"), QStringList());
        p.panel->clicked("Command10");
        p.env.prompt.expectMessage("Company ??", "Select a company please.");
        p.panel->clicked("Command2");
        QCOMPARE(p.reports.shown.size(), size_t(4));
        VZ_VERIFY_PROMPT(p.env);
    }
};

// The window by keys, from the main window's menu.
class CompanyReportsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Follows one user session: choose a company with the keys, enter the code, export, clear, and
    // try another export. Later steps depend on the state the earlier ones leave.
    void saleLinesFileByKeysThenClearRefuses()
    {
        test::TestEnv env;
        // Messages appear as real boxes from here on, so they are answered by a `BoxAnswerer` and
        // not by the prompt the panel tests use.
        env.useRealBoxes();
        test::addCompanyFileRows(env.db());
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        frmMD md(env.session());
        md.load();
        md.Tru();
        md.resize(1366, 768);
        md.show();
        // Key presses reach a control through the focus, which needs a shown and active window.
        md.activateWindow();
        keys::settle();
        md.commands().run("mnuGenComp");
        keys::settle();
        auto* window = qobject_cast<frmDist2*>(md.windows().find("frmDist2"));
        // The cast gives null when the window was not opened or is of another type; stopping here
        // keeps the lines below from using it.
        QVERIFY(window);
        const QStringList problems = test::checkWindow(window, test::visiblePart(window));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));

        auto* company = window->findChild<QComboBox*>("Combo1");
        company->setFocus();
        keys::settle();
        keys::type("9"); // typing chooses nothing
        QCOMPARE(company->currentIndex(), 0);
        keys::press(Qt::Key_Down); // 7 Abbott
        keys::press(Qt::Key_Down); // 12 Getz Pharma
        QCOMPARE(company->currentText(), QString("12      Getz Pharma"));
        auto* code = window->findChild<QLineEdit*>("Text1");
        QCOMPARE(code->text(), QString("115")); // no code stored yet
        code->setFocus();
        // Selecting the old text first makes the typed code replace it; otherwise the box could
        // end up with "115115". The text is the same as before, so the change to look for is in
        // the store, which Tab fills by leaving the box.
        code->selectAll();
        keys::type("115");
        keys::press(Qt::Key_Tab);
        QCOMPARE(InfoStore(env.db()).read(1, InfoColumn::Valu).textOr({}), QString("115"));

        test::BoxAnswerer boxes;
        // Queued before the click because `click()` runs the export at once and does not return
        // while its message box is waiting for an answer.
        boxes.expect("File Completed", "OK",
                     "DSRTran.txt file generated and populated successfully.");
        window->findChild<QPushButton*>("Command8")->click();
        VZ_VERIFY_BOXES(boxes);
        QFile tran(QDir(env.paths().dataRoot()).filePath("Data/DSR/DSRTran.txt"));
        QVERIFY(tran.open(QIODevice::ReadOnly));
        VZ_COMPARE_GOLDEN(tran.readAll(), "company_DSRTran.txt");

        test::BoxAnswerer refusal;
        refusal.expect("Company ??", "OK", "Select a company please.");
        // Clear takes the company chosen above away again, which is why the next button is refused
        // although the first export went through.
        window->findChild<QPushButton*>("Command10")->click();
        window->findChild<QPushButton*>("Command7")->click();
        VZ_VERIFY_BOXES(refusal);
        // The refused export writes nothing: no file where there was none.
        QVERIFY(!QFile::exists(QDir(env.paths().dataRoot()).filePath("Data/DSR/DSRProd.txt")));
        QCOMPARE(company->currentIndex(), 0);
    }

    // A customer file written whole, then an export refused for a licence of 26 characters:
    // the good file stays byte for byte, and no temporary file is left beside it.
    void refusedCustomerFileLeavesTheGoodOneAsItWas()
    {
        test::TestEnv env;
        env.useRealBoxes();
        test::addCompanyFileRows(env.db());
        // Enough customers for a file of some size.
        for (int acc = 100; acc < 600; ++acc)
            test::insertRow(env.db(), "customer",
                            {{"AccNo", acc},
                             {"Name", QString("Customer %1").arg(acc)},
                             {"Address", "Street " + QString::number(acc)},
                             {"Terr", 1},
                             {"PhNo", "0300-" + QString::number(1000000 + acc)},
                             {"LIC", "L-" + QString::number(acc)},
                             {"Type", "R"}});
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        frmMD md(env.session());
        md.load();
        md.Tru();
        md.resize(1366, 768);
        md.show();
        md.activateWindow();
        keys::settle();
        md.commands().run("mnuGenComp");
        keys::settle();
        auto* window = qobject_cast<frmDist2*>(md.windows().find("frmDist2"));
        QVERIFY(window);
        const QString folder = QDir(env.paths().dataRoot()).filePath("Data/DSR");
        const QString path = QDir(folder).filePath("DSRCust.txt");
        // Opens the file anew on each call, so the comparison at the end sees what is on disk then
        // and not the bytes read earlier.
        const auto contents = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
        };

        test::BoxAnswerer written;
        written.expect("File Completed", "OK");
        window->findChild<QPushButton*>("Command6")->click();
        VZ_VERIFY_BOXES(written);
        const QByteArray good = contents();
        // With 500 added customers this asks for about 40 bytes each. Finding the licence of the
        // last one, 599, shows that the file was written through to the end.
        QVERIFY(good.size() > 20000);
        QVERIFY(good.contains("L-599"));

        const QString licence = "LIC-2026-ABCDEFGHIJKLMNOPQ"; // 26 characters
        QCOMPARE(licence.size(), 26);
        // Customer 300 lies in the middle of the added accounts, so the export has many valid
        // customers to handle besides the one it must refuse.
        env.db().exec("UPDATE customer SET LIC = ? WHERE AccNo = 300", {Value(licence)});
        test::BoxAnswerer refused;
        refused.expect("File Not Written", "OK");
        window->findChild<QPushButton*>("Command6")->click();
        VZ_VERIFY_BOXES(refused);
        // The message is read from the box that was shown and checked by its beginning and end,
        // leaving the line number between them open. It sets the 26 characters against a field of
        // 21 places.
        const QString said = refused.transcript().constLast().text;
        QVERIFY2(said.startsWith("DSRCust.txt, line ") &&
                     said.endsWith(": the licence number \"" + licence +
                                   "\" does not fit its 21 places. Nothing was written."),
                 qPrintable(said));
        QCOMPARE(contents(), good);
        // Two checks for leftovers: this one finds files whose name contains that of the export,
        // such as one with an added suffix, and the next finds any whose name starts with a dot.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter("DSRCust"),
                 QStringList{"DSRCust.txt"});
        QCOMPARE(
            QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\.")),
            QStringList{});
    }
};

VZ_TEST(CompanyReportsTest)
VZ_TEST(CompanyReportsWindowTest)
#include "tst_company_reports.moc"
