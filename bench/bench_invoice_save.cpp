// Times the save of a 50-line credit invoice (saveSaleInvoice: number, header, lines, batches,
// tracked prices, today's profit, ledger row, balance, stock recount, in one transaction) on the
// generated data of a large distributor, beside the floor: the same header and 50 lines inserted
// plainly in one transaction. Everything the benchmark saves is removed again at the end. Always
// exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "BenchTicks.h"
#include "FloorWrites.h"
#include "OutsideProbe.h"
#include "SampleItems.h"
#include "StallSampler.h"
#include "StallWatch.h"
#include "Timing.h"

#include "data/Balances.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/StockRecount.h"
#include "data/Transaction.h"
#include "sales/InvoiceControls.h"
#include "sales/InvoiceEntry.h"
#include "sales/SaleInvoiceStore.h"

#include <QApplication>
#include <cstdio>

using namespace vz;
using namespace vz::bench;
using namespace vz::sales;

namespace {

// The save recounts its items' stock and the customer's balance, which the floor does not: the
// ratio to the floor is shown, not judged.
constexpr double kSqliteTargetMs = 20.0;
constexpr double kPostgresTargetMs = 60.0;
constexpr int kLines = 50;
// The day the benchmark's invoices are saved on: it marks the customer's tracked prices they add.
const QDate kBenchDay(2000, 1, 1);
const QString kWorkstation = QStringLiteral("[ VZBENCH ]");
// Numbers of the floor's plain rows, far below any invoice the generator makes (returns are
// numbered below 0), so that they never move the next number of the saves.
constexpr qint32 kFloorNumbers = -900000000;

SaleInvoice benchInvoice(const QStringList& codes, qint32 account, int run)
{
    SaleInvoice inv;
    inv.accNo = inv.oldAccNo = account;
    inv.invDate = inv.postingDate = QDate::currentDate();
    inv.saveDate = kBenchDay;
    inv.time = QTime(12, 0);
    inv.salesmanId = 1;
    inv.name = QStringLiteral("Benchmark %1").arg(run);
    inv.address = QStringLiteral("Main Bazar");
    inv.workstationKey = kWorkstation;
    inv.received = 0;
    for (const QString& code : codes) {
        SaleLine line;
        line.code = code;
        line.name = code;
        line.qty = 2;
        line.price = 101.5f;
        line.disc = 2;
        line.net = 198.94;
        line.profit = QStringLiteral("18.94");
        line.retail = 120;
        line.batch = QStringLiteral("BT%1").arg(run % 3);
        inv.total += line.net;
        inv.lines.push_back(line);
    }
    return inv;
}

// The bare cost: the same header and lines inserted with plain statements in one transaction, the
// lines as FloorWrites.h inserts rows.
void insertPlainly(Database& db, const SaleInvoice& inv, qint32 invNo)
{
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, dat, srl, SID, Name, Terr, AccNo, Address, "
                           "BALANCE, Rec, City, InvTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)"),
            {Value(invNo), Value(inv.invDate), Value("01 - January - 2000"), Value(1),
             Value(inv.name), Value(1), Value(inv.accNo), Value(inv.address), Value(0.0),
             Value(inv.total), Value("Lahore"), Value(inv.time)});
    QList<QList<Value>> lines;
    int nbr = 0;
    for (const SaleLine& line : inv.lines)
        lines.append({Value(invNo), Value(++nbr), Value(line.code), Value(line.name),
                      Value(line.qty), Value(line.bonus), Value(0), Value(0), Value(101.5),
                      Value(2.0), Value(0), Value(0.0), Value(line.net), Value(18.94), Value(90.0),
                      Value(1), Value(120.0), Value(line.batch), Value::null()});
    insertEveryRow(db, QStringLiteral("Invoice"),
                   {QStringLiteral("InvNo"), QStringLiteral("nbr"), QStringLiteral("ItemCode"),
                    QStringLiteral("ItemName"), QStringLiteral("Qty"), QStringLiteral("Bonus"),
                    QStringLiteral("Ret"), QStringLiteral("BonRet"), QStringLiteral("Tradeprice"),
                    QStringLiteral("Disc"), QStringLiteral("Disc1"), QStringLiteral("Stax"),
                    QStringLiteral("Net"), QStringLiteral("profit"), QStringLiteral("Per"),
                    QStringLiteral("Cmp"), QStringLiteral("retail"), QStringLiteral("Batch"),
                    QStringLiteral("Expiry")},
                   lines);
    tx.commit();
}

