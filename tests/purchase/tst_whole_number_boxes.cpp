// Cells and boxes of the purchase windows whose number becomes a quantity, a company code or the
// card's supplier: a number beyond 32 bits is refused in the box's name, and nothing is written.

#include "PurchaseFixture.h"
#include "purchase/PurchaseStore.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::purchase;
using namespace vz::test;

namespace {

const QString kTooLong = QString(400, QLatin1Char('9')); // beyond what a double holds

QString refusal(const QString& caption)
{
    return caption + " must be a whole number no larger than 2147483647";
}

// The short window's line 0 typed cell by cell, then Enter in the sale price cell (the commit).
void typeShortLine(PurchaseFixture& f, const QString& cmp, const QString& qty, const QString& bonus)
{
    const QStringList cells{"Txt1(0)=A1",     "Txt2(0)=Panadol",  "Txt13(0)=" + cmp, "Txt3(0)=100",
                            "Txt4(0)=" + qty, "Txt7(0)=" + bonus, "Txt8(0)=110"};
    for (const QString& c : cells)
        f.entry->textTyped(c.section('=', 0, 0), c.section('=', 1));
    f.entry->setFocus("Txt8(0)");
    f.enter();
}

QStringList storedCards(PurchaseFixture& f)
{
    return queryRows(f.db(), "SELECT nbr, SNO, ItemCode, Stock, Bonus, Cmp FROM stcard ORDER BY "
                             "nbr, SNO");
}

} // namespace

class PurchaseWholeNumberBoxTest : public QObject {
    Q_OBJECT
private slots:
    // The short window gives its quantity, bonus and company cells no length.
    void lineCellBeyond32BitsIsRefused_data()
    {
        QTest::addColumn<QString>("cmp");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("quantity") << "1"
                                  << "3001234567"
                                  << "0" << refusal("Qty") << "Txt4(0)";
        QTest::newRow("quantity longer than a double")
            << "1" << kTooLong << "0" << refusal("Qty") << "Txt4(0)";
        QTest::newRow("bonus") << "1"
                               << "10"
                               << "2147483648" << refusal("Bon") << "Txt7(0)";
        QTest::newRow("company") << "99999999999"
                                 << "10"
                                 << "0" << refusal("Cmp") << "Txt13(0)";
    }
    void lineCellBeyond32BitsIsRefused()
    {
        QFETCH(QString, cmp);
        QFETCH(QString, qty);
        QFETCH(QString, bonus);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        PurchaseFixture f;
        f.make(Variant::Short);
        f.env.prompt.expectMessage("Number ?", message);
        typeShortLine(f, cmp, qty, bonus);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.entry->state().LineCount, 0);
        QCOMPARE(f.focus(), focus);
    }

    // A supplier box beyond 32 bits is no name (which would stand for the general supplier).
    void supplierBeyond32BitsIsRefusedAtTheSave()
    {
        PurchaseFixture f;
        f.make(Variant::Short);
        typeShortLine(f, "1", "10", "0");
        QCOMPARE(f.entry->state().LineCount, 1);
        const QStringList before = storedCards(f);
        f.entry->textTyped("Text1", kTooLong);
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Number ?", refusal("Supp Code"));
        f.entry->clicked("CmdSave");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(storedCards(f), before);
        QCOMPARE(f.focus(), QString("Text1"));
    }

    // A line that reaches the store with a number beyond 32 bits stops the save whole.
    void storeRefusesALineBeyond32Bits_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("quantity") << int(Col::Qty);
        QTest::newRow("bonus") << int(Col::Bonus);
        QTest::newRow("company") << int(Col::Cmp);
    }
    void storeRefusesALineBeyond32Bits()
    {
        QFETCH(int, column);
        PurchaseFixture f;
        PurchaseCard card;
        card.today = QDate(2025, 9, 15);
        card.supplierNo = 12;
        CardLine line;
        for (const auto& [c, text] : {std::pair{Col::Code, "A1"}, std::pair{Col::Name, "Panadol"},
                                      std::pair{Col::TP, "100"}, std::pair{Col::Qty, "10"},
                                      std::pair{Col::Bonus, "0"}, std::pair{Col::Total, "1000"},
                                      std::pair{Col::Price, "110"}, std::pair{Col::Cmp, "1"}})
            line[size_t(c)] = QString::fromLatin1(text);
        line[size_t(column)] = "3001234567";
        card.lines.push_back(line);
        const QStringList before = storedCards(f);
        const QStringList items = queryRows(f.db(), "SELECT * FROM stock");
        QVERIFY_THROWS_EXCEPTION(std::exception, savePurchaseCard(f.db(), card));
        QVERIFY_THROWS_EXCEPTION(std::exception, savePurchaseReturn(f.db(), card, false));
        QCOMPARE(storedCards(f), before);
        QCOMPARE(queryRows(f.db(), "SELECT * FROM stock"), items);
        QCOMPARE(queryRows(f.db(), "SELECT COUNT(*) FROM StockReturn"), QStringList{"0"});
    }
};

VZ_TEST(PurchaseWholeNumberBoxTest)
#include "tst_whole_number_boxes.moc"
