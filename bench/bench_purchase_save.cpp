// Times the save of a 50-line purchase card (savePurchaseCard: number, lines with the cost and
// units before, item master, paid-amount row, the supplier's ledger row, balance and day row,
// stock recount, in one transaction) on the generated data of a large distributor, for a
// supplier whose ledger holds 2,000 rows, beside the floor: the same lines, paid-amount row and
// ledger row inserted plainly in one transaction. Everything the benchmark writes is removed
// again at the end and the items it bought get their stored figures back. Always exits 0 once
// it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "FloorWrites.h"
#include "SampleItems.h"
#include "Timing.h"

#include "data/DbHelpers.h"
#include "data/StockRecount.h"
#include "data/Transaction.h"
#include "purchase/PurchaseStore.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <cstdio>

using namespace vz;
using namespace vz::bench;
using namespace vz::purchase;

namespace {

constexpr double kTargetMs = 100.0;
constexpr int kLines = 50;
constexpr int kLedgerRows = 2000;
// The benchmark's own supplier, far beyond the generated accounts.
constexpr qint32 kSupplier = 990001;
const QString kWorkstation = QStringLiteral("[ VZBENCH ]");
// Numbers of the floor's plain rows, below any card, so that they never move the next number.
constexpr qint32 kFloorNumbers = -900000000;
// The item master columns a save of the detailed window writes.
const QString kItemColumns = QStringLiteral("Perpr, GCost, Tradeprice, Bonp, Stax, Batch, STP, "
                                            "Cmp, cdisc, Retail, Supp, Track, Pack, Disc");

// The supplier and its 2,000 ledger rows, the busiest supplier a distributor keeps.
void seedSupplierLedger(Database& db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, ?, ?)"),
            {Value(kSupplier), Value(QStringLiteral("BENCH SUPPLIER")),
             Value(QStringLiteral("MAIN ROAD")), Value(double(kLedgerRows) * 100)});
    const qint32 entry = NextNumber(db, QStringLiteral("PartyDet"), QStringLiteral("Entry"));
    for (int k = 1; k <= kLedgerRows; ++k)
        db.exec(
            QStringLiteral("INSERT INTO PartyDet (SNO, AccNo, Dat, Nbr, Detail, CurrAmt, Debit, "
                           "Credit, Bal, Loc, Entry) VALUES (?, ?, ?, ?, ?, 100, 100, 0, ?, 0, "
                           "?)"),
            {Value(k), Value(kSupplier), Value(QDate(2024, 1, 1).addDays(k / 3)),
             Value(kFloorNumbers - 100000 - k), Value(QStringLiteral("Opening")), Value(100.0 * k),
             Value(entry + k - 1)});
    db.exec(QStringLiteral("INSERT INTO PartyNet (AccNo, Dat, Amount, Op) VALUES (?, ?, ?, 0)"),
            {Value(kSupplier), Value(QDate(2025, 12, 31)), Value(double(kLedgerRows) * 100)});
    tx.commit();
}

PurchaseCard benchCard(const QStringList& codes, int run)
{
    PurchaseCard card;
    card.today = QDate::currentDate();
    card.supplierNo = card.cardSupplierNo = kSupplier;
    card.supplierCaption = QStringLiteral("BENCH SUPPLIER ( MAIN ROAD )");
    card.previousBalance = double(kLedgerRows) * 100;
    card.useAverageCost = true;
    card.workstationKey = kWorkstation;
    for (const QString& code : codes) {
        CardLine l;
        l[Col::Code] = code;
        l[Col::Name] = code;
        l[Col::TP] = QStringLiteral("100.00");
        l[Col::Qty] = QStringLiteral("10");
        l[Col::Disc] = QStringLiteral("5.00");
        l[Col::Total] = QStringLiteral("968.00");
        l[Col::Bonus] = QStringLiteral("2");
        l[Col::Price] = QStringLiteral("110.00");
        l[Col::CoDisc] = QStringLiteral("20.00");
        l[Col::Retail] = QStringLiteral("125.00");
        l[Col::Cmp] = QStringLiteral("1");
        l[Col::Batch] = QStringLiteral("BP%1").arg(run % 3);
        l[Col::Tax] = QStringLiteral("1.50");
        card.lines.push_back(l);
        card.total += 968;
    }
    return card;
}

