// The purchase card viewers' main roads as a clerk goes them: keys into the focused widget.

#include "CardViewerFixture.h"
#include "data/ColourSettings.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "platform/Twips.h"
#include "purchase/CardViewerWindow.h"
#include "report/ReportPreview.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "support/DocumentWindowRoad.h"
#include "support/ShownStart.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace vz;
using namespace vz::purchase;
using vz::test::CardViewerFixture;
namespace keys = vz::test::keys;

namespace {

// A card viewer shown in a main window's document area, as the main window opens it.
struct CardViewerRoad : CardViewerFixture {
    std::unique_ptr<QMainWindow> main;
    QPointer<CardViewerWindow> window;

    CardViewerRoad() : CardViewerFixture(RealBoxes{}) {}

    CardViewerWindow& openWindow(Variant variant)
    {
        window = new CardViewerWindow(env.session(), viewerProfileFor(variant), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = test::showInDocumentArea(window);
        return *window;
    }

    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return test::shownText(widget(control)); }
    QStringList outOfStep() const
    {
        return test::controlsOutOfStep(*window, window->viewer().screen());
    }
};

// The program's main window shown with the detailed purchase form ticked, which opens `StCard`
// as the purchase view.
struct ShownMainWindow : CardViewerFixture {
    std::unique_ptr<frmMD> md;

    ShownMainWindow() : CardViewerFixture(RealBoxes{})
    {
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
        md->options().setTicked("DetForm");
        md->show();
    }
    // Opens the purchase view by one of its roads, as the clerk takes it.
    void openBy(const QString& road)
    {
        if (road == "Ctrl+A") {
            // Keys go to the focused widget, or to the active window when none has the focus.
            QWidget* target = keys::focused() ? keys::focused() : QApplication::activeWindow();
            QVERIFY(target);
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        } else if (road == "toolbar") {
            auto* bar = md->findChild<QToolBar*>("Tb1");
            auto* button = bar->widgetForAction(md->findChild<QAction*>("Tb1(8a)"));
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            md->commands().run("Menue");
            keys::settle();
            QCOMPARE(keys::focusName(), QString("Text11"));
            keys::press(Qt::Key_5);
        }
        keys::settle();
    }
    CardViewerWindow* viewer() const
    {
        return qobject_cast<CardViewerWindow*>(md->windows().find("StCard"));
    }
    QString shown(const QString& control) const
    {
        return test::shownText(viewer()->control(control));
    }
};

} // namespace

class CardViewerRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // The detailed viewer opens on the last card; a number and Enter open another; Down steps
    // to the next card and stops at the last.
    void detailedViewerOpensLastCardAndSteps()
    {
        CardViewerRoad f;
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        QCOMPARE(f.shown("Label13"), QString("2"));
        QCOMPARE(f.shown("Label12"), QString("1168.00"));
        QCOMPARE(f.shown("Label1"), QString("Code : 12   Name : STAR LINE TRADERS"));
        QCOMPARE(f.shown("Label14"), QString("15 - Sep - 2025"));
        QCOMPARE(f.shown("Txt2(1)"), QString("KIDS COUGH SYRUP SUGAR FREE 120ML"));
        VZ_VERIFY_IN_STEP(f);

        keys::typeEnter("40");
        QCOMPARE(f.shown("Label2"), QString("40"));
        QCOMPARE(f.shown("Label13"), QString("1"));
        QCOMPARE(f.shown("Txt1(0)"), QString("Z9"));
        QCOMPARE(f.shown("Txt1(1)"), QString());
        QCOMPARE(keys::focusName(), QString("TxtCNo"));

        keys::press(Qt::Key_Down);
        QCOMPARE(f.shown("Label2"), QString("41"));
        QCOMPARE(f.shown("TxtCNo"), QString("41"));
        QCOMPARE(f.shown("Label13"), QString("2"));
        keys::press(Qt::Key_Down);
        QCOMPARE(f.shown("Label2"), QString("41"));
        QCOMPARE(f.shown("Label12"), QString("1168.00"));
        VZ_VERIFY_IN_STEP(f);
    }

    // A card number of ten digits, the widest a card has, is taken whole: typed, it opens its
    // own card, not the one its first nine digits number.
    void tenDigitCardNumberOpensItsCard()
    {
        CardViewerRoad f;
        f.line("stcard", 123456789, 1, QDate(2025, 9, 15), "Z9", "NINE DIGIT CARD", 1, 0, 10.0,
               10.0);
        f.line("stcard", 1234567890, 1, QDate(2025, 9, 15), "A1", "TEN DIGIT CARD", 1, 0, 10.0,
               10.0);
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        keys::typeEnter("1234567890");
        QCOMPARE(f.shown("Label2"), QString("1234567890"));
        QCOMPARE(f.shown("Txt2(0)"), QString("TEN DIGIT CARD"));
        VZ_VERIFY_IN_STEP(f);
    }

    // A line of a 13-digit code, 12345678 bought at 9999999 for 123456789012.50: each viewer
    // shows its code, name, quantity and amount whole, in cells that hold them.
    void figuresShowWholeInTheRows_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("detailed") << int(Variant::Detailed);
        QTest::newRow("batch and expiry") << int(Variant::BatchExpiry);
        QTest::newRow("short") << int(Variant::Short);
    }
    void figuresShowWholeInTheRows()
    {
        QFETCH(int, variant);
        CardViewerRoad f;
        f.line("stcard", 60, 1, QDate(2025, 9, 15), "8964000123457", "KIDS COUGH SYRUP SUGAR FREE",
               12345678, 0, 9999999.0, 123456789012.5);
        f.openWindow(Variant(variant));
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        keys::typeEnter("60");
        QCOMPARE(f.shown("Txt1(0)"), QString("8964000123457"));
        QCOMPARE(f.shown("Txt4(0)"), QString("12345678"));
        QCOMPARE(f.shown("Txt6(0)"), QString("123456789012.50"));
        QCOMPARE(f.shown("Txt2(0)"), QString("KIDS COUGH SYRUP SUGAR FREE"));
        for (const char* cell : {"Txt1(0)", "Txt2(0)", "Txt3(0)", "Txt4(0)", "Txt6(0)"})
            QVERIFY2(test::showsWhole(f.widget(cell)),
                     qPrintable(QString(cell) + " cuts \"" + f.shown(cell) + "\""));
    }

    // A name of 49 characters and a long batch: each viewer holds the name whole, as the card
    // stores it, and shows both from their start; maximised at 1366 pixels the name column widens
    // into the room the window leaves.
    void longNamesShowFromTheirStart_data() { figuresShowWholeInTheRows_data(); }
    void longNamesShowFromTheirStart()
    {
        QFETCH(int, variant);
        CardViewerRoad f;
        const QString name = "PANADOL EXTRA 500MG TABLETS BLISTER PACK OF 100MG";
        f.line("stcard", 60, 1, QDate(2025, 9, 15), "A7", name, 1, 0, 10.0, 10.0,
               {{"Batch", "BN-2025-0731-AMX-0042"}});
        f.openWindow(Variant(variant));
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        keys::typeEnter("60");
        QCOMPARE(f.shown("Txt2(0)"), name);
        QVERIFY(test::showsItsStart(f.widget("Txt2(0)")));
        if (Variant(variant) != Variant::Short)
            QVERIFY(test::showsItsStart(f.widget("Txt11(0)")));
        f.main->resize(1366, 768);
        keys::settle();
        // The name column takes the room the window leaves: the name whole where it fits, else
        // the rows as wide as the window, and all of them inside it.
        QWidget* rows = f.widget("frmMn");
        QVERIFY(f.window->rect().contains(rows->geometry()));
        QVERIFY2(test::showsWhole(f.widget("Txt2(0)")) ||
                     rows->width() >= f.window->width() - 2 * twipsToPixels(120) - 1,
                 qPrintable(QString("%1 of %2").arg(rows->width()).arg(f.window->width())));
        if (Variant(variant) != Variant::Detailed)
            QVERIFY(test::showsWhole(f.widget("Txt2(0)")));
        QVERIFY(test::showsItsStart(f.widget("Txt2(0)")));
    }

    // A card of 13 lines: Tab into the rows, Down to the last line scrolls one line; Up back to
    // the first line scrolls back and then leaves for the number box.
    void thirteenLineCardScrollsInTheRows()
    {
        CardViewerRoad f;
        f.longCard(50, 13);
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        // Past the return tick into the lines.
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Check1"));
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        QCOMPARE(f.shown("Txt10(0)"), QString("0.00"));
        for (int k = 0; k < 12; ++k)
            keys::press(Qt::Key_Down);
        QCOMPARE(keys::focusName(), QString("Txt1(11)"));
        QCOMPARE(f.shown("Txt1(0)"), QString("L1"));
        QCOMPARE(f.shown("Txt1(11)"), QString("L12"));
        QCOMPARE(f.widget("Txt6(11)")->palette().color(QPalette::Base), QColor(0, 255, 0));
        VZ_VERIFY_IN_STEP(f);

        for (int k = 0; k < 12; ++k)
            keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        QCOMPARE(f.shown("Txt1(0)"), QString("L0"));
        QCOMPARE(f.shown("Txt10(0)"), QString(" "));
        QCOMPARE(f.shown("Label1"), QString("1 --- ACME"));
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("TxtCNo"));
        VZ_VERIFY_IN_STEP(f);
    }

    // With the return tick clicked, Down steps through the purchase returns.
    void returnTickAndDownStepThroughReturns()
    {
        CardViewerRoad f;
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        auto* tick = qobject_cast<QCheckBox*>(f.widget("Check1"));
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
        QVERIFY(tick->isChecked());
        QCOMPARE(f.shown("Txt1(0)"), QString("A1")); // the card shown stays
        QCOMPARE(keys::focusName(), QString("TxtCNo"));
        keys::typeEnter("0");
        QCOMPARE(f.shown("Label13"), QString("0"));
        keys::press(Qt::Key_Down);
        QCOMPARE(f.shown("Txt1(0)"), QString("R7"));
        QCOMPARE(f.shown("Label2"), QString("1"));
        QCOMPARE(f.shown("Label13"), QString("1"));
        keys::press(Qt::Key_Down); // no later return: the view is cleared
        QCOMPARE(f.shown("Txt1(0)"), QString());
        QCOMPARE(f.shown("Label13"), QString());
        VZ_VERIFY_IN_STEP(f);
    }

    // The batch-expiry viewer shows a line saved without an expiry with the month half a year
    // on, and stores nothing: the lines keep no expiry.
    void batchExpiryViewerShowsFilledExpiry()
    {
        CardViewerRoad f;
        f.openWindow(Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        QCOMPARE(f.shown("Txt8(0)"), QString("Mar-2026"));
        QCOMPARE(f.shown("Label16"), QString("41"));
        QCOMPARE(test::queryRows(f.db(), "SELECT DISTINCT Exp_Date FROM stcard"),
                 QStringList{"NULL"});
        VZ_VERIFY_IN_STEP(f);
    }

    // The short viewer's date picker opens the chosen day's last card and empties the number
    // box.
    void shortViewerDatePicksDaysLastCard()
    {
        CardViewerRoad f;
        f.openWindow(Variant::Short);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        auto* picker = qobject_cast<QDateEdit*>(f.widget("DTP"));
        QCOMPARE(picker->date(), QDate(2025, 9, 15));
        QCOMPARE(f.shown("Txt3(0)"), QString("50.00")); // the unit cost
        keys::typeEnter("40");
        picker->setFocus();
        picker->setDate(QDate(2025, 9, 14));
        keys::settle();
        QCOMPARE(f.shown("Label2"), QString("40"));
        QCOMPARE(f.shown("Label13"), QString("1"));
        QCOMPARE(f.shown("TxtCNo"), QString());
        picker->setDate(QDate(2025, 9, 15));
        keys::settle();
        QCOMPARE(f.shown("Label2"), QString("41"));
        QCOMPARE(f.shown("Label13"), QString("2"));
        VZ_VERIFY_IN_STEP(f);
    }

    // With no card stored the view opens empty, its card number and date labels as designed.
    void emptyTablesOpenEmptyView()
    {
        CardViewerRoad f;
        f.db().exec("DELETE FROM stcard");
        f.db().exec("DELETE FROM StockReturn");
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        QCOMPARE(f.window->viewer().ViewCardNo, 0);
        QCOMPARE(f.shown("Label2"), QString("Crd"));
        QCOMPARE(f.shown("Label14"), QString("Date"));
        QCOMPARE(f.shown("Label13"), QString("0"));
        QCOMPARE(f.shown("Label12"), QString("0.00"));
        VZ_VERIFY_IN_STEP(f);
    }

    // Escape in the number box hides the window; it stays loaded with its card.
    void escapeHidesTheWindow()
    {
        CardViewerRoad f;
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        QWidget* frame = f.window->parentWidget();
        keys::press(Qt::Key_Escape);
        QVERIFY(f.window);
        QVERIFY(frame->isHidden());
        QCOMPARE(f.window->viewer().ViewCardNo, 41);
    }

    // However the clerk opens the detailed viewer, it shows the card's supplier with the focus in
    // the number box and no row painted; hidden by Escape, it comes back by the same road.
    void mainWindowRoadsShowTheSupplierAndBringTheHiddenViewerBack_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Ctrl+A") << "Ctrl+A";
        QTest::newRow("toolbar") << "toolbar";
        QTest::newRow("menu key 5") << "menu key 5";
    }
    void mainWindowRoadsShowTheSupplierAndBringTheHiddenViewerBack()
    {
        QFETCH(QString, road);
        ShownMainWindow f;
        QVERIFY(QTest::qWaitForWindowActive(f.md.get()));
        for (int opening = 1; opening <= 2; ++opening) {
            f.openBy(road);
            QVERIFY2(f.viewer() && f.viewer()->isVisible(), qPrintable(road));
            QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
            QCOMPARE(f.shown("Label1"), QString("Code : 12   Name : STAR LINE TRADERS"));
            QCOMPARE(f.shown("Label2"), QString("41"));
            QCOMPARE(f.viewer()->viewer().screen().control("Txt1(0)").back,
                     f.env.session().colours.of(InfoRow::PurchaseViewGridBackColor));
            QCOMPARE(f.shown("Txt1(0)"), QString("A1"));
            keys::press(Qt::Key_Escape);
            QVERIFY(f.viewer() && !f.viewer()->isVisible());
        }
    }

    // "Stk View" of the toolbar, then Print on the thermal layout ("Thermal Print 1" on the
    // invoice length page) of a card whose supplier has no address: the card prints an empty
    // address, and no supplier's address is stored (none of those without one became "HQJ").
    void thermalPrintOfASupplierWithoutAnAddressStoresNothing()
    {
        ShownMainWindow f;
        f.db().exec("UPDATE Topay SET Address = NULL WHERE AccNo = 12");
        test::insertRow(f.db(), "Topay", {{"AccNo", 13}, {"Name", "NO ADDRESS TRADERS"}});
        const QString suppliers = "SELECT AccNo, Name, Address FROM Topay ORDER BY AccNo";
        const QStringList before = test::queryRows(f.db(), suppliers);
        QVERIFY(before.contains("12|STAR LINE TRADERS|NULL"));
        QVERIFY(before.contains("13|NO ADDRESS TRADERS|NULL"));
        f.md->options().setTicked("mnuThermal");
        f.md->options().setTicked("mnuInvPage");
        f.md->options().setTicked("prtMan");
        QVERIFY(QTest::qWaitForWindowActive(f.md.get()));
        f.openBy("toolbar");
        QVERIFY(f.viewer());
        QTRY_COMPARE(keys::focusName(), QString("TxtCNo"));
        QCOMPARE(f.shown("Label2"), QString("41"));

        QTest::mouseClick(qobject_cast<QPushButton*>(f.viewer()->control("Command3")),
                          Qt::LeftButton);
        keys::settle();
        const RenderedReport* printed = nullptr;
        for (QMdiSubWindow* w : f.md->mdiArea()->subWindowList()) {
            if (auto* preview = qobject_cast<ReportPreview*>(w->widget()))
                printed = &preview->report();
        }
        QVERIFY(printed);
        QCOMPARE(printed->name, QString("rptPurchTherm1"));
        QCOMPARE(printed->texts("Label7"), QStringList{"12/STAR LINE TRADERS"});
        QCOMPARE(printed->texts("Label25"), QStringList{""});
        QCOMPARE(test::queryRows(f.db(), suppliers), before);
    }

    // The main window's purchase view colours repaint the detailed viewer while it is the active
    // window; the short viewer only takes them at its next load.
    void mainWindowColoursRepaintOnlyTheDetailedViewer()
    {
        CardViewerFixture f;
        InfoStore(f.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(f.env.clock.today())));
        frmMD md(f.env.session());
        md.load();
        md.Tru();
        auto choose = [&](const QString& item, int colour) {
            f.env.prompt.expectColour(toQColor(colour));
            md.commands().run(item);
        };
        auto* detailed =
            qobject_cast<CardViewerWindow*>(md.windows().show("StCard", ShowMode::Maximised));
        QVERIFY(detailed);
        QCOMPARE(md.windows().activeClass(), QString("StCard"));
        choose("StcardListBack", 0x8080FF);
        choose("StcardLn", 0xFF0000);
        const forms::ScreenState& shown = detailed->viewer().screen();
        QCOMPARE(shown.control("Txt6(11)").back, 0x8080FF);
        QCOMPARE(shown.control("Frame1").back, 0xFF0000);

        auto* brief =
            qobject_cast<CardViewerWindow*>(md.windows().show("ShStCard", ShowMode::Maximised));
        QVERIFY(brief);
        QCOMPARE(md.windows().activeClass(), QString("ShStCard"));
        QCOMPARE(brief->viewer().screen().control("Frame1").back, 0xFF0000);
        choose("StcardLn", 0x00FF00);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(brief->viewer().screen().control("Frame1").back, 0xFF0000);
        QCOMPARE(InfoStore(f.db()).read(InfoRow::PurchaseViewGridLineColor).textOr(""),
                 QString::number(0x00FF00));
    }
};

VZ_TEST(CardViewerRoadsTest)
#include "tst_card_viewer_roads.moc"
