// The printer settings window: its logic without widgets, and the window driven by its widgets.

#include "data/InfoStore.h"
#include "data/PrinterQueue.h"
#include "platform/FlexGrid.h"
#include "shell/PrinterChoice.h"
#include "shell/PrinterProp.h"
#include "shell/PrinterSettings.h"
#include "support/FakePrinterCatalog.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace vz;
namespace keys = vz::test::keys;

namespace {

QStringList queue(Database& db)
{
    return test::queryRows(db, "select SNO, PrinterName, Def from DefaultPrinter order by SNO");
}

// Settings stored as a save leaves them: style 3 on LPT3, feeds 2 and 6, bold, printer "B".
void storeSettings(test::TestEnv& env)
{
    PrinterSettings s;
    s.style = 3;
    s.port = 3;
    s.reverseFeedLines = 2;
    s.feedLinesAfterBill = 6;
    s.boldFonts = true;
    savePrinterSettings(env.session(), s, false);
    InfoStore(env.db()).write(InfoRow::SelectedPrinterName, Value("B"));
}

QStringList styleOptions(const forms::ScreenState& screen)
{
    QStringList ticks;
    for (int i = 0; i < 7; ++i)
        ticks << screen.text(QString("Option2(%1)").arg(i));
    return ticks;
}

} // namespace

class PrinterChoiceTest : public QObject {
    Q_OBJECT
private slots:
    // The window opens on what is stored, the saved printer chosen in the list and "Set as
    // Default" waiting for a click in it.
    void opensOnTheStoredSettings()
    {
        test::TestEnv env;
        storeSettings(env);
        test::FakePrinterCatalog printers({"A", "B", "C"}, "A");
        PrinterChoice choice(env.session(), printers, true, {});
        choice.open();
        const forms::ScreenState& screen = choice.screen();
        QCOMPARE(screen.text("List3"), QString("A\nB\nC"));
        QCOMPARE(screen.text("List1"), QString("A\nB\nC"));
        QCOMPARE(screen.row("List3"), 1);
        QCOMPARE(screen.row("List1"), -1);
        QVERIFY(!screen.control("Command3").enabled);
        QCOMPARE(styleOptions(screen), QStringList({"0", "0", "0", "1", "0", "0", "0"}));
        QCOMPARE(screen.text("Check1"), QString("1"));
        QCOMPARE(screen.text("Combo1"), QString("LPT3"));
        QCOMPARE(screen.text("Text1"), QString("2"));
        QCOMPARE(screen.text("Text3"), QString("6"));
        QCOMPARE(screen.text("Option1"), QString("1"));
        QCOMPARE(screen.text("Option3"), QString("0"));
        QVERIFY(screen.control("Frame3").enabled);
    }

    // Report view locks the styles and the feed after the bill; the choices made are saved,
    // a feed beyond the spin's range at its end.
    void choicesAreSaved()
    {
        test::TestEnv env;
        test::FakePrinterCatalog printers({"A"}, "A");
        const QString printStyle = InfoStore(env.db()).read(InfoRow::InvoicePrintStyle).toText();
        PrinterChoice choice(env.session(), printers, true, {});
        choice.open();
        forms::ScreenState& screen = choice.screen();
        QCOMPARE(screen.row("List3"), 0); // the only printer

        choice.textTyped("Option3", "1");
        choice.clicked("Option3");
        QCOMPARE(screen.text("Option1"), QString("0"));
        QVERIFY(!screen.control("Frame3").enabled);
        QVERIFY(!screen.control("Text3").enabled);
        choice.textTyped("Option1", "1");
        choice.clicked("Option1");
        QVERIFY(screen.control("Frame3").enabled);
        QVERIFY(screen.control("Text3").enabled);

        choice.textTyped("Option2(0)", "1");
        choice.clicked("Option2(0)");
        QCOMPARE(styleOptions(screen), QStringList({"1", "0", "0", "0", "0", "0", "0"}));
        choice.textTyped("Text3", "45");
        choice.textTyped("Text1", "4");
        choice.textTyped("Combo1", "LPT3");
        choice.textTyped("Check1", "1");
        choice.clicked("Command1");

        const PrinterSettings saved = loadPrinterSettings(env.session(), true);
        QCOMPARE(saved.style, 0);
        QCOMPARE(saved.feedLinesAfterBill, 30);
        QCOMPARE(saved.reverseFeedLines, 4);
        QCOMPARE(saved.port, 3);
        QVERIFY(saved.boldFonts);
        // The direct/report choice is where it was: the invoice print style stays.
        QCOMPARE(InfoStore(env.db()).read(InfoRow::InvoicePrintStyle).toText(), printStyle);
    }

