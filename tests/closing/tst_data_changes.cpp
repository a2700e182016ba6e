// The database tools of "Data base Changes": the statement box, the renumbering behind its
// access code, the backup folder, the key checks, the stock checking tick and the switch between
// the two ways of working behind the service code; by the logic, by the window's keys and from
// the Data menu.

#include "closing/DataChng.h"
#include "closing/WindowsKeyCodes.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "shell/Check.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "stock/StockRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/TidiedTables.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"
#include "support/WindowStatements.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// The pinned clock reads 14 March 2026, 10:30: the service code is 14 x 100 + 10.
const QString kServiceCodeNow = QStringLiteral("1410");

// The old and the new codes overlap: 1 belongs to Brufen before the renumbering and to Aspirin
// after it, so a mix-up between the two shows in items(). In order of name the codes change from
// B7, 1, A1 to 1, 2, 3, and no item keeps the code it had.
struct DataChangesFixture {
    TestEnv env;
    QStringList captions; // of the main window's backup item, as the tools set them
    int closes = 0;

    // Just one of the three items starts with Track set. A test that counts the marks has to clear
    // them first, or Brufen's own mark is counted with those the tool made.
    DataChangesFixture()
    {
        Database& db = env.db();
        addCompany(db, 5, "Acme");
        addItem(db, "A1", "Zinc", 5, 0, 0, {{"Track", Value::yesNo(false)}});
        addItem(db, "B7", "Aspirin", 5, 0, 0, {{"Track", Value::yesNo(false)}});
        addItem(db, "1", "Brufen", 5, 0, 0, {{"Track", Value::yesNo(true)}});
    }
    // Both lambdas hold the fixture's address, so the fixture must outlive the tools or the window
    // that got the hooks, and it must not be copied or moved once they are handed out.
    closing::DataChangesHooks hooks()
    {
        closing::DataChangesHooks h;
        h.close = [this] {
            ++closes;
        };
        h.backupCaption = [this](const QString& caption) {
            captions << caption;
        };
        return h;
    }
    // The tools come back already opened, with their boxes filled from the database. Rows of the
    // settings table that a test wants to see in a box must therefore be written before this call.
    std::unique_ptr<closing::DataChanges> tools()
    {
        auto t = std::make_unique<closing::DataChanges>(env.session(), hooks());
        t->open();
        return t;
    }
    // Gives one "name|code" text for each item. The order goes by name, which the renumbering
    // leaves alone, so lists from before and after it can be compared place by place.
    QStringList items()
    {
        return queryRows(env.db(), "SELECT ItemName, ItemCode FROM stock ORDER BY ItemName");
    }
    // A Null value comes back as the word NULL, so that it cannot be taken for an empty text.
    QString row(int nbr) { return InfoStore(env.db()).read(nbr).textOr("NULL"); }
};

