// The switch to a closed period's archive and back: both connections moved in place, the flag,
// what the archive refuses and what still works on it, the main window's menus, and the
// addresses and files that switch nothing.

#include "ClosingFixture.h"

#include "closing/Clos.h"
#include "closing/PeriodClosing.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/QueryGrid.h"
#include "forms/WindowRegistry.h"
#include "labels/LabelSheets.h"
#include "shell/MainCommands.h"
#include "shell/MainReports.h"
#include "shell/OptionsModel.h"
#include "shell/PWRD.h"
#include "shell/frmMD.h"
#include "stock/PurchaseOrderList.h"
#include "support/CapturePort.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolBar>

using namespace vz;
using namespace vz::test;

namespace {

// A fixture with its period closed on 13-12-2026 and the window's switches recorded.
struct SwitchFixture : ClosingFixture {
    QList<bool> switched;
    int logins = 0;
    int closes = 0;

    // `beforeClosing` adds rows of its own to the period before it is closed.
    explicit SwitchFixture(const std::function<void(Database&)>& beforeClosing = {})
    {
        addPeriod();
        if (beforeClosing)
            beforeClosing(db());
        closing::ClosingRequest request;
        request.today = today();
        closing::closePeriod(db(), env.paths(), request);
    }
    closing::ClosHooks switchHooks()
    {
        closing::ClosHooks h = hooks();
        h.dataSwitched = [this](bool closedData) {
            switched << closedData;
        };
        h.showLogin = [this] {
            ++logins;
        };
        h.close = [this] {
            ++closes;
        };
        return h;
    }
    QString archiveFile() const { return archiveFolder() + "/QData.db"; }
    // The archive's bytes (SQLite), or its rows (PostgreSQL).
    QByteArray archiveState()
    {
        if (!onSqlite())
            return queryRows(db(), "SELECT InvNo, dat FROM closing_20261213.InvPar ORDER BY InvNo")
                .join(';')
                .toUtf8();
        QFile file(archiveFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    qint64 invoices(Database& d) { return d.scalar("SELECT COUNT(*) FROM InvPar").toLong(); }
};

} // namespace

class ClosedDataSwitchTest : public QObject {
    Q_OBJECT
private slots:
    void bothConnectionsMoveToTheArchiveAndBack()
    {
        SwitchFixture f;
        const QByteArray archive = f.archiveState();
        QVERIFY(!archive.isEmpty());
        Database& app = f.db();
        Database& report = *f.env.session().reportConnection;
        QCOMPARE(f.invoices(app), 0);
        auto p = f.panel(f.switchHooks());
        QCOMPARE(p->screen().text("Combo1"), QString("1.      13 - Dec - 2026"));
        QVERIFY(p->screen().control("Command1").enabled);
        f.env.prompt.expectMessage("Connection", "Connected ");
        const qsizetype waitsBefore = f.env.prompt.waits().size();
        p->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        // The archive is read through beside the window before the connections move.
        QCOMPARE(f.env.prompt.waits().size(), waitsBefore + 1);
        QCOMPARE(f.env.prompt.waits().last().title, QString("Connection"));
        QVERIFY(f.env.session().globals.closingDataOpen);
        QCOMPARE(f.switched, QList<bool>({true}));
        QCOMPARE(f.closes, 1);
        QCOMPARE(f.logins, 1);
        // The same connection objects now read the archive.
        QCOMPARE(f.invoices(app), 3);
        QCOMPARE(f.invoices(report), 3);
        // Its own closing table lists only the periods closed before it.
        QCOMPARE(queryRows(app, "SELECT COUNT(*) FROM closing"), QStringList({"0"}));
        QVERIFY(app.tableExists("info"));
        QVERIFY(app.tableExists("General1"));

        // A document cannot be written into the archive.
        bool refused = false;
        try {
            insertRow(app, "InvPar", {{"InvNo", 9}, {"AccNo", 4}, {"dat", f.today()}});
        } catch (const DbError&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(f.invoices(app), 3);

        // A report of the Report menu reads the archive; a label print writes its lines into the
        // current database's work table.
        RecordingPresenter presenter;
        CapturePort port;
        OptionsModel options(f.env.session());
        MainReports reports(f.env.session(), options, presenter, port,
                            [](const QString&, const QString&) {});
        reports.totalStock();
        QCOMPARE(presenter.shown.size(), size_t(1));
        const auto item = labels::findLabelStockItem(app, "A1");
        QVERIFY(item);
        labels::writeLabelLines(app, f.env.session().globals.workstationKey,
                                labels::labelDispatch(0, 1).routine, {{1, {{"A1", item->name}}}});
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM General1").toLong(), 1);
        QCOMPARE(f.archiveState(), archive);

        // Back to the current data.
        f.env.prompt.expectMessage("Fresh Data", "Connected");
        p->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!f.env.session().globals.closingDataOpen);
        QCOMPARE(f.switched, QList<bool>({true, false}));
        QCOMPARE(f.invoices(app), 0);
        QCOMPARE(f.invoices(report), 0);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM General1").toLong(), 1);
        QVERIFY(!p->screen().control("Command4").enabled);
        QCOMPARE(f.archiveState(), archive);
    }

