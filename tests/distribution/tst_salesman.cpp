// The salesman master (save, look-up, delete guarded by the salesman's invoices) and his
// register with its filters, by the logic and by the window's keys.

#include "SalesmanFixture.h"

#include "data/DayKey.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/Workstation.h"
#include "distribution/FrmSaleman.h"
#include "forms/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"
#include "support/WindowStatements.h"

#include <QMdiSubWindow>
#include <QTest>

using namespace vz;
using namespace vz::test;
using Controls = QList<QPair<QString, QString>>;

namespace {

// Reads the stored salesmen as one text per row in code order, such as "3|ASLAM|0300-1234567", so
// a whole table can be compared with a list. The mobile number typed in Text3 is kept in the
// Address column.
QStringList salesmen(Database& db)
{
    return queryRows(db, "SELECT SID, Name, Address FROM Saleman ORDER BY SID");
}

// Reads a grid row from column 1, because column 0 has no width and holds nothing the user sees.
// Row 0 is the heading, so the first salesman stands in row 1 and a grid of n salesmen has n + 1
// rows.
QStringList gridRow(distribution::SalesmanBook& book, int row)
{
    QStringList cells;
    for (int col = 1; col < book.grid().cols(); ++col)
        cells << book.grid().text(row, col);
    return cells;
}

// The salesman window opened and shown at the size of the main window's work area.
distribution::FrmSaleman* shownWindow(SalesmanFixture& f)
{
    // The window gets no parent, so nothing else owns it. The tests hold it in a QPointer, which
    // turns null if the window closes and deletes itself, and they delete it at their end;
    // deleting a null pointer does nothing.
    auto* window = new distribution::FrmSaleman(f.env.session(), f.hooks());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
    window->resize(1366, 700);
    window->show();
    return window;
}

} // namespace

// Drives the salesman master at two levels. Most tests call SalesmanBook directly with the control
// names and read the result from its screen state, the database or the rendered report; the later
// ones go through the real window, its focus and its keys. Each test, and each data row, builds
// its own SalesmanFixture, so no test depends on what another stored. Boxes are expected before
// the action that raises them.
class SalesmanTest : public QObject {
    Q_OBJECT
private slots:
    // The sales go in before the book is opened, because the boxes are filled on opening.
    void openingShowsTheNextCodeTheGridAndTheDefaults()
    {
        SalesmanFixture f;
        f.addSales();
        auto book = f.book();
        const forms::ScreenState& s = book->screen();
        // The next code is the highest stored one plus one, not the first gap: codes 0 and 3 are
        // stored, so 4 is offered although 1 and 2 are free.
        QCOMPARE(s.text("Text1"), QString("4"));
        // Text4 and Text5 open as the invoice range 1 to 12, and DTP1 and DTP2 as the first of the
        // month up to the 14th. The register cases below that leave these boxes alone rely on
        // these defaults.
        QCOMPARE(s.text("Text5"), QString("12"));
        QCOMPARE(s.text("DTP1"), QString("2026-03-01"));
        QCOMPARE(s.text("DTP2"), QString("2026-03-14"));
        // The combo text begins with the code and the name follows after spaces. The register
        // cases type their choice in the same form.
        QCOMPARE(s.text("Combo1"), QString("1      Saddar"));
        QCOMPARE(s.text("Combo2"), QString("0      General"));
        QCOMPARE(s.text("Text4"), QString("1"));
        QCOMPARE(s.text("Combo3"), QString("A"));
        QCOMPARE(s.text("Combo4"), QString("A"));
        // Three rows are the heading and the salesmen 0 and 3.
        QCOMPARE(book->grid().rows(), 3);
        QCOMPARE(gridRow(*book, 2), QStringList({"3", "ASLAM", "0300-1234567"}));
        QCOMPARE(book->grid().colWidth(0), 0);
        // A filter's frame stays disabled until its check box is ticked, so its default values are
        // visible but play no part in the register.
        for (const char* frame : {"Frame3", "Frame4", "Frame5", "Frame6", "Frame7"})
            QVERIFY(!s.control(frame).enabled);
        // The tick goes through textTyped and not through the screen's setText, so that the book
        // reacts to the change and enables or disables the frame.
        book->textTyped("Check4", "1");
        QVERIFY(s.control("Frame6").enabled);
        book->textTyped("Check4", "0");
        QVERIFY(!s.control("Frame6").enabled);
    }