QString numberList(const QList<qint32>& numbers)
{
    QStringList texts;
    for (qint32 n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(','));
}

// Puts the data back as the generator left them.
void removeBenchRows(Database& db, const QList<qint32>& saved, const QList<qint32>& floor,
                     const QStringList& codes, qint32 account, const Value& dayProfit,
                     const QList<Value>& tracks)
{
    Transaction tx(db);
    const QString all = numberList(saved + floor);
    if (!all.isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM Invoice WHERE InvNo IN (%1)").arg(all));
        db.exec(QStringLiteral("DELETE FROM InvPar WHERE InvNo IN (%1)").arg(all));
        db.exec(QStringLiteral("DELETE FROM AccDet WHERE Invno IN (%1)").arg(all));
    }
    db.exec(QStringLiteral("DELETE FROM SaleTrack WHERE AccNo = ? AND dat = ?"),
            {Value(account), Value(QStringLiteral("01-Jan-00"))});
    db.exec(QStringLiteral("DELETE FROM Expiry WHERE Batch LIKE 'BT%' AND Card = -1"));
    for (int i = 0; i < codes.size(); ++i)
        db.exec(QStringLiteral("UPDATE stock SET Track = ? WHERE ItemCode = ?"),
                {tracks.at(i), Value(codes.at(i))});
    InfoStore(db).write(InfoRow::DayProfit, dayProfit);
    RecalcCustomerBalance(db, account);
    RecountStock(db, StockFilter::itemList(codes));
    tx.commit();
}

// The lines of the invoice a clerk saves through the sales window.
constexpr int kWindowLines = 30;
constexpr double kStallTargetMs = 200.0;

// Enter in a control of the sales window: key down, then the key press.
void pressEnter(InvoiceEntry& entry, const QString& control)
{
    if (!entry.keyDown(control, Qt::Key_Return, Qt::NoModifier))
        entry.keyPress(control, 13);
}

// A clerk's credit invoice typed into the sales window: the account, then each line's code,
// quantity and discount, committed with Enter in the discount cell, the window's autosave after
// every ten lines as its timer would run it.
void typeInvoice(InvoiceEntry& entry, qint32 account, const QStringList& codes)
{
    entry.setFocus(QStringLiteral("Text8"));
    entry.textTyped(QStringLiteral("Text8"), QString::number(account));
    pressEnter(entry, QStringLiteral("Text8"));
    for (int k = 0; k < codes.size(); ++k) {
        const int row = entry.state().CurVisRow;
        const QString code = cellName(Cell::Code, row);
        entry.setFocus(code);
        entry.textTyped(code, codes.at(k));
        pressEnter(entry, code);
        pressEnter(entry, cellName(Cell::Price, row));
        entry.textTyped(cellName(Cell::Qty, row), QStringLiteral("2"));
        pressEnter(entry, cellName(Cell::Qty, row));
        entry.textTyped(cellName(Cell::Disc, row), QStringLiteral("2"));
        pressEnter(entry, cellName(Cell::Disc, row));
        if ((k + 1) % 10 == 0)
            entry.autosaveTick();
    }
}

// One step of the window timed, with the longest time the window's thread left a posted beat
// waiting meanwhile (the step's own waits beside the window serve the beats).
struct WindowStep {
    std::vector<double> ms;
    double longestStall = 0.0;
    template <typename Step> void run(Step&& step)
    {
        const StallWatch stalls(QCoreApplication::instance());
        ms.push_back(millisecondsOf(step));
        QCoreApplication::processEvents(); // the beats still waiting are counted
        longestStall = std::max(longestStall, stalls.longestMs());
    }
};