    // On the archive the purchase order list reads as usual, but adding an item, changing a
    // quantity and clearing the list refuse with the closed-data box, as every window that
    // changes data does; its printout changes nothing and prints; the archive stays as it was.
    void thePurchaseOrderListRefusesOnTheArchive()
    {
        SwitchFixture f([](Database& d) {
            d.exec("UPDATE stock SET Cmp = 0");
            insertRow(d, "PerOrder",
                      {{"ItemCode", "A1"}, {"ItemName", "Aspirin"}, {"Qty", 10}, {"Per", 0.0}});
        });
        const QByteArray archive = f.archiveState();
        auto p = f.panel(f.switchHooks());
        f.env.prompt.expectMessage("Connection", "Connected ");
        p->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);

        RecordingPresenter presenter;
        stock::PurchaseOrderHooks hooks;
        hooks.reports = &presenter;
        stock::PurchaseOrderList list(f.env.session(), hooks);
        list.open();
        QCOMPARE(list.items().rows().totalRows(), 1);
        QCOMPARE(list.order().rows().totalRows(), 1);
        QCOMPARE(list.screen().text("Label3"), QString("Total : 1"));
        VZ_VERIFY_PROMPT(f.env);

        for (int refused = 0; refused < 3; ++refused)
            f.env.prompt.expectMessage("Sorry", "Not valid for closed data");
        list.itemDoubleClicked(0);
        QVERIFY(!list.quantityEdited(0, "5"));
        list.clicked("Command1"); // "Clear Table"
        // The printout stores nothing, so the archive's list prints as it stands.
        list.clicked("Command7"); // "Print "
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(presenter.shown.size(), size_t(1));
        QCOMPARE(queryRows(f.db(), "SELECT ItemCode, Qty FROM PerOrder"), QStringList({"A1|10"}));
        QCOMPARE(f.archiveState(), archive);
    }

    // An address outside the archives, a missing archive or a damaged file switch nothing.
    void aBadAddressOrFileSwitchesNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<QString>("message");
        const QString missing = "Old Record does not exists. Can not connect.";
        if (testBackend() == Backend::Sqlite) {
            QTest::newRow("current file") << "Data/QData.db" << false << missing;
            QTest::newRow("walks out") << "Closing/../Data/QData.db" << false << missing;
            QTest::newRow("missing day") << "Closing/01-Jan-2026/QData.db" << false << missing;
            QTest::newRow("truncated") << QString() << true << "Can not connect";
        } else {
            QTest::newRow("not a closing") << "public" << false << missing;
            QTest::newRow("missing day") << "closing_20260101" << false << missing;
        }
    }
    void aBadAddressOrFileSwitchesNothing()
    {
        QFETCH(QString, address);
        QFETCH(bool, truncate);
        QFETCH(QString, message);
        SwitchFixture f;
        if (!address.isEmpty())
            f.db().exec("UPDATE closing SET Address = ? WHERE SNO = 1", {Value(address)});
        if (truncate) {
            QFile file(f.archiveFile());
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            QVERIFY(file.resize(file.size() / 2));
        }
        const DatabaseTarget before = f.db().target();
        auto p = f.panel(f.switchHooks());
        f.env.prompt.expectMessage("Sorry!", message);
        p->clicked("Command1");
        const auto shown = f.env.prompt.transcript();
        QVERIFY(!shown.isEmpty() && shown.last().text.startsWith(message));
        f.env.prompt.reset();
        QVERIFY(!f.env.session().globals.closingDataOpen);
        QVERIFY(f.switched.isEmpty());
        QCOMPARE(f.db().target().sqliteFile, before.sqliteFile);
        QVERIFY(!f.db().target().isArchive());
        QCOMPARE(f.invoices(f.db()), 0);
    }

