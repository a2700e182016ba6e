#include "accounts/LGR.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "forms/WindowRegistry.h"
#include "shell/Check.h"
#include "shell/FrmAdmn.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/SectionGateTargets.h"
#include "shell/frmMD.h"
#include "support/LightPasswords.h"
#include "support/SampleRows.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vz;

namespace {

// A main window whose modal windows run through a script: the gate is answered with the typed
// passwords in turn (Enter after each), then cancelled when the list runs out. Without
// `scriptedGate` the gate runs as the program runs it, in a modal dialog of its own.
struct GateFixture {
    test::TestEnv env;
    std::unique_ptr<frmMD> md;
    QStringList typed;
    QStringList gates; // code/caption of every gate shown
    bool gateFinished = false;

    // `beforeStart` runs on the database before the main window starts.
    explicit GateFixture(const QString& adminPassword = "Shop",
                         const std::function<void(test::TestEnv&)>& beforeStart = {},
                         bool scriptedGate = true)
    {
        env.session();
        // Today's first invoice window has been opened already: no backup copy here.
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        InfoStore(env.db()).write(
            InfoRow::AdminPassword,
            Value(adminPassword.isEmpty() ? QString("") : test::lightlyHashed(adminPassword)));
        if (beforeStart)
            beforeStart(env);
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
        if (scriptedGate)
            md->windows().setModalRunner([this](QWidget* w) { runModal(w); });
    }
    void runModal(QWidget* w)
    {
        if (auto* gate = qobject_cast<Check*>(w)) {
            gates << gate->findChild<QLineEdit*>("Text2")->text() + "/" +
                         gate->findChild<QLabel*>("Label3")->text();
            QLineEdit* box = gate->findChild<QLineEdit*>("Text1");
            QCOMPARE(box->text(), QString("Text1"));
            QCOMPARE(box->echoMode(), QLineEdit::Password);
            while (!gate->finished() && !typed.isEmpty()) {
                box->setText(typed.takeFirst());
                QTest::keyClick(box, Qt::Key_Return);
            }
            if (!gate->finished())
                QTest::keyClick(box, Qt::Key_Escape);
            gateFinished = gate->finished();
        }
        delete w;
    }
    int open(const QString& cls) { return md->windows().count(cls); }
    void expectRefusal() { env.prompt.expectMessage("Sorry!", "Password invalid. Can not open"); }

    // The window `name` shown, its password box `Text1` emptied and Enter pressed in it; null
    // when the window or its box is not there.
    QWidget* enterEmptyPassword(const QString& name)
    {
        QWidget* shown = md->windows().show(name, ShowMode::Maximised);
        auto* box = shown ? shown->findChild<QLineEdit*>("Text1") : nullptr;
        if (!box)
            return nullptr;
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        return shown;
    }
};

} // namespace

class SectionGateTest : public QObject {
    Q_OBJECT
private slots:
    void protectedYearReportShowsAfterThePassword()
    {
        GateFixture f;
        f.md->options().setTicked("YrRp1");
        f.typed = {"Shop"};
        f.md->commands().run("YearRepo");
        QCOMPARE(f.gates, QStringList{"Year/Year Report"});
        QVERIFY(f.gateFinished);
        bool shown = false;
        for (QMdiSubWindow* w : f.md->mdiArea()->subWindowList())
            shown = shown || (w->widget() && w->widget()->objectName() == "ReportPreview");
        QVERIFY(shown);
        VZ_VERIFY_PROMPT(f.env);
    }

