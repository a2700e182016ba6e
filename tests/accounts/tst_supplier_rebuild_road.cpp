// The supplier rebuild of the company card, on the real window with its boxes scripted: the
// suppliers that the books still name and no company does are named and asked about before the
// rebuild; No keeps them whole, Yes drops them, and a failure leaves every supplier as it was.

#include "PartyFixture.h"
#include "accounts/FrmAdd.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::accounts;
namespace keys = vz::test::keys;

namespace {

// Every supplier before the rebuild: "General" and supplier 7 (whose ledger owes 3,500) of the
// party fixture; 21 with a ledger and a balance, 22 with a settled ledger, 23 with a balance
// alone, and 24 with neither, none of them a company.
const QStringList kSuppliersBeforeRebuild{"0|General|Local|0",
                                          "7|Karim's Pharma|Mall Road|3500",
                                          "21|Zahid & Sons|Circular Road|1250",
                                          "22|Noor Medical|Saddar|0",
                                          "23|Old Balance Co|Mall Road|800",
                                          "24|Never Used|Nowhere|0"};
// The suppliers made from the companies: General, Acme and Karim Labs.
const QStringList kSuppliersFromCompanies{"0|General|Unknown|0", "1|Acme|Unknown|0",
                                          "7|Karim Labs|Unknown|3500"};
const QString kDropQuestion = QStringLiteral(
    "No company has the code of these 3 suppliers, which have a ledger or a balance. The "
    "rebuild from the company list drops them:\n"
    "\n"
    "21  Zahid & Sons  1,250.00\n"
    "22  Noor Medical  0.00\n"
    "23  Old Balance Co  800.00\n"
    "\n"
    "Balance of them all: 2,050.00\n"
    "\n"
    "Do you want to drop them? No keeps them as they are and rebuilds the rest.");

struct RebuildRoad : test::PartyFixture {
    PartyCardsHooks cardHooks;
    std::unique_ptr<QMainWindow> main;
    QPointer<FrmAdd> window;
    int entry = 100; // the ledger rows' posting numbers, after the party fixture's

    RebuildRoad()
    {
        test::insertRow(db(), "company", {{"SNO", 1}, {"Name", "Acme"}});
        test::insertRow(db(), "company", {{"SNO", 7}, {"Name", "Karim Labs"}});
        supplier(21, "Zahid & Sons", "Circular Road", 1250);
        ledgerRow(1, 21, 1250, 0, 1250);
        supplier(22, "Noor Medical", "Saddar", 0);
        ledgerRow(1, 22, 500, 0, 500);
        ledgerRow(2, 22, 0, 500, 0);
        supplier(23, "Old Balance Co", "Mall Road", 800);
        supplier(24, "Never Used", "Nowhere", 0);
    }
    void supplier(int accNo, const QString& name, const QString& address, double amt)
    {
        test::insertRow(db(), "Topay",
                        {{"AccNo", accNo}, {"Name", name}, {"Address", address}, {"AMT", amt}});
    }
    void ledgerRow(int sno, int accNo, double debit, double credit, double bal)
    {
        test::insertRow(db(), "PartyDet",
                        {{"SNO", sno},
                         {"AccNo", accNo},
                         {"Dat", QDate(2024, 3, 3)},
                         {"Nbr", 0},
                         {"Detail", "Card"},
                         {"CurrAmt", debit},
                         {"Debit", debit},
                         {"Credit", credit},
                         {"Bal", bal},
                         {"Loc", 1},
                         {"Entry", ++entry}});
    }

    // The window on screen on its company card, the focus on the rebuild button ">>>>".
    void openOnTheRebuildButton()
    {
        window = new FrmAdd(env.session(), cardHooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = test::showInDocumentArea(window);
        qobject_cast<QTabWidget*>(window->control("SST"))->setCurrentIndex(0);
        keys::settle();
        window->control("Command13")->setFocus();
        keys::settle();
        QCOMPARE(keys::focusName(), QString("Command13"));
    }
    QStringList suppliers()
    {
        return rows("SELECT AccNo, Name, Address, AMT FROM Topay ORDER BY AccNo");
    }
};

} // namespace

class SupplierRebuildRoadTest : public QObject {
    Q_OBJECT
private slots:
    void rebuildAsksBeforeDroppingSuppliersTheBooksName_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("No keeps them")
            << false
            << (kSuppliersFromCompanies + QStringList{"21|Zahid & Sons|Circular Road|1250",
                                                      "22|Noor Medical|Saddar|0",
                                                      "23|Old Balance Co|Mall Road|800"});
        QTest::newRow("Yes drops them") << true << kSuppliersFromCompanies;
    }
    void rebuildAsksBeforeDroppingSuppliersTheBooksName()
    {
        QFETCH(bool, drop);
        QFETCH(QStringList, after);
        RebuildRoad f;
        QCOMPARE(f.suppliers(), kSuppliersBeforeRebuild);
        f.openOnTheRebuildButton();
        f.env.prompt.expectInput("Code", QString("846"));
        f.env.prompt.expectAsk("Suppliers Without Company",
                               drop ? PromptAnswer::Yes : PromptAnswer::No, kDropQuestion);
        f.env.prompt.expectMessage("", "Completed");
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.suppliers(), after);
        // The ledgers keep every row and their codes.
        QCOMPARE(f.rows("SELECT COUNT(*) FROM PartyDet"), QStringList{"5"});
        QCOMPARE(f.window->cards().grid("PMSC").rows(), after.size() + 1);
    }

    // A failure of the rebuild after the answer leaves every supplier as it was.
    void failedRebuildLeavesEverySupplier()
    {
        RebuildRoad f;
        f.cardHooks.beforeCommit = [] {
            throw std::runtime_error("disk full");
        };
        f.openOnTheRebuildButton();
        f.env.prompt.expectInput("Code", QString("846"));
        f.env.prompt.expectAsk("Suppliers Without Company", PromptAnswer::No, kDropQuestion);
        f.env.prompt.expectMessage("Error Informartion", "disk full");
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.suppliers(), kSuppliersBeforeRebuild);
    }
};

VZ_TEST(SupplierRebuildRoadTest)
#include "tst_supplier_rebuild_road.moc"