// The save of a credit invoice of kWindowLines lines through the sales window's logic, as a
// clerk makes it: the invoice typed (typeInvoice), "&Save Invoice" answered as its question's
// default (the invoice is saved, its credit posted under "Always on Credit", today's figures
// shown), then F12 for the next invoice (the window cleared, the next number taken, the search
// for credit invoices without their ledger row). The program's day is pinned to the benchmark's
// own day, whose first start has been made, so that what it writes is found and removed at the
// end. `runs` saves after an untimed one; each save and each new invoice timed with its longest
// stall inside the process, and the longest stall of all from outside it (under Xvfb). With
// VZ_STALL_SAMPLES=MS the window thread's stacks of every stall longer than MS milliseconds go
// to stderr.
void measureWindowSaves(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const qint32 account = run.facts.heavyAccount;
    const QStringList codes = sampleItems(db, kWindowLines);
    InfoStore info(db);
    const Value dayProfit = info.read(InfoRow::DayProfit);
    const Value profitDay = info.read(InfoRow::ProfitDayKey);
    const Value firstStart = info.read(InfoRow::FirstStartDayKey);
    QList<Value> tracks;
    for (const QString& code : codes)
        tracks << db.scalar(QStringLiteral("SELECT Track FROM stock WHERE ItemCode = ?"),
                            {Value(code)});
    run.clock.pin(QDateTime(kBenchDay, QTime(12, 0)));
    info.write(InfoRow::FirstStartDayKey, Value(dayKey(kBenchDay)));
    run.prompt.takesDefaults = true;

    BenchTicks ticks;
    ticks.setTicked(QStringLiteral("mnuAlCr")); // "Always on Credit": no question at the save
    QList<qint32> saved;
    WindowStep saves;
    WindowStep newInvoices;
    double outsideMs = -1.0;
    {
        InvoiceEntry entry(run.session, ticks);
        entry.open();
        OutsideProbe outside;
        std::unique_ptr<StallSampler> sampler;
        if (qEnvironmentVariableIsSet("VZ_STALL_SAMPLES"))
            sampler = std::make_unique<StallSampler>(
                QCoreApplication::instance(), qEnvironmentVariableIntValue("VZ_STALL_SAMPLES"));
        for (int r = 0; r <= runs; ++r) {
            typeInvoice(entry, account, codes);
            WindowStep save;
            WindowStep next;
            save.run([&] { entry.saveCommand(); });
            if (entry.state().InvoiceStored)
                saved << qint32(entry.state().CurInvNo);
            next.run([&] { entry.newInvoiceCommand(); });
            if (r == 0)
                continue; // warms the cache
            saves.ms.push_back(save.ms.front());
            saves.longestStall = std::max(saves.longestStall, save.longestStall);
            newInvoices.ms.push_back(next.ms.front());
            newInvoices.longestStall = std::max(newInvoices.longestStall, next.longestStall);
        }
        outsideMs = outside.stop();
    }
    run.prompt.takesDefaults = false;

    print(QStringLiteral("Saving a %1-line credit invoice through the sales window: %2 of %3 "
                         "saved, %4 questions answered")
              .arg(kWindowLines)
              .arg(saved.size())
              .arg(runs + 1)
              .arg(run.prompt.questions));
    // The steps' own times are for information: what is judged is how long the window's thread
    // left its events waiting meanwhile.
    const auto spread = [](const std::vector<double>& ms) {
        return QStringLiteral("median %1 ms, min %2 ms, max %3 ms")
            .arg(median(ms), 0, 'f', 1)
            .arg(*std::min_element(ms.begin(), ms.end()), 0, 'f', 1)
            .arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 1);
    };
    print(QStringLiteral("  save: %1; its longest stall %2 ms")
              .arg(spread(saves.ms))
              .arg(saves.longestStall, 0, 'f', 0));
    print(QStringLiteral("  new invoice: %1; its longest stall %2 ms")
              .arg(spread(newInvoices.ms))
              .arg(newInvoices.longestStall, 0, 'f', 0));
    print(QStringLiteral("  ") + stallLine(std::max(saves.longestStall, newInvoices.longestStall),
                                           outsideMs, kStallTargetMs));
    if (run.prompt.boxes > 0)
        print(QStringLiteral("  WRONG: %1 message boxes were shown (%2)")
                  .arg(run.prompt.boxes)
                  .arg(run.prompt.titles.join(QStringLiteral(", "))));

    logLine(QStringLiteral("Removing the window's invoices..."));
    removeBenchRows(db, saved, {}, codes, account, dayProfit, tracks);
    db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"),
            {Value(run.session.globals.workstationKey)});
    info.write(InfoRow::ProfitDayKey, profitDay);
    info.write(InfoRow::FirstStartDayKey, firstStart);
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the save of a 50-line credit invoice on generated data, and of a "
                       "30-line one through the sales window."),
        QStringLiteral("Timed saves, and as many plain inserts (default 30)."), 30};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        BenchSession run;
        Database* db = &run.open(options);
        const GeneratedFacts& facts = run.facts;
        // Data generated before the invoice number became unique get the unique index first.
        if (readSchemaLevel(*db) < kLatestSchemaLevel) {
            logLine(QStringLiteral("Upgrading the schema..."));
            upgradeToLevel3(*db);
        }

        const QStringList codes = sampleItems(*db, kLines);
        const qint32 account = facts.heavyAccount;
        const Value dayProfit = InfoStore(*db).read(InfoRow::DayProfit);
        QList<Value> tracks;
        for (const QString& code : codes)
            tracks << db->scalar(QStringLiteral("SELECT Track FROM stock WHERE ItemCode = ?"),
                                 {Value(code)});
        // A run that was broken off left its invoices behind.
        {
            QList<qint32> leftovers;
            QSqlQuery q = db->exec(QStringLiteral("SELECT InvNo FROM InvPar WHERE Name LIKE "
                                                  "'Benchmark %' OR InvNo <= ?"),
                                   {Value(kFloorNumbers)});
            while (q.next())
                leftovers << q.value(0).toInt();
            q.finish();
            removeBenchRows(*db, leftovers, {}, codes, account, dayProfit, tracks);
        }
        // Every item gets three batches, so that each line takes from one.
        {
            Transaction tx(*db);
            for (const QString& code : codes) {
                for (int b = 0; b < 3; ++b)
                    db->exec(QStringLiteral("INSERT INTO Expiry (Itemcode, Batch, Qty, BSno, Card) "
                                            "VALUES (?, ?, 1000, ?, -1)"),
                             {Value(code), Value(QStringLiteral("BT%1").arg(b)), Value(b + 1)});
            }
            tx.commit();
        }

        print(QStringLiteral("Saving a %1-line credit invoice on %2")
                  .arg(kLines)
                  .arg(targetText(options.target)));
        print(QStringLiteral("  %1 invoices, %2 invoice lines, %3 ledger rows (scale %4); the "
                             "customer's ledger holds %5 rows")
                  .arg(facts.size.invoices)
                  .arg(facts.size.invoiceLines)
                  .arg(facts.size.ledgerRows)
                  .arg(facts.size.scale)
                  .arg(facts.size.heavyCustomerRows));

        QList<qint32> saved;
        QList<qint32> floorNumbers;
        std::vector<double> saveMs;
        std::vector<double> floorMs;
        // One untimed save and insert first warm the page cache, as a day's work would have.
        for (int run = 0; run <= runs; ++run) {
            const SaleInvoice inv = benchInvoice(codes, account, run);
            qint32 number = 0;
            const double ms = millisecondsOf([&] { number = saveSaleInvoice(*db, inv).invNo; });
            saved << number;
            const qint32 floorNumber = kFloorNumbers - run;
            const double plain = millisecondsOf([&] { insertPlainly(*db, inv, floorNumber); });
            floorNumbers << floorNumber;
            if (run > 0) {
                saveMs.push_back(ms);
                floorMs.push_back(plain);
            }
        }
        std::vector<double> recountMs;
        std::vector<double> balanceMs;
        for (int run = 0; run < runs; ++run) {
            recountMs.push_back(millisecondsOf(
                [&] { RecountStock(*db, StockFilter::invoice(saved.at(run + 1))); }));
            balanceMs.push_back(millisecondsOf([&] { RecalcCustomerBalance(*db, account); }));
        }

        printSaveAgainstFloor(saveMs, floorMs,
                              options.target.backend == Backend::Sqlite ? kSqliteTargetMs
                                                                        : kPostgresTargetMs,
                              QStringLiteral("header and %1 lines inserted plainly").arg(kLines));
        print(QStringLiteral("  for information: the invoice's stock recount alone %1 ms, the "
                             "customer's balance alone %2 ms")
                  .arg(median(recountMs), 0, 'f', 1)
                  .arg(median(balanceMs), 0, 'f', 1));

        logLine(QStringLiteral("Removing the benchmark's rows..."));
        removeBenchRows(*db, saved, floorNumbers, codes, account, dayProfit, tracks);

        measureWindowSaves(run, runs);
    });
}