    // A click in the printers list lets "Set as Default" make its printer the program's.
    void listClickLetsTheChosenPrinterBecomeTheDefault()
    {
        test::TestEnv env;
        test::FakePrinterCatalog printers({"A", "B"}, "A");
        PrinterChoice choice(env.session(), printers, false, {});
        choice.open();
        choice.rowChosen("List3", 1);
        choice.clicked("List3");
        QVERIFY(choice.screen().control("Command3").enabled);
        choice.clicked("Command3");
        QCOMPARE(printers.currentPrinter(), QString("B"));
        QCOMPARE(InfoStore(env.db()).read(InfoRow::SelectedPrinterName).toText(), QString("B"));
    }

    // The queue buttons act on the installed printer chosen and on the grid's current row.
    void queueButtonsActOnTheChosenRows()
    {
        test::TestEnv env;
        test::FakePrinterCatalog printers({"A", "B", "C"}, "C");
        int closed = 0;
        PrinterChoice choice(env.session(), printers, false, [&] { ++closed; });
        choice.open();
        FlexGrid& grid = choice.queueGrid();
        choice.clicked("Command4"); // nothing chosen: nothing added
        QCOMPARE(queue(env.db()), QStringList());
        for (int row : {2, 0, 1}) {
            choice.rowChosen("List1", row);
            choice.clicked("Command4");
        }
        QCOMPARE(queue(env.db()), QStringList({"1|C|0", "2|A|0", "3|B|0"}));
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(grid.text(3, 2), QString("B"));

        choice.rowChosen("List1", 0);
        env.prompt.expectMessage("Printer exist",
                                 "Selected printer already exist. Cannot add again");
        choice.clicked("Command4");

        grid.setCurrentCell(2, 2);
        choice.clicked("Command6");
        QCOMPARE(queue(env.db()), QStringList({"1|C|0", "2|A|-1", "3|B|0"}));
        QCOMPARE(printers.currentPrinter(), QString("A"));
        QCOMPARE(grid.text(2, 3), QString("-1"));
        grid.setCurrentCell(1, 2);
        choice.clicked("Command5");
        QCOMPARE(queue(env.db()), QStringList({"1|A|-1", "2|B|0"}));
        choice.clicked("Command7");
        QCOMPARE(closed, 1);
        VZ_VERIFY_PROMPT(env);
    }

    // The window along its main road: a printer clicked in the list and made the default, a
    // style clicked, the feed raised by its arrow key, the port chosen, and saved.
    void windowRoad()
    {
        test::TestEnv env;
        test::FakePrinterCatalog printers({"A", "B"}, "A");
        PrinterProp window(env.session(), printers, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QListWidget*>("List3");
        QWidget* setDefault = window.control("Command3");
        QVERIFY(!setDefault->isEnabled());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QVERIFY(setDefault->isEnabled());
        QTest::mouseClick(setDefault, Qt::LeftButton);
        QCOMPARE(printers.currentPrinter(), QString("B"));

        QTest::mouseClick(window.control("Option2(4)"), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(qobject_cast<QRadioButton*>(window.control("Option2(4)"))->isChecked());
        auto* feed = window.findChild<QSpinBox*>("Text3");
        const int feedBefore = feed->value();
        feed->setFocus();
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::press(Qt::Key_Up);
        keys::press(Qt::Key_Up);
        QCOMPARE(feed->value(), feedBefore + 2);
        auto* port = window.findChild<QComboBox*>("Combo1");
        port->setFocus();
        keys::press(Qt::Key_Down);
        QCOMPARE(port->currentText(), QString("LPT3"));
        QTest::mouseClick(window.control("Command1"), Qt::LeftButton);
        const PrinterSettings saved = loadPrinterSettings(env.session(), true);
        QCOMPARE(saved.style, 4);
        QCOMPARE(saved.feedLinesAfterBill, feedBefore + 2);
        QCOMPARE(saved.port, 3);

        // Report view: the styles and the feed after the bill are locked.
        QTest::mouseClick(window.control("Option3"), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(!window.control("Frame3")->isEnabled());
        QVERIFY(!feed->isEnabled());

        // The queue tab: an installed printer clicked and added.
        window.findChild<QTabWidget*>("SST")->setCurrentIndex(1);
        auto* installed = window.findChild<QListWidget*>("List1");
        QTest::mouseClick(installed->viewport(), Qt::LeftButton, {},
                          installed->visualItemRect(installed->item(0)).center());
        QTest::mouseClick(window.control("Command4"), Qt::LeftButton);
        QCOMPARE(queue(env.db()), QStringList{"1|A|0"});
        QCOMPARE(window.findChild<FlexGrid*>("MSDP")->text(1, 2), QString("A"));
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(PrinterChoiceTest)
#include "tst_printer_choice.moc"
