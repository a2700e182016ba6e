// The logic of the shell's small dialogs driven without widgets: the section password gate, the
// administrator password change and the table view.

#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "forms/QueryGrid.h"
#include "forms/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "shell/AdminPasswordChange.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/SectionGate.h"
#include "shell/TableView.h"
#include "shell/frmMD.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;

// A main window for the gate's targets, with the administrator password "Shop".
struct ShellFixture {
    test::TestEnv env;
    std::unique_ptr<frmMD> md;
    int closed = 0;

    ShellFixture()
    {
        env.session();
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        InfoStore(env.db()).write(InfoRow::AdminPassword, Value("Shop"));
        md = std::make_unique<frmMD>(env.session());
        md->windows().setModalRunner([](QWidget* w) { delete w; });
        md->load();
        md->Tru();
    }
    std::unique_ptr<SectionGate> gate(const QString& code, const QString& caption)
    {
        ShellAccess shell{env.session(), md->windows(), md->commands(), md->options(), {}, {}};
        auto gate = std::make_unique<SectionGate>(shell, code, caption, [this] { ++closed; });
        gate->open();
        return gate;
    }
};

} // namespace

class SmallDialogLogicTest : public QObject {
    Q_OBJECT
private slots:
    // The gate opens on its own name selected in the box; Enter with a wrong password refuses
    // and selects the text again, Enter with the right one opens the target and closes the gate.
    void gateRefusesThenOpensTheTarget()
    {
        ShellFixture f;
        f.md->options().setTicked("LGR1");
        const std::unique_ptr<SectionGate> gate = f.gate("LGR", "Ledger");
        forms::ScreenState& screen = gate->screen();
        QCOMPARE(screen.text("Text1"), QString("Text1"));
        QCOMPARE(screen.focus(), QString("Text1"));
        QCOMPARE(screen.text("Text2"), QString("LGR"));
        QCOMPARE(screen.text("Label3"), QString("Ledger"));
        QCOMPARE(gate->keyPress("Text1", 'x'), int('x'));

        screen.textTyped("Text1", "shop");
        f.env.prompt.expectMessage("Sorry!", "Password invalid. Can not open");
        QCOMPARE(gate->keyPress("Text1", kEnter), 0);
        QVERIFY(!gate->finished());
        QCOMPARE(f.closed, 0);
        QCOMPARE(screen.focus(), QString("Text1"));
        QCOMPARE(f.md->windows().count("LGR"), 0);

        screen.textTyped("Text1", "Shop");
        QCOMPARE(gate->keyPress("Text1", kEnter), 0);
        QVERIFY(gate->finished());
        QCOMPARE(f.closed, 1);
        QCOMPARE(f.md->windows().count("LGR"), 1);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Esc in the box and "&Cancel" close the gate opening nothing and asking for nothing.
    void gateCancelOpensNothing_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Esc") << true;
        QTest::newRow("Cancel button") << false;
    }
    void gateCancelOpensNothing()
    {
        QFETCH(bool, byKey);
        ShellFixture f;
        const std::unique_ptr<SectionGate> gate = f.gate("LGR", "Ledger");
        gate->screen().textTyped("Text1", "Shop");
        if (byKey)
            QCOMPARE(gate->keyPress("Text1", kEscape), 0);
        else
            gate->clicked("Command2");
        QVERIFY(gate->finished());
        QCOMPARE(f.closed, 1);
        QCOMPARE(f.md->windows().count("LGR"), 0);
        QVERIFY(f.env.prompt.transcript().isEmpty());
    }

