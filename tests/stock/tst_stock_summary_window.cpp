#include "StockSummaryFixture.h"
#include "forms/WindowRegistry.h"
#include "stock/StockWindows.h"
#include "support/FakeMainWindow.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace vz;
using namespace vz::test;

namespace {

void addCompaniesAndItems(Database& db)
{
    db.exec("DELETE FROM company");
    addCompany(db, 1, "Alpha");
    addCompany(db, 30, "Beta");
    addItem(db, "1", "a one", 1, 3);
    addItem(db, "2", "b one", 30, 5);
    addItem(db, "3", "b two", 30, 0);
    addItem(db, "4", "b three", 30, -2);
}

// Opens the dialog from the main window as the menu does, modally, and runs `road` while it
// is up, the keyboard in it; true when the dialog was gone once the road was done.
bool runDialog(FakeMainWindow& main, const std::function<void(QWidget&)>& road)
{
    bool closed = false;
    main.registry.setModalRunner([&](QWidget* window) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(window);
        const QPointer<QWidget> open(window);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowExposed(&dialog))
            return;
        keys::settle();
        road(*window);
        keys::settle();
        // A window closed by its own button goes once the events waiting for deletion run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closed = !open;
        delete open.data();
    });
    main.registry.show(QStringLiteral("frmStockSummary"), ShowMode::Modal);
    return closed;
}

} // namespace

class StockSummaryWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The clerk types the start of a company's name, moves to "Present Stock" and presses
    // "Report": the dialog closes and the company's items in stock are shown.
    void reportOfACompanysItemsInStock()
    {
        TestEnv env;
        addCompaniesAndItems(env.db());
        FakeMainWindow main(env.session());
        stock::registerWindows(main);
        const bool closed = runDialog(main, [](QWidget& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("Sock Summary"));
            auto* companies = window.findChild<QComboBox*>("Combo1");
            QCOMPARE(companies->count(), 3);
            QCOMPARE(companies->currentText(), QStringLiteral(" "));
            QCOMPARE(keys::focusName(), QStringLiteral("Text1"));
            keys::type("be");
            QCOMPARE(companies->currentText(), QStringLiteral("30      Beta"));
            keys::press(Qt::Key_Tab);
            QCOMPARE(keys::focusName(), QStringLiteral("Combo1"));
            keys::press(Qt::Key_Tab);
            QCOMPARE(keys::focusName(), QStringLiteral("Option1"));
            keys::press(Qt::Key_Right);
            QVERIFY(window.findChild<QRadioButton*>("Option2")->isChecked());
            keys::press(Qt::Key_Tab);
            QCOMPARE(keys::focusName(), QStringLiteral("Command1"));
            keys::press(Qt::Key_Space);
        });
        QVERIFY(closed);
        QCOMPARE(int(main.presenter.shown.size()), 1);
        const RenderedReport& report = main.presenter.last();
        QCOMPARE(report.texts("Text1"), QStringList({"B ONE", "B THREE"}));
        QCOMPARE(report.texts("Text2"), QStringList({"5", "-2"}));
        QCOMPARE(report.texts("lblCmp"), QStringList{"Company : 30      Beta"});
        QCOMPARE(summaryRows(env.db(), env.session().globals.workstationKey), 0);
        VZ_VERIFY_PROMPT(env);
    }

    // "To Excel" leaves the dialog open with the workbook written and opened; "Close" ends it.
    void toExcelThenClose()
    {
        TestEnv env;
        addCompaniesAndItems(env.db());
        FakeMainWindow main(env.session());
        stock::registerWindows(main);
        const bool closed = runDialog(main, [](QWidget&) {
            for (const char* control : {"Combo1", "Option1", "Command1", "Command3"}) {
                keys::press(Qt::Key_Tab);
                QCOMPARE(keys::focusName(), QLatin1String(control));
            }
            keys::press(Qt::Key_Space);
            QCOMPARE(keys::focusName(), QStringLiteral("Command3"));
            keys::press(Qt::Key_Tab);
            QCOMPARE(keys::focusName(), QStringLiteral("Command2"));
            keys::press(Qt::Key_Space);
        });
        QVERIFY(closed);
        const QString path =
            QDir(env.paths().path(AppPaths::Path::ExcelFolder)).filePath("StockSummary.xlsx");
        QCOMPARE(env.systemShell.calls, QStringList{"openFile " + path});
        QVERIFY(main.presenter.shown.empty());
        QCOMPARE(summaryRows(env.db(), env.session().globals.workstationKey), 2);
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(StockSummaryWindowTest)
#include "tst_stock_summary_window.moc"