// Codes run from 1 in alphabetical order of the names.
const QStringList kArranged = {"Aspirin|1", "Brufen|2", "Zinc|3"};
const QStringList kUnarranged = {"Aspirin|B7", "Brufen|1", "Zinc|A1"};

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// through which the slot of the same name runs, once for each row. The bodies that need a database
// build their own fixture, so a new slot must not count on rows left by another.
class DataChangesTest : public QObject {
    Q_OBJECT
private slots:
    // The title tells the two outcomes apart: it is empty for a statement that ran and "Error
    // Occured" for one that failed. The failing row names no text, and the body then asks only
    // that the box shows some.
    void executeSqlRunsTheStatementAsTyped_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        // Without a WHERE the statement reaches all three items, so B7 becomes B7x, 1 becomes 1x
        // and A1 becomes A1x.
        QTest::newRow("an update")
            << "update stock set ItemCode = ItemCode || 'x'" << QString() << "Tast Completed"
            << QStringList{"Aspirin|B7x", "Brufen|1x", "Zinc|A1x"};
        QTest::newRow("rows are not shown")
            << "select * from stock" << QString() << "Tast Completed" << kUnarranged;
        // The box's first text names no table of the database.
        QTest::newRow("the first text") << "update    Table  set  field=value where field>= value"
                                        << "Error Occured" << QString() << kUnarranged;
    }
    void executeSqlRunsTheStatementAsTyped()
    {
        QFETCH(QString, statement);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        DataChangesFixture f;
        auto tools = f.tools();
        tools->textTyped("Text9", statement);
        // The answer is scripted before the click, because the box comes up while clicked() is
        // still running.
        f.env.prompt.expectMessage(title, text);
        // Made after the tools have opened, so that what they read on opening is not counted
        // against the click.
        const WindowStatements window(f.env.session());
        tools->clicked("Command16");
        VZ_VERIFY_PROMPT(f.env);
        // The statement runs beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Execute SQL"));
        // This query runs on the test's own thread, so it has to come after the count of the
        // window's statements has been read.
        QCOMPARE(f.items(), items);
        // Only a failure is shown with the critical icon. The non-empty text matters because a box
        // with just a title would not tell the user what was wrong with the statement.
        if (!title.isEmpty()) {
            QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Critical);
            QVERIFY(!f.env.prompt.transcript().last().text.isEmpty());
        }
    }

    // Only the stored access code opens the renumbering; a cancelled box counts as wrong.
    void arrangeItemcodesAsksForTheAccessCode_data()
    {
        // An empty optional stands for the cancelled box, which is a different case from an empty
        // answer.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("right") << std::optional<QString>("846") << "Coding completed" << kArranged;
        QTest::newRow("the default")
            << std::optional<QString>("000") << "code is invalid" << kUnarranged;
        // The answer is compared as typed, without trimming: "846" followed by a blank is another
        // text than "846" and opens nothing.
        QTest::newRow("with a blank")
            << std::optional<QString>("846 ") << "code is invalid" << kUnarranged;
        QTest::newRow("cancelled") << std::optional<QString>() << "code is invalid" << kUnarranged;
    }
    void arrangeItemcodesAsksForTheAccessCode()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        DataChangesFixture f;
        auto tools = f.tools();
        // One click brings up both boxes, first the question for the code and then the result, so
        // both are scripted in that order beforehand.
        f.env.prompt.expectInput("Personal Codics", answer);
        f.env.prompt.expectMessage(QString(), text);
        tools->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.items(), items);
        // Every table is rewritten beside the window's thread, which waits with its box.
        QCOMPARE(f.env.prompt.waits().size(), answer == QString("846") ? 1 : 0);
        // first() needs a list that is not empty, so the title is read only in the row that has a
        // wait.
        if (answer == QString("846"))
            QCOMPARE(f.env.prompt.waits().first().title, QString("Arrange Itemcodes"));
    }

    // The renumbered tables are vacuumed and analysed, and the pages changed are written out by
    // a checkpoint, before the window says the coding is complete (PostgreSQL); SQLite gets no
    // statistics that would change its plans.
    void theRenumberedTablesAreTidiedBeforeTheWindowReports()
    {
        DataChangesFixture f;
        auto tools = f.tools();
        const QStringList tables = {"stock",  "Invoice", "\"return\"",
                                    "Expiry", "Batch",   "ChngStock"};
        // The counts and the log position are read before the click as a starting point. The
        // tables may have been tidied earlier, so only the difference made by this click says
        // anything.
        const QMap<QString, qint64> before = tidyCounts(f.env.db(), tables);
        const QString logBefore = logPosition(f.env.db());
        f.env.prompt.expectInput("Personal Codics", QString("846"));
        f.env.prompt.expectMessage(QString(), "Coding completed");
        tools->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.items(), kArranged);
        // The expected counts are worked out from the earlier ones and the database in use, not
        // written as fixed numbers, so the same comparison holds for both backends.
        QCOMPARE(tidyCounts(f.env.db(), tables), tidiedOnceMore(f.env.db(), before));
        QVERIFY(checkpointSince(f.env.db(), logBefore));
    }

    // The right access code is given, so the refusal can only come from the data. With B7 held by
    // both Aspirin and Bandage, a row elsewhere that names B7 could mean either item, and no new
    // code would be the right one for it.
    void aRefusedRenumberingSaysWhyAndChangesNothing()
    {
        DataChangesFixture f;
        addItem(f.env.db(), "B7", "Bandage", 5);
        auto tools = f.tools();
        f.env.prompt.expectInput("Personal Codics", QString("846"));
        f.env.prompt.expectMessage("More than one items",
                                   "2 Items with the code : B7 exist. Can not change");
        tools->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        // Brufen and Zinc have codes of their own and could have been renumbered, yet they too
        // keep them: the refusal covers the whole run and not just the doubled code.
        QCOMPARE(f.items(), QStringList({"Aspirin|B7", "Bandage|B7", "Brufen|1", "Zinc|A1"}));
    }

    // The folder is chosen with the folder chooser and kept relative to DATA, as the manual
    // backup keeps it; a cancelled chooser changes nothing.
    void changeStoresTheChosenFolder_data()
    {
        // The folders in these columns are written relative to DATA, and the body turns them into
        // full paths where the chooser needs them. An empty optional stands for a cancelled
        // chooser.
        QTest::addColumn<QString>("stored"); // row 81 before; "NULL" for Null
        QTest::addColumn<QString>("startsIn");
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<QString>("after");
        QTest::newRow("null row starts in DataManual")
            << "NULL"
            << "DataManual" << std::optional<QString>("Copies") << "Copies";
        // The chosen path ends in a slash that must not be stored: "Copies/Shop/" is kept as
        // "Copies/Shop".
        QTest::newRow("blank row starts in DataManual")
            << " "
            << "DataManual" << std::optional<QString>("Copies/Shop/") << "Copies/Shop";
        QTest::newRow("stored folder") << "Backups"
                                       << "Backups" << std::optional<QString>("Copies") << "Copies";
        QTest::newRow("cancelled") << "Backups"
                                   << "Backups" << std::optional<QString>() << "Backups";
    }
    void changeStoresTheChosenFolder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, startsIn);
        QFETCH(std::optional<QString>, chosen);
        QFETCH(QString, after);
        DataChangesFixture f;
        // The test table can carry only text, so the word NULL is turned into a real Null here.
        // The row is written before the tools open, because opening them fills Text6 from it.
        InfoStore(f.env.db())
            .write(InfoRow::BackupFolder, stored == "NULL" ? Value::null() : Value(stored));
        auto tools = f.tools();
        // A Null row is shown as a single blank, just as a row that holds a blank is, and both
        // then start the chooser in the same folder.
        QCOMPARE(tools->screen().text("Text6"), stored == "NULL" ? QString(" ") : stored);
        const QDir data(f.env.paths().dataRoot());
        // The chooser answers with a full path under the data root, so the tools have to cut the
        // root off themselves before they store the folder.
        f.env.prompt.expectFolder(chosen ? std::optional<QString>(data.filePath(*chosen))
                                         : std::nullopt);
        tools->clicked("Command12");
        VZ_VERIFY_PROMPT(f.env);
        // For a folder chooser the transcript's text is the folder it opened in, as a full path.
        QCOMPARE(f.env.prompt.transcript().last().text, data.filePath(startsIn));
        // After a cancel the box and the row are compared with the stored folder, and the list of
        // captions must be empty: the main window's item is told only about a folder that was
        // really chosen.
        QCOMPARE(tools->screen().text("Text6"), chosen ? after : stored);
        QCOMPARE(f.row(InfoRow::BackupFolder), chosen ? after : stored);
        QCOMPARE(f.captions, chosen ? QStringList{"Dat Backup Location: " + after} : QStringList{});
    }

    // Clearing the tick marks every item as ticking it does.
    void theTickMarksEveryItemEitherWay()
    {
        DataChangesFixture f;
        auto tools = f.tools();
        // Both states go through one fixture, which makes the reset in the next line necessary:
        // without it the second pass would find the marks that the first one left and pass without
        // any work.
        for (const char* state : {"1", "0"}) {
            f.env.db().exec("UPDATE stock SET Track = ?", {Value::yesNo(false)});
            tools->textTyped("Check4", state);
            const WindowStatements window(f.env.session());
            tools->clicked("Check4");
            // Every item's row is written beside the window.
            QCOMPARE(window.run(), quint64(0));
            // The waits of both passes gather in one list, so the newest one belongs to this
            // click.
            QCOMPARE(f.env.prompt.waits().last().title, QString("Stock Checking"));
            QCOMPARE(queryRows(f.env.db(), "SELECT COUNT(*) FROM stock WHERE Track = ?",
                               {Value::yesNo(true)}),
                     QStringList{"3"});
        }
        VZ_VERIFY_PROMPT(f.env);
    }

    // The code is day x 100 + hour + key, of which the last four digits count. The rows take each
    // part in turn to its edge.
    void serviceCodeFollowsTheDayAndTheHour_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<QString>("code");
        QTest::newRow("morning") << QDateTime(QDate(2026, 3, 14), QTime(10, 30)) << qint64(0)
                                 << "1410";
        // 1 x 100 + 0 gives 100: the code is not filled up with zeros to four digits.
        QTest::newRow("first of the month at midnight")
            << QDateTime(QDate(2026, 3, 1), QTime(0, 5)) << qint64(0) << "100";
        // 31 x 100 + 23 gives 3123. The 59 minutes do not count, so a code holds for its whole
        // hour.
        QTest::newRow("last hour")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 59)) << qint64(0) << "3123";
        // The key is added to the code as a number: 1410 + 25 = 1435.
        QTest::newRow("with a key")
            << QDateTime(QDate(2026, 3, 14), QTime(10, 30)) << qint64(25) << "1435";
        // 3123 + 9000 = 12123, of which the first digit is dropped and 2123 stays.
        QTest::newRow("kept to four digits")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 0)) << qint64(9000) << "2123";
    }
    void serviceCodeFollowsTheDayAndTheHour()
    {
        QFETCH(QDateTime, now);
        QFETCH(qint64, key);
        QFETCH(QString, code);
        QCOMPARE(closing::serviceCode(now, key), code);
    }

    // Both switch buttons ask for the code of the hour of the click; "Ditsribution" writes its
    // rows and the program goes on, "Whole Sale" writes its rows and starts the program again.
    void theSwitchWantsTheServiceCode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("key"); // settings row of the key; empty: no row
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("flag");  // row 76 after
        QTest::addColumn<QString>("style"); // row 56 after
        QTest::addColumn<bool>("restarted");
        QTest::newRow("distribution")
            << "Command8" << std::optional<QString>(kServiceCodeNow) << QString() << true << "1"
            << "2" << false;
        QTest::newRow("whole sale")
            << "Command9" << std::optional<QString>(kServiceCodeNow) << QString() << true << "3"
            << "1" << true;
        // The stored key 7 is added to the code of the hour: 1410 + 7 = 1417.
        QTest::newRow("with a stored key")
            << "Command9" << std::optional<QString>("1417") << "7" << true << "3"
            << "1" << true;
        // With a key stored, the plain code of the hour no longer opens the switch.
        QTest::newRow("key not added")
            << "Command9" << std::optional<QString>(kServiceCodeNow) << "7" << false << "0"
            << "0" << false;
        // 1409 would be the code of the hour before, between 9 and 10 o'clock; at 10:30 it has run
        // out.
        QTest::newRow("another hour")
            << "Command8" << std::optional<QString>("1409") << QString() << false << "0"
            << "0" << false;
        QTest::newRow("the default")
            << "Command9" << std::optional<QString>("DH") << QString() << false << "0"
            << "0" << false;
        QTest::newRow("cancelled")
            << "Command8" << std::optional<QString>() << QString() << false << "0"
            << "0" << false;
    }
    void theSwitchWantsTheServiceCode()
    {
        QFETCH(QString, button);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, key);
        QFETCH(bool, switched);
        QFETCH(QString, flag);
        QFETCH(QString, style);
        QFETCH(bool, restarted);
        DataChangesFixture f;
        Database& db = f.env.db();
        InfoStore info(db);
        // Both rows start at 0, a value that neither button writes: Command8 leaves 1 and 2,
        // Command9 leaves 3 and 1. A row that still reads 0 was therefore not touched.
        info.write(InfoRow::BatchExpiryFlag, Value("0"));
        info.write(InfoRow::StockFormStyle, Value("0"));
        // Without this row the plain code of the hour is accepted, so a missing key counts as 0.
        if (!key.isEmpty())
            insertRow(db, "info", {{"nbr", InfoRow::ServiceCodeKey}, {"Vallu0", key}});
        auto tools = f.tools();
        f.env.prompt.expectInput("Code", answer);
        // A right code brings no message at all, so one is scripted only for the refusals.
        if (!switched)
            f.env.prompt.expectMessage("Invalid", "code Invalid");
        tools->clicked(button);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.row(InfoRow::BatchExpiryFlag), flag);
        QCOMPARE(f.row(InfoRow::StockFormStyle), style);
        // The restart is only recorded here. "Whole Sale" has to do both halves, start the program
        // again and ask the running one to end; after "Ditsribution" or a refusal neither may
        // happen.
        QCOMPARE(f.env.systemShell.calls, restarted ? QStringList{"restartSelf"} : QStringList{});
        QCOMPARE(f.env.appExit.requested(), restarted);
        if (!switched)
            QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Critical);
    }

    // Qt numbers its keys differently from Windows, and the modifiers decide some cases. Shift+1
    // reaches Qt as an exclamation mark but has to give 49, the code of the digit key, and a 7
    // from the keypad gives 103 where the one in the upper row has 55. Letters give the code of
    // their capital.
    void keyCodesAreThoseOfWindows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 37;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 38;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 39;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123;
        QTest::newRow("a") << int(Qt::Key_A) << 0 << 65;
        QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 49;
        QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 103;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 27;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 46;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 16;
        QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << 188;
    }
    void keyCodesAreThoseOfWindows()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QCOMPARE(closing::windowsKeyCode(key, Qt::KeyboardModifiers(modifiers)), code);
    }

    // The window as the administrator drives it: a statement typed and run by keys, the key
    // checks, the renumbering by its button, the tick, and "Close".
    void windowRunsTheToolsByKeys()
    {
        DataChangesFixture f;
        // The pointer clears itself when the window is deleted. The fixture's close hook only
        // counts, so "Close" does not end the window here and the test deletes it at the end.
        QPointer<closing::DataChng> window = new closing::DataChng(f.env.session(), f.hooks());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->resize(1366, 700);
        window->show();
        // Keys go to the active window, so the test waits for that before it sends any.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(checkWindow(window, visiblePart(window)), QStringList());
        QCOMPARE(shownText(window->control("Text9")),
                 QString("update    Table  set  field=value where field>= value"));
        QCOMPARE(shownText(window->control("Text6")), f.row(InfoRow::BackupFolder));

        window->control("Text9")->setFocus();
        keys::settle();
        QCOMPARE(keys::focusName(), QString("Text9"));
        // The box opens with its sample statement, which would otherwise stay in front of the
        // typed one.
        qobject_cast<QLineEdit*>(window->control("Text9"))->clear();
        keys::typeEnter("update stock set Grop = 'Q' where ItemCode = 'A1'");
        // Enter in the statement box runs nothing yet; it only moves to the button, and the second
        // Enter there runs the statement.
        QCOMPARE(keys::focusName(), QString("Command16"));
        f.env.prompt.expectMessage(QString(), "Tast Completed");
        keys::enter();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(queryRows(f.env.db(), "SELECT Grop FROM stock WHERE ItemCode = 'A1'"),
                 QStringList{"Q"});
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text9"));

        // Each key shows its code; the key itself still reaches the box.
        window->control("Text1")->setFocus();
        keys::settle();
        // F1 and Down type no character, so the box shows the bare code. For a letter the code is
        // written first and the character then follows it, which gives "65a", and the code of the
        // key before is gone.
        keys::press(Qt::Key_F1);
        QCOMPARE(shownText(window->control("Text1")), QString("112"));
        keys::press(Qt::Key_Down);
        QCOMPARE(shownText(window->control("Text1")), QString("40"));
        keys::type("a");
        QCOMPARE(shownText(window->control("Text1")), QString("65a"));
        // This box shows the code of the character and not of the key: a small a is 97 here and 65
        // in Text1. Return has the code 13 and adds no character.
        window->control("Text2")->setFocus();
        keys::settle();
        keys::type("a");
        QCOMPARE(shownText(window->control("Text2")), QString("97a"));
        keys::press(Qt::Key_Return);
        QCOMPARE(shownText(window->control("Text2")), QString("13"));

        window->control("Command4")->setFocus();
        keys::settle();
        f.env.prompt.expectInput("Personal Codics", QString("846"));
        f.env.prompt.expectMessage(QString(), "Coding completed");
        // Space presses the button that has the focus.
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.items(), kArranged);

        // Brufen's Track is set from the start, so the marks are cleared to let the count of 3
        // come from the tick alone.
        f.env.db().exec("UPDATE stock SET Track = ?", {Value::yesNo(false)});
        window->control("Check4")->setFocus();
        keys::settle();
        keys::press(Qt::Key_Space);
        QCOMPARE(queryRows(f.env.db(), "SELECT COUNT(*) FROM stock WHERE Track = ?",
                           {Value::yesNo(true)}),
                 QStringList{"3"});

        QTest::mouseClick(window->control("Command10"), Qt::LeftButton);
        keys::settle();
        QCOMPARE(f.closes, 1);
        // The window holds the fixture's hooks, so it goes while the fixture is still there.
        delete window.data();
    }

    // "Edit Database" runs any statement: with an administrator password set it opens through
    // the section password gate; the window opens maximised and its backup folder reaches the
    // Data menu's backup item.
    void editDatabaseOpensThroughTheGate()
    {
        DataChangesFixture f;
        InfoStore(f.env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(f.env.clock.today())));
        InfoStore(f.env.db()).write(InfoRow::AdminPassword, Value("Shop"));
        frmMD md(f.env.session());
        md.load();
        md.Tru();
        QStringList gates;
        QStringList typed = {"Shop"};
        // The runner takes the place of a modal loop, which would hold the test until somebody
        // answered. It types the prepared words into the gate until that is finished, presses
        // Escape if they run out so that the gate ends either way, and deletes the window it was
        // given.
        md.windows().setModalRunner([&](QWidget* w) {
            if (auto* gate = qobject_cast<Check*>(w)) {
                // Each gate leaves one entry, so the comparison further down also proves that the
                // password was asked for just once.
                gates << gate->findChild<QLineEdit*>("Text2")->text() + "/" +
                             gate->findChild<QLabel*>("Label3")->text();
                QLineEdit* box = gate->findChild<QLineEdit*>("Text1");
                while (!gate->finished() && !typed.isEmpty()) {
                    box->setText(typed.takeFirst());
                    QTest::keyClick(box, Qt::Key_Return);
                }
                if (!gate->finished())
                    QTest::keyClick(box, Qt::Key_Escape);
            }
            delete w;
        });
        md.resize(1200, 900);
        md.show();
        keys::settle();
        md.commands().run("STKTab");
        keys::settle();
        QCOMPARE(gates, QStringList{"DATACHNG/Data base Changes"});
        auto* window = qobject_cast<closing::DataChng*>(md.windows().find("DataChng"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Data base Changes"));
        // Inside the main window's area the tool window sits in a frame, and it is the frame that
        // carries the maximised state.
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(frame && frame->isMaximized());

        const QString folder = QDir(f.env.paths().dataRoot()).filePath("Copies");
        f.env.prompt.expectFolder(folder);
        window->tools().clicked("Command12");
        VZ_VERIFY_PROMPT(f.env);
        // No hook of the fixture is involved here: the caption has to travel from the tools
        // through the real main window to its menu item.
        QAction* backup = md.findChild<QAction*>("CopyData");
        QVERIFY(backup);
        QCOMPARE(backup->text(), QString("Dat Backup Location: Copies"));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc file has to be included after it, or
// its meta-object code is not built.
VZ_TEST(DataChangesTest)
#include "tst_data_changes.moc"
