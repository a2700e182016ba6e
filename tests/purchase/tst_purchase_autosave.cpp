// The autosave of an unsaved card and its restore into a new card; run on SQLite and PostgreSQL.

#include "PurchaseFixture.h"
#include "data/DbError.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseFixture;

namespace {

// Supplier 12 and `lines` lines of A1, line k with quantity k + 1.
void typeCard(PurchaseFixture& f, int lines)
{
    f.typeEnter("12");
    for (int k = 0; k < lines; ++k)
        f.typeLineOfA1("110", QString::number(k + 1));
    QCOMPARE(f.entry->state().LineCount, lines);
}

QStringList copyRows(PurchaseFixture& f)
{
    return test::queryRows(f.db(), "SELECT SN, Code, Stock, Bon, Party, CompN FROM ChngStock "
                                   "ORDER BY SN");
}

} // namespace

class PurchaseAutosaveTest : public QObject {
    Q_OBJECT
private slots:
    void threeLinesGiveThreeRows()
    {
        PurchaseFixture f;
        f.make();
        typeCard(f, 3);
        f.entry->autosaveTick();
        const QString key = f.env.session().globals.workstationKey;
        QCOMPARE(copyRows(f),
                 (QStringList{"0|A1|1|2|12|" + key, "1|A1|2|2|12|" + key, "2|A1|3|2|12|" + key}));
        // The item total as the line holds it: 95 + 4.5 for the first line.
        QCOMPARE(test::queryRows(f.db(), "SELECT Net FROM ChngStock WHERE SN = 0"),
                 QStringList{"99.5"});
    }

    void nothingWrittenForAnEmptyOrSavedCard()
    {
        PurchaseFixture f;
        f.make();
        f.entry->autosaveTick();
        typeCard(f, 1);
        f.entry->state().CardSaved = true;
        f.entry->autosaveTick();
        QVERIFY(copyRows(f).isEmpty());
    }

    // The rewrite fails before it commits: the copy of the last tick stays whole.
    void failedRewriteKeepsTheOldCopy()
    {
        PurchaseFixture f;
        bool fail = false;
        f.hooks.autosaveBeforeCommit = [&fail] {
            if (fail)
                throw DbError("injected fault");
        };
        f.make();
        typeCard(f, 1);
        f.entry->autosaveTick();
        const QStringList before = copyRows(f);
        QCOMPARE(before.size(), 1);
        f.typeLineOfA1("110", "7");
        fail = true;
        f.entry->autosaveTick();
        QCOMPARE(copyRows(f), before);
        fail = false;
        f.entry->autosaveTick();
        QCOMPARE(copyRows(f).size(), 2);
    }

    // The window closed unsaved; a new one restores the line, the supplier and the figures.
    void restoreAfterClosingUnsaved()
    {
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeLineOfA1();
        f.entry->autosaveTick();
        f.make(); // a new window
        QCOMPARE(f.entry->state().CardSupplierNo, 0);
        f.entry->clicked("CmdRestore");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.text("Label6"), QString("968.00"));
        QCOMPARE(f.text("Label5"), QString("2468"));
        QCOMPARE(f.text("Label4"), QString("1"));
        QCOMPARE(f.text("Text1"), QString("12"));
        QCOMPARE(f.text("Label13"), QString("AL-NOOR TRADERS"));
        QCOMPARE(f.entry->state().CardSupplierNo, 12);
        QCOMPARE(f.text("Txt6(0)"), QString("968.00"));
        QCOMPARE(f.text("Txt3(0)"), QString("100.00"));
        QCOMPARE(f.text("Txt11(0)"), QString("B7"));
        QCOMPARE(f.entry->lines()[0][Col::PriorCost], QString("50"));
        QCOMPARE(f.focus(), QString("Txt1(1)"));
        QCOMPARE(f.entry->state().CurLine, 1);
    }

    void fifteenRowsRestore()
    {
        PurchaseFixture f;
        f.make();
        typeCard(f, 15);
        f.entry->autosaveTick();
        f.make();
        f.entry->clicked("CmdRestore");
        QCOMPARE(f.entry->state().LineCount, 15);
        for (int row = 0; row <= 10; ++row)
            QCOMPARE(f.text(QStringLiteral("Txt4(%1)").arg(row)), QString::number(row + 5));
        QCOMPARE(f.text("Txt1(11)"), QString());
        QCOMPARE(f.focus(), QString("Txt1(11)"));
        QCOMPARE(f.entry->state().ScreenRow, 11);
    }

    // The clerk keeps the unsaved card at the new card's question: nothing is restored over it.
    void restoreStopsWhenTheNewCardIsRefused()
    {
        PurchaseFixture f;
        f.make();
        typeCard(f, 2);
        f.entry->autosaveTick();
        f.typeLineOfA1("110", "9");
        f.env.prompt.expectAsk("NOT Saved!", PromptAnswer::No,
                               "This List is NOT saved!. Do You want to Refresh?");
        f.entry->clicked("CmdRestore");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.entry->state().LineCount, 3);
        QCOMPARE(f.entry->lines()[2][Col::Qty], QString("9"));
    }
};

VZ_TEST(PurchaseAutosaveTest)
#include "tst_purchase_autosave.moc"