    void wrongPasswordIsRefusedAndTheRightOneOpens()
    {
        GateFixture f;
        f.md->options().setTicked("LGR1");
        f.typed = {"shop", "Shop"};
        f.expectRefusal();
        f.md->commands().run("Legr");
        QCOMPARE(f.gates, QStringList{"LGR/Ledger"});
        QVERIFY(f.gateFinished);
        QCOMPARE(f.open("LGR"), 1);
        QVERIFY(qobject_cast<accounts::LGR*>(f.md->windows().find("LGR"))); // the ledger itself
        QCOMPARE(f.env.prompt.transcript().first().icon, PromptIcon::Critical);
        VZ_VERIFY_PROMPT(f.env);

        // Cancelled after a wrong password: nothing opens.
        f.md->windows().close("LGR");
        f.typed = {"nope"};
        f.expectRefusal();
        f.md->commands().run("Legr");
        QCOMPARE(f.open("LGR"), 0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The Table View runs any statement typed: with an administrator password set it asks for
    // it first; without one it opens at once.
    void tableViewAsksWhileAnAdministratorPasswordIsSet()
    {
        GateFixture f;
        f.typed = {"nope"};
        f.expectRefusal();
        f.md->commands().run("mnuTabVw");
        QCOMPARE(f.gates, QStringList{"TABVW/Table View"});
        QCOMPARE(f.open("frmTable"), 0);
        VZ_VERIFY_PROMPT(f.env);

        f.typed = {"Shop"};
        f.md->commands().run("mnuTabVw");
        QCOMPARE(f.open("frmTable"), 1);
        VZ_VERIFY_PROMPT(f.env);

        GateFixture open("");
        open.md->commands().run("mnuTabVw");
        QCOMPARE(open.gates, QStringList());
        QCOMPARE(open.open("frmTable"), 1);
        VZ_VERIFY_PROMPT(open.env);
    }

    // A settings row that the option reader cannot use, met at the start, takes its default and
    // is named once; the administrator password read with the others still guards the Table
    // View, the Data Import and the DataBase Settings' deletions.
    void gatesAskDespiteAnUnusableSetting_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("named");
        QTest::newRow("35 text") << 35 << Value("abc") << "row 35 (\"abc\")";
        QTest::newRow("35 with a unit") << 35 << Value("12 pt") << "row 35 (\"12 pt\")";
        QTest::newRow("10 null") << 10 << Value::null() << "row 10 (no value)";
        QTest::newRow("51 beyond a byte") << 51 << Value("300") << "row 51 (\"300\")";
        QTest::newRow("48 text") << 48 << Value("x") << "row 48 (\"x\")";
        QTest::newRow("7 empty text") << 7 << Value("") << "row 7 (\"\")";
    }
    void gatesAskDespiteAnUnusableSetting()
    {
        QFETCH(int, row);
        QFETCH(Value, value);
        QFETCH(QString, named);
        GateFixture f("Shop", [&](test::TestEnv& env) {
            InfoStore(env.db()).write(row, value);
            env.prompt.expectMessage("Settings", "These settings cannot be used, and their "
                                                 "defaults are taken until they are set again: " +
                                                     named + ".");
        });
        VZ_VERIFY_PROMPT(f.env);

        f.typed = {""};
        f.expectRefusal();
        f.md->commands().run("mnuTabVw");
        QCOMPARE(f.gates, QStringList{"TABVW/Table View"});
        QCOMPARE(f.open("frmTable"), 0);
        VZ_VERIFY_PROMPT(f.env);

        // An empty password and Enter, in each window's password box.
        f.env.prompt.expectMessage("Password", "Admin Password is invalid. Can't proceed.");
        QWidget* import = f.enterEmptyPassword("frmDataImport");
        QVERIFY(import);
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!import->findChild<QWidget*>("Frame1")->isVisible());
        f.env.prompt.expectMessage("Passwrod", "Password Invalid. Can Not Allow changes");
        QWidget* settings = f.enterEmptyPassword("DataSet");
        QVERIFY(settings);
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!settings->findChild<QWidget*>("Frame2")->isEnabled());
    }

    // The row of the administrator password cannot be read at the start: the owner is told once,
    // and every gate stays shut for the run, to an empty Enter and to the stored password alike.
    void unreadableAdministratorPasswordKeepsTheGatesShut()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the unreadable row is made with an SQLite view over the settings");
        GateFixture f("Shop", [](test::TestEnv& env) {
            // Row 57 fails when it is read (malformed JSON); every other row reads and writes
            // as before.
            for (const char* statement :
                 {"ALTER TABLE info RENAME TO info_rows",
                  "CREATE VIEW info AS SELECT nbr, CASE WHEN nbr = 57 THEN json('x') ELSE Vallu0 "
                  "END AS Vallu0, Vallu2, Vallu4, Picture, FileLength, Valu FROM info_rows",
                  "CREATE TRIGGER info_write INSTEAD OF UPDATE ON info BEGIN UPDATE info_rows SET "
                  "Vallu0 = NEW.Vallu0, Vallu2 = NEW.Vallu2, Vallu4 = NEW.Vallu4, Picture = "
                  "NEW.Picture, FileLength = NEW.FileLength, Valu = NEW.Valu WHERE nbr = OLD.nbr; "
                  "END"})
                env.db().exec(QString::fromLatin1(statement));
            env.prompt.expectMessage("Administrator Password");
        });
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.env.prompt.transcript().first().text.contains("stay closed"));

        for (const QString& typed : {QString(), QStringLiteral("Shop")}) {
            f.typed = {typed};
            f.expectRefusal();
            f.md->commands().run("mnuTabVw");
            QCOMPARE(f.open("frmTable"), 0);
            VZ_VERIFY_PROMPT(f.env);
        }
        f.env.prompt.expectMessage("Password", "Admin Password is invalid. Can't proceed.");
        QWidget* shown = f.enterEmptyPassword("frmDataImport");
        QVERIFY(shown);
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!shown->findChild<QWidget*>("Frame1")->isVisible());
        // Nothing was written over the stored password.
        QCOMPARE(test::queryRows(f.env.db(), "SELECT Vallu0 FROM info_rows WHERE nbr = 57"),
                 QStringList{test::lightlyHashed("Shop")});
    }

    // A screen reader offers every button's press: the gate's Cancel pressed while the gate's own
    // "Sorry!" box is up closes the gate, but the gate stays until the box is answered (its
    // logic still waits for the answer); then it goes, nothing opens and the program goes on.
    void gateClosedUnderItsOwnMessageEndsNothing()
    {
        GateFixture f("Shop", {}, false);
        QPointer<Check> gate;
        bool aliveWhileTheBoxWasUp = false;
        bool hiddenWhileTheBoxWasUp = false;
        f.env.prompt.expectMessage("Sorry!", "Password invalid. Can not open", [&] {
            // The box's own event loop, where the screen reader's press arrives.
            QEventLoop box;
            auto* cancel = gate->findChild<QPushButton*>("Command2");
            QObject::connect(cancel, &QAbstractButton::clicked, &box, [&box] {
                QMetaObject::invokeMethod(&box, &QEventLoop::quit, Qt::QueuedConnection);
            });
            QTimer::singleShot(0, &box, [cancel] {
                QAccessibleInterface* button = QAccessible::queryAccessibleInterface(cancel);
                QVERIFY(button && button->actionInterface());
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            });
            QTimer::singleShot(5000, &box, &QEventLoop::quit); // a press that never came
            box.exec();
            aliveWhileTheBoxWasUp = !gate.isNull();
            hiddenWhileTheBoxWasUp = gate && !gate->isVisible();
        });
        // Once the gate's dialog runs: Enter on an empty password.
        QTimer::singleShot(0, [&] {
            gate = f.md->findChild<Check*>();
            QVERIFY(gate);
            QLineEdit* password = gate->findChild<QLineEdit*>("Text1");
            password->clear();
            QTest::keyClick(password, Qt::Key_Return);
        });
        f.md->commands().run("mnuTabVw");
        QVERIFY(aliveWhileTheBoxWasUp);
        QVERIFY(hiddenWhileTheBoxWasUp);
        QTRY_VERIFY(gate.isNull());
        QCOMPARE(f.open("frmTable"), 0);
        QVERIFY(!f.env.appExit.requested());
        VZ_VERIFY_PROMPT(f.env);
    }

    // A settings row stored more than once names no row the program can tell it means: the start
    // names it, takes it for unusable (the administrator password's gates stay shut, to an empty
    // Enter and to either stored value) and writes over none of its copies.
    void settingStoredTwiceIsUnusableAndUnchanged()
    {
        GateFixture f("Shop", [](test::TestEnv& env) {
            env.db().exec("UPDATE info SET Vallu0 = NULL WHERE nbr = 57");
            env.db().exec("INSERT INTO info (nbr, Vallu0) VALUES (57, 'Shop')");
            env.db().exec("INSERT INTO info (nbr, Vallu0) VALUES (48, '7')");
            env.prompt.expectMessage("Administrator Password",
                                     "The administrator password cannot be read (row 57 is "
                                     "stored 2 times). The windows that ask for it stay closed "
                                     "until the program is started again.");
            env.prompt.expectMessage("Settings", "These settings cannot be used, and their "
                                                 "defaults are taken until they are set again: "
                                                 "row 48 (stored 2 times).");
        });
        VZ_VERIFY_PROMPT(f.env);
        for (const QString& typed : {QString(), QStringLiteral("Shop")}) {
            f.typed = {typed};
            f.expectRefusal();
            f.md->commands().run("mnuTabVw");
            QCOMPARE(f.open("frmTable"), 0);
            VZ_VERIFY_PROMPT(f.env);
        }
        // A new password is not saved over either copy.
        QVERIFY(!changeAdminPassword(f.env.session(), "new"));
        const auto stored = [&](int nbr) {
            return test::queryRows(
                f.env.db(), "SELECT COALESCE(Vallu0, '(none)') FROM info WHERE nbr = ? ORDER BY 1",
                {Value(nbr)});
        };
        QCOMPARE(stored(57), (QStringList{"(none)", "Shop"}));
        QCOMPARE(stored(48), (QStringList{"0", "7"}));
    }

    void emptyAdministratorPasswordOpensWithAnEmptyBox()
    {
        GateFixture f("");
        f.md->options().setTicked("Bnk1");
        f.typed = {""};
        f.md->commands().run("Bnk");
        QCOMPARE(f.open("BankSt"), 1);
        VZ_VERIFY_PROMPT(f.env);
    }

    void codesOpenTheirTargets_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::newRow("Stock, detailed form") << "Stock"
                                              << "Add Stock"
                                              << "Stock";
        QTest::newRow("STcard") << "STcard"
                                << "Stock View"
                                << "StCard";
        QTest::newRow("PurchRep") << "PurchRep"
                                  << "Purchase Report"
                                  << "frmPRC";
        QTest::newRow("STOCKCHNG") << "STOCKCHNG"
                                   << "Change Stock"
                                   << "StockChng";
        QTest::newRow("dlrep") << "dlrep"
                               << "Daily Report"
                               << "DLREP";
        QTest::newRow("crd") << "crd"
                             << "Balance Sheet"
                             << "CRD";
        QTest::newRow("Exp") << "Exp"
                             << "Expenses"
                             << "frmExpenses";
        QTest::newRow("crd2 receivable") << "crd2"
                                         << "Acc Receivable"
                                         << "frmCRDN";
        QTest::newRow("crd2 payable") << "crd2"
                                      << "Acc Payable"
                                      << "frmCRDNSup";
        QTest::newRow("DSale") << "DSale"
                               << "Daily Sale"
                               << "DSale";
        QTest::newRow("Inv1") << "Inv1"
                              << "Invoice View"
                              << "frmInvVw1";
        QTest::newRow("Bank") << "Bank"
                              << "Bank Details"
                              << "BankSt";
        QTest::newRow("Add") << "Add"
                             << "Addition Section3"
                             << "FrmAdd";
        QTest::newRow("LGR") << "LGR"
                             << "Ledger"
                             << "LGR";
        QTest::newRow("SalR") << "SalR"
                              << "Sale Report"
                              << "frmSale";
        QTest::newRow("CashT") << "CashT"
                               << "Cash Transactions"
                               << "CashnHand";
    }
    void codesOpenTheirTargets()
    {
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(QString, window);
        GateFixture f;
        f.md->options().setTicked("DetForm");
        WindowRegistry& w = f.md->windows();
        // The invoice window first: a chosen window comes to the front, and the daily report's
        // gate closes the window in front.
        w.show("frmInv1", ShowMode::Plain);
        for (const QString& name : gateClosedWindows())
            w.show(name, ShowMode::Plain);
        f.typed = {"Shop"};
        f.md->commands().ShowSectionGate(code, caption);
        QCOMPARE(f.open(window), 1);
        for (const QString& name : gateClosedWindows()) {
            if (name != window)
                QVERIFY2(f.open(name) == 0, qPrintable(name));
        }
        QCOMPARE(f.open("frmInv1"), 1); // not on the gate's list
        if (code == "Add")
            QCOMPARE(w.find("FrmAdd")->findChild<QTabWidget*>("SST")->currentIndex(), 2);
        VZ_VERIFY_PROMPT(f.env);
    }

    void protectionCodeSwitchesTheSectionOff()
    {
        GateFixture f;
        InfoStore info(f.env.db());
        f.md->options().setTicked("EnbleEnternal");
        f.typed = {"Shop"};
        f.md->action("DisableEnternal")->trigger();
        QCOMPARE(f.gates, QStringList{"A/ "});
        QCOMPARE(info.read(InfoRow::ProtectStockAddition).toText(), QString("0"));
        QVERIFY(f.md->options().isTicked("DisableEnternal"));
        QVERIFY(!f.md->options().isTicked("EnbleEnternal"));
        f.md->commands().run("Fresh"); // now without the gate
        QCOMPARE(f.gates.size(), 1);
        QCOMPARE(f.open("StockEx") + f.open("Stock") + f.open("shStock"), 1);

        f.typed = {"Shop"};
        f.md->commands().ShowSectionGate("QPYATD8", "Show Profit");
        QVERIFY(f.md->options().isTicked("showprof"));
        QCOMPARE(info.read(InfoRow::ShowDailyProfit).toText(), QString("1"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void administratorPasswordChangeRoundTrips()
    {
        GateFixture f;
        FrmAdmn window(f.env.session());
        const auto type = [&](const QString& old, const QString& fresh, const QString& again) {
            window.findChild<QLineEdit*>("Text1")->setText(old);
            window.findChild<QLineEdit*>("Text2")->setText(fresh);
            window.findChild<QLineEdit*>("Text3")->setText(again);
            window.saveChanges();
        };
        f.env.prompt.expectMessage("Invalid Password", "Old Password incorrect");
        type("shop", "x", "x");
        f.env.prompt.expectMessage("Invalid Password",
                                   "Confirm Password does not match the new password");
        type("Shop", "it's", "its");
        f.env.prompt.expectMessage("Administrator Password", "Password Changed");
        type("Shop", "it's", "it's");
        const QString stored = InfoStore(f.env.db()).read(InfoRow::AdminPassword).toText();
        QVERIFY(Passwords::isHashed(stored));

        // The gate now takes the new password only.
        f.md->options().setTicked("LGR1");
        f.typed = {"Shop", "it's"};
        f.expectRefusal();
        f.md->commands().run("Legr");
        QCOMPARE(f.open("LGR"), 1);

        f.env.prompt.expectMessage("Administrator Password", "Password Changed");
        type("it's", "", ""); // no password at all
        QCOMPARE(InfoStore(f.env.db()).read(InfoRow::AdminPassword).toText(), QString(""));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(SectionGateTest)
#include "tst_section_gate.moc"