    // Both rows save the same name and number, once under the free code 4 and once over the stored
    // code 3. The first adds a third salesman; the second keeps two and replaces ASLAM.
    void saveStoresTheNameInUpperCase_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("new code") << "4"
                                  << QStringList({"0|COUNTER|-", "3|ASLAM|0300-1234567",
                                                  "4|IMRAN KHAN|0321-7654321"});
        QTest::newRow("stored code replaced when the user says so")
            << "3" << QStringList({"0|COUNTER|-", "3|IMRAN KHAN|0321-7654321"});
    }
    void saveStoresTheNameInUpperCase()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, stored);
        SalesmanFixture f;
        auto book = f.book();
        book->screen().setText("Text1", code);
        // The spaces around the name and the number must not reach the table: "  Imran Khan " is
        // stored as "IMRAN KHAN" and " 0321-7654321" without its leading space.
        book->screen().setText("Text2", "  Imran Khan ");
        book->screen().setText("Text3", " 0321-7654321");
        // Only a code that is already stored raises the question, and it names the salesman about
        // to be replaced. It is expected ahead of "Record Saved", since the user answers before
        // anything is written.
        if (code == "3")
            f.env.prompt.expectAsk("Salesman Exists", PromptAnswer::Yes,
                                   "Salesman exists with the name ASLAM. Do you want to replace?");
        f.env.prompt.expectMessage("Save", "Record Saved");
        book->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(salesmen(f.env.db()), stored);
        // The grid is filled again after the save. The saved salesman has the highest code in both
        // rows, so he is the last stored one, and with the heading in row 0 his grid row equals
        // the number of salesmen.
        QCOMPARE(book->grid().rows(), stored.size() + 1);
        QCOMPARE(gridRow(*book, int(stored.size())), stored.last().split('|'));
        // The focus goes to Command5, the button that clears the boxes for the next new salesman.
        QCOMPARE(book->screen().focus(), QString("Command5"));
        // Adding and replacing each take a single commit.
        QCOMPARE(f.commits, 1);
    }

    // No to the replace question leaves the stored salesman as it was.
    void aStoredCodeStaysWhenTheUserSaysNo()
    {
        SalesmanFixture f;
        auto book = f.book();
        const QStringList before = salesmen(f.env.db());
        book->screen().setText("Text1", "3");
        book->screen().setText("Text2", "Imran Khan");
        book->screen().setText("Text3", "0321-7654321");
        f.env.prompt.expectAsk("Salesman Exists", PromptAnswer::No);
        book->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(salesmen(f.env.db()), before);
        // Refusing the question ends the save before any commit, so the check covers more than the
        // unchanged rows.
        QCOMPARE(f.commits, 0);
    }

    // Each row blanks one of the three boxes while the other two hold text, so a save that checked
    // fewer boxes would fail in the row of the box it missed.
    void saveWithABlankBoxDoesNothing_data()
    {
        QTest::addColumn<QString>("blank");
        QTest::newRow("code") << "Text1";
        QTest::newRow("name") << "Text2";
        QTest::newRow("mobile") << "Text3";
    }
    void saveWithABlankBoxDoesNothing()
    {
        QFETCH(QString, blank);
        SalesmanFixture f;
        auto book = f.book();
        // The code box is already filled on opening, so the "code" row has to blank it; name and
        // mobile are filled just below.
        QCOMPARE(book->screen().text("Text1"), QString("4"));
        book->screen().setText("Text2", "Imran");
        book->screen().setText("Text3", "0321");
        // Set last, so that it overwrites the value given above. Three spaces count as blank, as
        // the boxes are judged without their surrounding spaces.
        book->screen().setText(blank, "   ");
        book->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        // Still the two salesmen of the fixture, with no box expected: the save stops silently.
        QCOMPARE(salesmen(f.env.db()).size(), 2);
        QCOMPARE(f.commits, 0);
    }

    // The refusal for invoices has the title "Deletion", a completed delete "Delete", and a code
    // that is no number an empty title. The column "left" counts the salesmen afterwards: 0, 3 and
    // 5 are stored, so only the delete of 5 brings it from 3 to 2.
    void deleteIsRefusedForASalesmanWithInvoices_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("left");
        QTest::newRow("invoices") << "3"
                                  << "Deletion"
                                  << "The Saleman has records associated with him. It can not be "
                                     "deleted"
                                  << 3;
        QTest::newRow("no invoices") << "5"
                                     << "Delete"
                                     << "Record Deleted" << 2;
        // The digits inside "x5" must not be picked out: salesman 5 exists and has no invoices, so
        // reading the code as 5 would delete him and leave 2.
        QTest::newRow("not a number") << "x5"
                                      << ""
                                      << "SID Not valid. Can not delete" << 3;
        QTest::newRow("blank") << " "
                               << ""
                               << "SID Not valid. Can not delete" << 3;
    }
    void deleteIsRefusedForASalesmanWithInvoices()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, left);
        SalesmanFixture f;
        f.addSales();
        // A third salesman without invoices, added before the book opens so that the grid shows
        // him from the start.
        insertRow(f.env.db(), "Saleman", {{"SID", 5}, {"Name", QString("NADEEM")}});
        auto book = f.book();
        book->screen().setText("Text1", code);
        f.env.prompt.expectMessage(title, message);
        book->clicked("Command2");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(salesmen(f.env.db()).size(), left);
        // The grid follows the table after a delete, and is unchanged after a refusal: the heading
        // plus the salesmen left.
        QCOMPARE(book->grid().rows(), left + 1);
        QCOMPARE(book->screen().text("Text1"), code); // the boxes keep their text
    }

    // A failure before the commit leaves the master as it was and says why.
    void aFailedWriteLeavesTheMasterAsItWas()
    {
        SalesmanFixture f;
        forms::WindowHooks hooks = f.hooks();
        // The hook runs when the write is done but not yet committed, so throwing here shows that
        // the work is rolled back and not merely never started.
        hooks.beforeCommit = [] {
            throw DbError("disk I/O error");
        };
        // Built by hand because f.book() would not take these altered hooks; open() must then be
        // called here.
        distribution::SalesmanBook book(f.env.session(), hooks);
        book.open();
        const QStringList before = salesmen(f.env.db());
        book.screen().setText("Text1", "3");
        book.screen().setText("Text2", "Nadeem");
        book.screen().setText("Text3", "0333");
        // The question comes before the write, so it is still asked and answered Yes, and the
        // failure shows afterwards under the title "Save".
        f.env.prompt.expectAsk("Salesman Exists", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Save", "disk I/O error");
        book.clicked("Command1");
        f.env.prompt.expectMessage("Delete", "disk I/O error");
        // No sales were added, so salesman 3 has no invoices and the delete gets as far as the
        // commit instead of being refused earlier.
        book.clicked("Command2");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(salesmen(f.env.db()), before);
    }

    void enterInTheCodeLooksTheSalesmanUp()
    {
        SalesmanFixture f;
        auto book = f.book();
        book->screen().setText("Text1", "3");
        // The code box answers a letter with 0 in place of the key, so the letter is dropped.
        // Enter also comes back as 0, after it has run the look-up.
        QCOMPARE(book->keyPress("Text1", 'a'), 0);
        QCOMPARE(book->keyPress("Text1", '\r'), 0);
        QCOMPARE(book->screen().text("Text2"), QString("ASLAM"));
        QCOMPARE(book->screen().text("Text3"), QString("0300-1234567"));
        QCOMPARE(book->screen().focus(), QString("Text2"));
        // An unknown code must empty the name and the mobile; otherwise ASLAM's details would stay
        // on the screen under code 9 and could be saved there.
        book->screen().setText("Text1", "9");
        book->keyPress("Text1", '\r');
        QCOMPARE(book->screen().text("Text2"), QString());
        QCOMPARE(book->screen().text("Text3"), QString());
        // Row 1 is the first one below the heading and holds the lowest code, 0. A click fills the
        // boxes just as the look-up does.
        book->gridClicked(1);
        QCOMPARE(book->screen().text("Text1"), QString("0"));
        QCOMPARE(book->screen().text("Text2"), QString("COUNTER"));
        // Command5 begins a new salesman: nothing was stored meanwhile, so the code is 4 again,
        // the name is empty and the focus waits there.
        book->clicked("Command5");
        QCOMPARE(book->screen().text("Text1"), QString("4"));
        QCOMPARE(book->screen().text("Text2"), QString());
        QCOMPARE(book->screen().focus(), QString("Text2"));
    }

    // Quantities less returns per item; a return invoice's amount counts against the sale.
    void registerListsTheSalesmansItemsByTheTickedFilters_data()
    {
        // Each row gives the controls to type in, the register's lines as three parallel lists,
        // the total and the caption that belongs to the filter. Filters left unticked do not
        // narrow the list, even though their boxes hold defaults.
        QTest::addColumn<Controls>("set");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("quantities"); // sale less return
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("total");
        QTest::addColumn<Controls>("captions");
        const Controls aslam{{"Text1", "3"}, {"Text2", "ASLAM"}};
        // The total is the sum of the line values: 1120.00 + 300.00 + 500.00 = 1920.00.
        QTest::newRow("no filter")
            << aslam << QStringList{"1001", "1002", "2001"} << QStringList{"11", "6", "5"}
            << QStringList{"1120.00", "300.00", "500.00"} << "1920.00"
            << Controls{{"Label2", "Saleman: 3  ASLAM"}};
        // Only the box is ticked, so the range is the opening 1 to 12. Item 1001 rises from 11 to
        // 13 and from 1120.00 to 1300.00, so its returns are 2 units worth 180.00, and the total
        // rises by the same 180.00 to 2100.00.
        QTest::newRow("invoice range leaves out returns")
            << aslam + Controls{{"Check2", "1"}} << QStringList{"1001", "1002", "2001"}
            << QStringList{"13", "6", "5"} << QStringList{"1300.00", "300.00", "500.00"}
            << "2100.00" << Controls{{"Label4", "From Inv No :1    To Inv No : 12"}};
        // The start is moved to the 14th, so both ends fall on one day and that day is included.
        // Item 2001 has nothing on it and gets no line at all.
        QTest::newRow("dates") << aslam + Controls{{"Check1", "1"}, {"DTP1", "2026-03-14"}}
                               << QStringList{"1001", "1002"} << QStringList{"2", "6"}
                               << QStringList{"220.00", "300.00"} << "520.00"
                               << Controls{{"Label3", "From :14-Mar-2026  To : 14-Mar-2026"}};
        QTest::newRow("area") << aslam + Controls{{"Check3", "1"}, {"Combo1", "2   Model Town"}}
                              << QStringList{"1001", "1002"} << QStringList{"4", "6"}
                              << QStringList{"400.00", "300.00"} << "700.00"
                              << Controls{{"Label5", "Area Name : 2   Model Town"}};
        QTest::newRow("company") << aslam + Controls{{"Check4", "1"}, {"Combo2", "14      Searle"}}
                                 << QStringList{"2001"} << QStringList{"5"} << QStringList{"500.00"}
                                 << "500.00"
                                 << Controls{{"Label6", "Company Name : 14      Searle"}};
        // Combo3 and Combo4 stay at their default A. Item 1002 drops out, leaving 1120.00 + 500.00
        // = 1620.00.
        QTest::newRow("groups A to A")
            << aslam + Controls{{"Check5", "1"}} << QStringList{"1001", "2001"}
            << QStringList{"11", "5"} << QStringList{"1120.00", "500.00"} << "1620.00"
            << Controls{{"Label7", "From Group :A   To Group : A"}};
        // Nothing is typed, so the code is the offered 4, which no sale carries. The register is
        // still shown, with no lines, a total of 0.00 and a caption without a name.
        QTest::newRow("the next free code")
            << Controls{} << QStringList{} << QStringList{} << QStringList{} << "0.00"
            << Controls{{"Label2", "Saleman: 4  "}};
    }
    void registerListsTheSalesmansItemsByTheTickedFilters()
    {
        QFETCH(Controls, set);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, values);
        QFETCH(QString, total);
        QFETCH(Controls, captions);
        SalesmanFixture f;
        f.addSales();
        auto book = f.book();
        // Typed through the book, in the list's order, so that a tick takes effect like a user's.
        for (const auto& [control, text] : set)
            book->textTyped(control, text);
        book->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(int(f.presenter.shown.size()), 1);
        const RenderedReport& shown = f.presenter.last();
        QCOMPARE(shown.texts("Text1"), codes);
        QCOMPARE(shown.texts("Text3"), quantities);
        QCOMPARE(shown.texts("Text6"), values);
        QCOMPARE(shown.texts("Label14"), QStringList({total}));
        // Each caption is compared as a list of one, so it must appear exactly once in the report.
        for (const auto& [label, caption] : captions)
            QCOMPARE(shown.texts(label), QStringList({caption}));
    }

    // The register's lines are this workstation's own: another's stay, and are not shown.
    void registerKeepsToThisWorkstationsLines()
    {
        SalesmanFixture f;
        f.addSales();
        Database& db = f.env.db();
        const QString mine = f.env.session().globals.workstationKey;
        const QString other = makeWorkstationKey("COUNTER-2");
        // Both workstations start with a leftover line for item 9009. The other's must survive,
        // while this one's must be replaced by the new register and not added to it.
        insertRow(db, "PrintInv3",
                  {{"CompN", other}, {"ItemCode", QString("9009")}, {"Stock", 1}, {"Net", 5.0}});
        insertRow(db, "PrintInv3",
                  {{"CompN", mine}, {"ItemCode", QString("9009")}, {"Stock", 1}, {"Net", 5.0}});
        auto book = f.book();
        book->textTyped("Text1", "3");
        // The company filter brings the register down to the single item 2001, so a leftover 9009
        // would stand out at once.
        book->textTyped("Check4", "1");
        book->textTyped("Combo2", "14      Searle");
        book->clicked("Command4");
        QCOMPARE(f.presenter.last().texts("Text1"), QStringList({"2001"}));
        QCOMPARE(queryRows(db, "SELECT ItemCode FROM PrintInv3 WHERE CompN = ?", {Value(other)}),
                 QStringList({"9009"}));
        QCOMPARE(queryRows(db, "SELECT ItemCode FROM PrintInv3 WHERE CompN = ?", {Value(mine)}),
                 QStringList({"2001"}));
    }

    // The register's lines are written, added up and read beside the window, under its box: the
    // window's connections run no statement.
    void theRegisterIsBuiltBesideTheWindow()
    {
        SalesmanFixture f;
        f.addSales();
        auto book = f.book();
        book->textTyped("Text1", "3");
        // Created after the book is open and the code typed, so that the statements those steps
        // need are not counted against the register.
        const WindowStatements window(f.env.session());
        book->clicked("Command4");
        QCOMPARE(window.run(), quint64(0));
        // One waiting box, titled for the register, covers the whole build.
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Salesman Register"));
        QCOMPARE(int(f.presenter.shown.size()), 1);
        QCOMPARE(f.presenter.last().texts("Text1"), QStringList({"1001", "1002", "2001"}));
        VZ_VERIFY_PROMPT(f.env);
    }

    // A register that fails to write shows why, shows no report and leaves the lines as they
    // were.
    void aFailedRegisterShowsPrintErrorAndNothing()
    {
        SalesmanFixture f;
        f.addSales();
        const QString mine = f.env.session().globals.workstationKey;
        // An earlier line of this workstation. If clearing the old lines were not undone together
        // with the failed write, it would be gone at the end.
        insertRow(f.env.db(), "PrintInv3", {{"CompN", mine}, {"ItemCode", QString("9009")}});
        forms::WindowHooks hooks = f.hooks();
        hooks.beforeCommit = [] {
            throw DbError("disk I/O error");
        };
        distribution::SalesmanBook book(f.env.session(), hooks);
        book.open();
        book.textTyped("Text1", "3");
        f.env.prompt.expectMessage("Print Error", "disk I/O error");
        book.clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.presenter.shown.empty());
        // Read without a workstation condition, so a half-written line under any key would show
        // here too.
        QCOMPARE(queryRows(f.env.db(), "SELECT ItemCode FROM PrintInv3"), QStringList({"9009"}));
    }

    // "Salesman" of the main window opens the window maximised, filled from the database.
    void theMenuItemOpensTheWindowMaximised()
    {
        SalesmanFixture f;
        InfoStore(f.env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(f.today())));
        frmMD md(f.env.session());
        md.load();
        md.Tru();
        md.resize(1200, 900);
        md.show();
        keys::settle();
        md.commands().run("AddSaleman");
        keys::settle();
        auto* window = qobject_cast<distribution::FrmSaleman*>(md.windows().find("FrmSaleman"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Sale Man"));
        // QMdiArea wraps a window in a QMdiSubWindow, so the maximised state is found on the
        // parent and not on the window itself.
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(frame && frame->isMaximized());
        QCOMPARE(shownText(window->control("Text1")), QString("4"));
        QCOMPARE(qobject_cast<FlexGrid*>(window->control("MSH"))->rows(), 3);
    }

    // The window as a clerk drives it: a new salesman typed and saved by keys, then one with
    // invoices chosen from the grid and refused on delete.
    void windowSavesByKeysAndRefusesDeletingASalesmanWithInvoices()
    {
        // This test answers its boxes through BoxAnswerer, while the others script them on
        // f.env.prompt.
        SalesmanFixture f(true);
        f.addSales();
        QPointer<distribution::FrmSaleman> window = shownWindow(f);
        // Keys go to the focused control of the active window, so typing has to wait until the
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(checkWindow(window, visiblePart(window)), QStringList());
        window->control("Text1")->setFocus();
        keys::settle();
        // The offered code 4 is one character long, so End and a single Backspace empty the box. A
        // longer code would leave digits in front of the 7.
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Backspace);
        keys::typeEnter("7");
        // Code 7 is unknown, and Enter still moves on to the name: a code may skip the offered
        // one.
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("Imran Khan");
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("0321-7654321");
        QCOMPARE(keys::focusName(), QString("Command1"));
        BoxAnswerer boxes;
        // The answer is set up before Enter, since the box opens while that key is being handled.
        boxes.expect("Save", "OK", "Record Saved");
        keys::enter();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(keys::focusName(), QString("Command5"));
        QCOMPARE(salesmen(f.env.db()).last(), QString("7|IMRAN KHAN|0321-7654321"));
        auto* grid = qobject_cast<FlexGrid*>(window->control("MSH"));
        // The heading and the salesmen 0, 3 and 7, so the new one is in row 3. Column 1 is the
        // code and column 2 the name.
        QCOMPARE(grid->rows(), 4);
        QCOMPARE(grid->text(3, 2), QString("IMRAN KHAN"));

        // visualItemRect gives a place within the viewport, so the click must be sent to the
        // viewport and not to the grid. Row 2 is salesman 3, who has the invoices.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(2, 1)).center());
        keys::settle();
        QCOMPARE(shownText(window->control("Text1")), QString("3"));
        QCOMPARE(shownText(window->control("Text2")), QString("ASLAM"));
        window->control("Command2")->setFocus();
        keys::settle();
        boxes.expect("Deletion", "OK",
                     "The Saleman has records associated with him. It can not be deleted");
        // Space presses the focused button.
        keys::press(Qt::Key_Space);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(salesmen(f.env.db()).size(), 3);
        // The window works on the fixture's session, so it is deleted while the fixture is still
        // alive.
        delete window.data();
    }

    // With a closed period's data open, Save and Delete refuse with the closed-data box that the
    // other windows show, and write nothing.
    void closedDataRefusesSaveAndDelete()
    {
        SalesmanFixture f;
        // Set before the window opens, as it would be for a user who already has the closed data
        // open.
        f.env.session().globals.closingDataOpen = true;
        QPointer<distribution::FrmSaleman> window = shownWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->control("Text1")->setFocus();
        keys::settle();
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Backspace);
        keys::typeEnter("7");
        keys::typeEnter("Imran Khan");
        keys::typeEnter("0321-7654321");
        QCOMPARE(keys::focusName(), QString("Command1"));
        f.env.prompt.expectMessage("Sorry", "Not valid for closed data");
        keys::enter();
        window->control("Text1")->setFocus();
        keys::settle();
        // The refused save left the one-character 7 in the box, so a single Backspace again clears
        // it before 3 is typed.
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Backspace);
        keys::typeEnter("3");
        window->control("Command2")->setFocus();
        keys::settle();
        // No sales were added, so the invoices cannot be what stops this delete; the closed data
        // alone does.
        f.env.prompt.expectMessage("Sorry", "Not valid for closed data");
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(f.env);
        // Neither code 7 was added nor salesman 3 removed, and no commit took place.
        QCOMPARE(salesmen(f.env.db()), QStringList({"0|COUNTER|-", "3|ASLAM|0300-1234567"}));
        QCOMPARE(f.commits, 0);
        delete window.data();
    }
};

VZ_TEST(SalesmanTest)
#include "tst_salesman.moc"