// The bare cost: the same lines, paid-amount row and ledger row inserted plainly.
void insertPlainly(Database& db, const PurchaseCard& card, qint32 cardNo)
{
    // What the card's lines share.
    const QList<Value> same{Value(125), Value(100), Value(20), Value(79.17), Value(10),
                            Value(2),   Value(110), Value(5),  Value(968),   Value(1),
                            Value(1.5), Value(50),  Value(20)};
    QList<QList<Value>> rows;
    int sno = 0;
    for (const CardLine& l : card.lines)
        rows.append(QList<Value>{Value(++sno), Value(cardNo), Value(card.today),
                                 Value(l[Col::Code]), Value(l[Col::Name]), Value(l[Col::Batch]),
                                 Value(kSupplier), Value(card.supplierCaption)} +
                    same);
    Transaction tx(db);
    insertEveryRow(db, QStringLiteral("stcard"),
                   QStringLiteral("SNO nbr dat ItemCode ItemName Batch Party Name retail TP cdisc "
                                  "Per Stock Bonus STP Disc Total Cmp Stax fcst fst")
                       .split(QLatin1Char(' ')),
                   rows);
    db.exec(
        QStringLiteral("INSERT INTO CashPaid (Dat, AccNo, Name, cardno, Amount) VALUES (?, ?, ?, "
                       "?, ?)"),
        {Value(card.today), Value(kSupplier), Value(card.supplierCaption), Value(cardNo),
         Value(card.total)});
    db.exec(QStringLiteral("INSERT INTO PartyDet (SNO, AccNo, Dat, Nbr, Detail, CurrAmt, Debit, "
                           "Credit, Loc, Entry) VALUES (?, ?, ?, ?, 'Card', ?, 0, ?, 1, ?)"),
            {Value(kLedgerRows + 1000 - cardNo), Value(kSupplier), Value(card.today), Value(cardNo),
             Value(card.total), Value(card.total), Value(cardNo)});
    tx.commit();
}

// Everything of the benchmark's supplier and cards goes; the items take back what they held.
void removeBenchRows(Database& db, const QStringList& codes, const QList<QList<Value>>& items)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM stcard WHERE Party = ?"), {Value(kSupplier)});
    db.exec(QStringLiteral("DELETE FROM CashPaid WHERE AccNo = ?"), {Value(kSupplier)});
    for (const char* table : {"PartyDet", "PartyNet", "Topay"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE AccNo = ?").arg(QLatin1String(table)),
                {Value(kSupplier)});
    const QStringList columns = kItemColumns.split(QStringLiteral(", "));
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = ?");
    for (int i = 0; i < items.size(); ++i) {
        QList<Value> params = items.at(i);
        params << Value(codes.at(i));
        db.exec(QStringLiteral("UPDATE stock SET %1 WHERE ItemCode = ?").arg(sets.join(", ")),
                params);
    }
    RecountStock(db, StockFilter::itemList(codes));
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the save of a 50-line purchase card on generated data."),
        QStringLiteral("Timed saves, and as many plain inserts (default 30)."), 30};
    return benchMain<QCoreApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        GeneratedFacts facts;
        std::unique_ptr<Database> db = openBenchData(options, facts);
        const QStringList codes = sampleItems(*db, kLines);
        QList<QList<Value>> items;
        for (const QString& code : codes) {
            QList<Value> row;
            QSqlQuery q = db->exec(
                QStringLiteral("SELECT %1 FROM stock WHERE ItemCode = ?").arg(kItemColumns),
                {Value(code)});
            if (q.next()) {
                for (int c = 0; c < q.record().count(); ++c)
                    row << db->read(q, c);
            }
            items << row;
        }
        // A run that was broken off left its rows behind.
        removeBenchRows(*db, {}, {});
        seedSupplierLedger(*db);

        print(QStringLiteral("Saving a %1-line purchase card on %2, the supplier's ledger holding "
                             "%3 rows")
                  .arg(kLines)
                  .arg(targetText(options.target))
                  .arg(kLedgerRows));

        std::vector<double> saveMs;
        std::vector<double> floorMs;
        // One untimed save and insert first warm the page cache.
        for (int run = 0; run <= runs; ++run) {
            const PurchaseCard card = benchCard(codes, run);
            const double ms = millisecondsOf([&] { savePurchaseCard(*db, card); });
            const double plain =
                millisecondsOf([&] { insertPlainly(*db, card, kFloorNumbers - run); });
            if (run > 0) {
                saveMs.push_back(ms);
                floorMs.push_back(plain);
            }
        }
        printSaveAgainstFloor(
            saveMs, floorMs, kTargetMs,
            QStringLiteral("%1 lines, paid-amount and ledger rows inserted plainly").arg(kLines));

        logLine(QStringLiteral("Removing the benchmark's rows..."));
        removeBenchRows(*db, codes, items);
    });
}