    // The main window while an archive is connected: only the menus that open and read stay
    // usable after the login, and the shortcuts of the others are dead.
    void theMainWindowsMenusOnTheArchive()
    {
        SwitchFixture f;
        InfoStore(f.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(f.today())));
        frmMD md(f.env.session());
        md.load();
        md.Tru();
        md.resize(1200, 900);
        md.show();
        keys::settle();
        QVERIFY(md.action("prt")->isEnabled());
        QVERIFY(md.menu("mnuData")->menuAction()->isEnabled());
        // "Closing" of the Data menu shows the window modally, filled.
        QString shownModally;
        md.windows().setModalRunner([&](QWidget* window) {
            auto* clos = qobject_cast<closing::Clos*>(window);
            if (clos)
                shownModally = clos->windowTitle() + ": " + clos->panel().screen().text("Combo1");
            delete window;
        });
        md.commands().run("Closing");
        QCOMPARE(shownModally, QString("Closing: 1.      13 - Dec - 2026"));

        closing::ClosHooks hooks = f.hooks();
        hooks.dataSwitched = [&md](bool closedData) {
            md.dataSwitched(closedData);
        };
        hooks.showLogin = [&md] {
            md.showLoginAgain();
        };
        auto p = f.panel(hooks);
        f.env.prompt.expectMessage("Connection", "Connected ");
        p->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        keys::settle();
        // The login again: its frame up and the menu's boxes locked while a password is in use.
        auto* login = qobject_cast<PWRD*>(md.windows().find("PWRD"));
        QVERIFY(login);
        const bool password = !md.options().isTicked("PWDIS");
        QCOMPARE(login->menu().screen().control("Frame3").visible, password);
        QCOMPARE(login->menu().screen().control("Text11").enabled, !password);

        const auto check = [&](bool loggedIn) {
            for (const char* name : {"mnuOpen", "mnuSec", "mnuRep", "mnuAbout"})
                QCOMPARE(md.menu(name)->menuAction()->isEnabled(), loggedIn);
            for (const char* name : {"mnuAdd", "mnuDist", "mnuOpt", "mnuColor", "mnuData"})
                QVERIFY2(!md.menu(name)->menuAction()->isEnabled(), name);
            QVERIFY(!md.action("prt")->isEnabled());
            QVERIFY(!md.action("Closing")->isEnabled());
            QVERIFY(!md.Tb1()->isEnabled());
            for (const char* name : {"YearRepo", "CloseRpt", "Yest"}) {
                QVERIFY(!md.action(name)->isVisible());
                QVERIFY(!md.action(name)->isEnabled());
            }
            QCOMPARE(md.action("Cst")->isEnabled(), loggedIn);
        };
        md.lockMenus();
        check(false);
        md.Tru();
        check(true);

        md.activateWindow();
        QTest::keyClick(&md, Qt::Key_P, Qt::ControlModifier);
        keys::settle();
        QVERIFY(!md.windows().find("PrinterProp"));
    }
};

VZ_TEST(ClosedDataSwitchTest)
#include "tst_closed_data_switch.moc"