    // Enter and the arrows walk the three boxes, Enter in the last goes to "Save Changes"; a
    // box the focus reaches has its text selected.
    void passwordChangeWalksTheBoxes()
    {
        test::TestEnv env;
        AdminPasswordChange change(env.session(), {});
        change.open();
        forms::ScreenState& screen = change.screen();
        QCOMPARE(screen.focus(), QString("Text1"));
        QCOMPARE(change.keyPress("Text1", kEnter), 0);
        QCOMPARE(screen.focus(), QString("Text2"));
        QCOMPARE(change.keyPress("Text2", kEnter), 0);
        QCOMPARE(screen.focus(), QString("Text3"));
        QCOMPARE(change.keyPress("Text3", kEnter), 0);
        QCOMPARE(screen.focus(), QString("Command1"));
        QVERIFY(change.keyDown("Text3", Qt::Key_Up));
        QCOMPARE(screen.focus(), QString("Text2"));
        QVERIFY(change.keyDown("Text2", Qt::Key_Down));
        QCOMPARE(screen.focus(), QString("Text3"));
        QVERIFY(!change.keyDown("Text3", Qt::Key_Down)); // the last box keeps the key
        QVERIFY(!change.keyDown("Text1", Qt::Key_Up));
        QCOMPARE(change.keyPress("Text1", 'a'), int('a'));
    }

    // A wrong old password sends the focus back to it, a mismatch to the new box; a change
    // stores the password hashed, apostrophe and all, and moves on to "Close".
    void passwordChangeChecksThenStores()
    {
        test::TestEnv env;
        env.session().globals.adminPassword = "Shop";
        int closed = 0;
        AdminPasswordChange change(env.session(), [&] { ++closed; });
        forms::ScreenState& screen = change.screen();
        const auto type = [&](const QString& old, const QString& fresh, const QString& again) {
            screen.textTyped("Text1", old);
            screen.textTyped("Text2", fresh);
            screen.textTyped("Text3", again);
        };
        type("shop", "it's", "it's");
        env.prompt.expectMessage("Invalid Password", "Old Password incorrect");
        change.clicked("Command1");
        QCOMPARE(screen.focus(), QString("Text1"));
        type("Shop", "it's", "its");
        env.prompt.expectMessage("Invalid Password",
                                 "Confirm Password does not match the new password");
        change.clicked("Command1");
        QCOMPARE(screen.focus(), QString("Text2"));
        type("Shop", "it's", "it's");
        env.prompt.expectMessage("Administrator Password", "Password Changed");
        change.clicked("Command1");
        QCOMPARE(screen.focus(), QString("Command2"));
        const QString stored = InfoStore(env.db()).read(InfoRow::AdminPassword).toText();
        QVERIFY(Passwords::matches(stored, "it's"));
        QCOMPARE(closed, 0); // stays open until "Close"
        change.clicked("Command2");
        QCOMPARE(closed, 1);
        VZ_VERIFY_PROMPT(env);
    }

    // The table view opens on the settings table; "Show" runs the statement of the box, and a
    // statement that fails leaves the rows shown.
    void tableViewShowsTheStatementOfTheBox()
    {
        test::TestEnv env;
        test::insertRow(env.db(), "customer", {{"AccNo", 12}, {"Name", "KHAN"}});
        int closed = 0;
        TableView view(env.session(), [&] { ++closed; });
        view.open();
        QCOMPARE(view.screen().text("Text1"), QString("select * from INFO"));
        QVERIFY(view.grid().rows().totalRows() > 80);

        view.screen().textTyped("Text1", "select AccNo, Name from customer where AccNo > 3");
        view.clicked("Command1");
        QCOMPARE(view.grid().rows().totalRows(), 1);
        QCOMPARE(view.grid().rows().headerText(2), QString("Name"));
        QCOMPARE(view.grid().text(0, 2), QString("KHAN"));

        view.screen().textTyped("Text1", "select nothing from nowhere");
        env.prompt.expectMessage("");
        view.clicked("Command1");
        QCOMPARE(view.grid().rows().totalRows(), 1);
        QCOMPARE(view.grid().text(0, 2), QString("KHAN"));
        view.clicked("Command2");
        QCOMPARE(closed, 1);
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(SmallDialogLogicTest)
#include "tst_small_dialog_logic.moc"
