// Boxes of the sales windows whose number becomes a count or an invoice number: a number beyond
// 32 bits is refused in the box's name, and nothing is written or printed.

#include "InvoiceFixture.h"
#include "ViewerFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// A double ends near 1.8e308, a number of 309 digits, so 400 nines cannot be read through one as a
// finite value.
const QString kTooLong = QString(400, QLatin1Char('9')); // beyond what a double holds

QString refusal(const QString& caption)
{
    return caption + " must be a whole number no larger than 2147483647";
}

} // namespace

// Each refusal is checked three ways: the message names the box, nothing is stored or printed, and
// the focus lands in the box at fault.
class SalesWholeNumberBoxTest : public QObject {
    Q_OBJECT
private slots:
    // The Add Item frame of the invoice window: the opening stock and bonus.
    void addItemRefusesAStockOrBonusBeyond32Bits_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row has just one bad number, so the caption and the focus can only come from that
        // box.
        QTest::newRow("stock") << "999999999999"
                               << "0" << refusal("Stock") << "Text18";
        QTest::newRow("stock one past the largest") << "2147483648"
                                                    << "0" << refusal("Stock") << "Text18";
        QTest::newRow("stock longer than a double")
            << kTooLong << "0" << refusal("Stock") << "Text18";
        // 3001234567 would fit an unsigned 32-bit number but not a signed one, which ends at
        // 2147483647.
        QTest::newRow("bonus") << "5"
                               << "3001234567" << refusal("Bonus") << "Text19";
    }
    void addItemRefusesAStockOrBonusBeyond32Bits()
    {
        QFETCH(QString, stock);
        QFETCH(QString, bonus);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        InvoiceFixture f;
        f.item("A1", "PANADOL", 10, 8, 10);
        f.make();
        f.entry->showAddItem();
        // The list fills Text13 to Text19 in order: index 5, the stock, lands in Text18 and index
        // 6, the bonus, in Text19, the boxes the rows expect the focus in.
        const QStringList boxes{"N1", "new item", "85", "120", "2", stock, bonus};
        for (int k = 0; k < boxes.size(); ++k)
            f.type(QStringLiteral("Text%1").arg(13 + k), boxes[k]);
        f.env.prompt.expectMessage("Number ?", message);
        f.entry->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        // A1 was there before, so finding it alone and unchanged shows that no part of N1 was
        // stored; the stcard table must stay empty too.
        QCOMPARE(queryRows(f.db(), "SELECT ItemCode, Stock FROM stock"), QStringList{"A1|10"});
        QCOMPARE(queryRows(f.db(), "SELECT COUNT(*) FROM stcard"), QStringList{"0"});
        QCOMPARE(f.screen().focus(), focus);
    }

    // The largest count is stored as typed.
    void addItemStoresTheLargestStock()
    {
        InvoiceFixture f;
        f.make();
        f.entry->showAddItem();
        // 2147483647 is the last value accepted, one below the refused 2147483648.
        const QStringList boxes{"N1", "new item", "85", "120", "2", "2147483647", "0"};
        for (int k = 0; k < boxes.size(); ++k)
            f.type(QStringLiteral("Text%1").arg(13 + k), boxes[k]);
        f.env.prompt.expectMessage("Stock Added", "Item Added");
        f.entry->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        // The join pairs every N1 row of one table with every N1 row of the other, so a single
        // result row also proves that each table got exactly one.
        QCOMPARE(queryRows(f.db(), "SELECT s.Stock, c.Stock FROM stock s, stcard c WHERE "
                                   "s.ItemCode = 'N1' AND c.ItemCode = 'N1'"),
                 QStringList{"2147483647|2147483647"});
    }

    // The viewer's continuous printing: the invoice number range.
    void continuousPrintingRefusesANumberBeyond32Bits_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("from longer than a double")
            << kTooLong << "12" << refusal("From Inv #") << "Text9";
        // An end past the newest invoice is allowed, so this one is refused for its size alone.
        QTest::newRow("to") << "9"
                            << "2147483648" << refusal("To") << "Text11";
    }
    void continuousPrintingRefusesANumberBeyond32Bits()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        ViewerFixture f;
        auto& v = f.open();
        f.type("Text9", from);
        f.type("Text11", to);
        f.env.prompt.expectMessage("Number ?", message);
        v.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        // Invoice 9 exists, yet it is not printed: both ends are checked before the first print.
        QCOMPARE(f.printed, QList<qint32>{});
        QCOMPARE(v.screen().focus(), focus);
    }
};

VZ_TEST(SalesWholeNumberBoxTest)
#include "tst_whole_number_boxes.moc"
