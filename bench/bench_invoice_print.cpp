// Times printing a 499-line sale invoice from the invoice window on the generated data of a large
// distributor, as the print road runs it (InvoicePrinter): text style 0 on a discarding port (print
// buffer, header texts, layout) and the default invoice layout rptInv laid out (header, totals,
// lines), beside their floors: the 499 buffer rows inserted plainly in one transaction (a hundred
// to a statement on a server), and rptInv laid out over rows already read. Targets: style 0 under
// 150 ms and rptInv under 300 ms (medians). The invoice is removed again at the end. Always exits 0
// once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorWrites.h"
#include "Timing.h"

#include "data/OptionTicks.h"
#include "data/ReportFilling.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/Transaction.h"
#include "platform/RawPort.h"
#include "printing/InvoicePrinter.h"
#include "printing/TextPage.h"
#include "report/LayoutLoader.h"
#include "report/ReportPresenter.h"

#include <QGuiApplication>
#include <QSet>
#include <cstdio>

using namespace vz;
using namespace vz::bench;
using namespace vz::printing;

namespace {

constexpr double kTextTargetMs = 150.0;
constexpr double kReportTargetMs = 300.0;
// The number of lines asked for. sampleItems gives exactly this many as long as stock holds at
// least one item, and none when it is empty.
constexpr int kLines = 499;
// Far above every number the generator gives, so no saved invoice is touched.
constexpr qint32 kInvNo = 900000000;
// One key marks the PrintInv rows in three places: main puts it in the session,
// insertBufferPlainly writes and deletes under it, and removeInvoice deletes by it. If they
// differed, buffer rows would stay behind after the run.
const QString kWorkstation = QStringLiteral("[ VZBENCH ]");

// Holds the option ticks in memory, so that each round can switch the printer between its two
// roads without changing any stored option.
class BenchTicks final : public OptionTicks {
public:
    bool isTicked(const QString& itemName) const override { return m_ticked.contains(itemName); }
    void setTicked(const QString& itemName) override { m_ticked.insert(itemName); }
    // The overrides above only ask and add; this is how a round takes "Drpt" away again.
    void clear() { m_ticked.clear(); }

private:
    QSet<QString> m_ticked;
};

// Counts the bytes a printout would send.
class DiscardPort final : public RawPort {
public:
    // Succeeds whatever name is given, so the print goes through to its writes without a device.
    bool open(const QString&) override { return true; }
    bool write(const QByteArray& bytes) override
    {
        // Never reset between prints: the sum covers every round, which is why main divides it by
        // the number of rounds.
        written += bytes.size();
        return true;
    }
    void close() override {}
    qint64 written = 0;
};

// A page that refuses to begin, for the printer's constructor needs one; the text is measured
// through the port instead.
class NoPage final : public TextPage {
public:
    bool begin(int, int, int) override { return false; }
    void setFont(const QString&, int) override {}
    void write(int, const QString&) override {}
    void endLine() override {}
    void end() override {}
};

// Keeps the last report laid out, as the preview would get it.
class KeepingPresenter final : public ReportPresenter {
public:
    // Overwritten rather than added up, so the count printed at the end is that of one report, not
    // of all rounds.
    void present(const RenderedReport& report) override { pages = report.pageCount(); }
    void printDirect(const RenderedReport& report, int) override { pages = report.pageCount(); }
    int pages = 0;
};

// Picks items at even steps through the whole stock list instead of its first ones. With 10000
// items and count 499, k = 1 takes index 20 and k = 498 index 9979. With fewer items than count,
// neighbours repeat: of 100 items, k = 0 to 4 all take index 0 and k = 5 takes index 1.
QList<QPair<QString, QString>> sampleItems(Database& db, int count)
{
    QList<QPair<QString, QString>> all;
    // The fixed order makes the sample the same on each run over the same data.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, ItemName FROM stock ORDER BY ItemCode"));
    while (q.next())
        all << qMakePair(q.value(0).toString(), q.value(1).toString());
    QList<QPair<QString, QString>> sample;
    for (int k = 0; k < count && !all.isEmpty(); ++k)
        sample << all.at(int(qint64(k) * all.size() / count));
    return sample;
}

// Run before the invoice is saved as well as at the end, so rows left by a run that was broken off
// do not mix with the new ones. It touches only the benchmark's own number and workstation key.
void removeInvoice(Database& db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM Invoice WHERE InvNo = ?"), {Value(kInvNo)});
    db.exec(QStringLiteral("DELETE FROM InvPar WHERE InvNo = ?"), {Value(kInvNo)});
    db.exec(QStringLiteral("DELETE FROM PrintInv WHERE CompN = ?"), {Value(kWorkstation)});
    tx.commit();
}

// The saved invoice and the window's request for it.
InvoicePrintRequest saveInvoice(Database& db, const QList<QPair<QString, QString>>& items,
                                qint32 account)
{
    InvoicePrintRequest request;
    request.invNo = kInvNo;
    request.saved = true;
    request.date = QDate::currentDate();
    request.accountText = QString::number(account);
    request.customerName = QStringLiteral("Benchmark print");
    request.salesman = QStringLiteral("1     SALESMAN");
    request.balance.before = 1500;
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, dat, SID, Name, AccNo, Address, InvTime) "
                           "VALUES (?, ?, 1, ?, ?, 'Main Bazar', ?)"),
            {Value(kInvNo), Value(request.date), Value(request.customerName), Value(account),
             Value(QTime(12, 0))});
    double total = 0;
    for (int i = 0; i < items.size(); ++i) {
        // The net of every line: 2 pieces at 101.50 are 203.00, less 2 % discount 198.94. The
        // literals in the statement and the texts in request.lines must agree with it.
        const double net = 198.94;
        total += net;
        db.exec(QStringLiteral("INSERT INTO Invoice (InvNo, nbr, ItemCode, ItemName, Qty, Bonus, "
                               "Ret, BonRet, Tradeprice, Disc, Stax, Net, Batch, Cmp) VALUES (?, "
                               "?, ?, ?, 2, 0, 0, 0, 101.5, 2, 0, ?, 'BT1', 1)"),
                {Value(kInvNo), Value(i + 1), Value(items[i].first), Value(items[i].second),
                 Value(net)});
        request.lines.push_back({items[i].first, items[i].second, QStringLiteral("2"),
                                 QStringLiteral("0"), QStringLiteral("101.50"),
                                 QStringLiteral("198.94"), QStringLiteral("2"), QStringLiteral("0"),
                                 QStringLiteral("120"), QStringLiteral("BT1")});
    }
    tx.commit();
    // An index counted from 0: 498 for 499 lines, and -1 when there are none.
    request.lastLine = int(request.lines.size()) - 1;
    // For 499 lines the text is 99271.06.
    request.totalText = QString::number(total, 'f', 2);
    return request;
}

// The floor of the buffer: the rows inserted plainly in one transaction.
void insertBufferPlainly(Database& db, const InvoicePrintRequest& request)
{
    Transaction tx(db);
    // Clears the rows under this key first, so that the buffer does not grow from round to round.
    // The delete counts in the floor's time.
    db.exec(QStringLiteral("DELETE FROM PrintInv WHERE CompN = ?"), {Value(kWorkstation)});
    QList<QList<Value>> rows;
    int sno = 0;
    for (const InvoicePrintLine& line : request.lines)
        rows.append({Value(++sno), Value(line.code), Value(line.name), Value(2), Value(line.price),
                     Value(line.net), Value(kWorkstation)});
    insertEveryRow(db, QStringLiteral("PrintInv"),
                   {QStringLiteral("SNO"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                    QStringLiteral("Stock"), QStringLiteral("TP"), QStringLiteral("Net"),
                    QStringLiteral("CompN")},
                   rows);
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times printing a 499-line invoice on generated data."),
        QStringLiteral("Timed prints of each kind (default 15)."), 15};
    return benchMain<QGuiApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        BenchSession run;
        AppSession& session = run.session;
        Database& db = run.open(options);
        const GeneratedFacts& facts = run.facts;
        if (readSchemaLevel(db) < kLatestSchemaLevel) {
            logLine(QStringLiteral("Upgrading the schema..."));
            upgradeToLevel3(db);
        }
        session.globals.workstationKey = kWorkstation;
        session.globals.dotMatrixLayout = 0;
        session.globals.dotMatrixPort = 1;
        removeInvoice(db);
        // Built once and never changed, so every round prints the same invoice.
        const InvoicePrintRequest request =
            saveInvoice(db, sampleItems(db, kLines), facts.heavyAccount);

        print(QStringLiteral("Printing a %1-line invoice on %2 (%3 invoice lines, scale %4)")
                  .arg(kLines)
                  .arg(targetText(options.target))
                  .arg(facts.size.invoiceLines)
                  .arg(facts.size.scale));

        BenchTicks ticks;
        DiscardPort port;
        NoPage page;
        KeepingPresenter presenter;
        // The ticks, presenter, port and page are declared before the printer and so outlive it;
        // the loop changes the ticks between prints and the results are read from the port and
        // presenter afterwards.
        InvoicePrinter printer(session, ticks, presenter, port, page);
        std::vector<double> textMs, bufferMs, reportMs, renderMs;
        // One untimed round first warms the page cache.
        for (int r = 0; r <= runs; ++r) {
            // Starts from no ticks, then sets the one that sends the next print down the text
            // road.
            ticks.clear();
            ticks.setTicked(QStringLiteral("Drpt"));
            const double text = millisecondsOf([&] { printer.print(request); });
            const double buffer = millisecondsOf([&] { insertBufferPlainly(db, request); });
            // With "Drpt" gone, the same request is now laid out as rptInv.
            ticks.clear();
            const double report = millisecondsOf([&] { printer.print(request); });
            // Read outside the timer, since the floor is the layout alone. The last column is the
            // line's discount in money: 101.5 * 2 / 100 * 2 = 4.06.
            const ReportRows rows = readReportRows(
                db,
                QStringLiteral("SELECT nbr, Qty, Bonus, UPPER(ItemName), Batch, Tradeprice, Stax, "
                               "Disc / 100.0, Net, Tradeprice * Disc / 100.0 * Qty FROM Invoice "
                               "WHERE InvNo = ? ORDER BY nbr"),
                {Value(kInvNo)});
            // The layout is loaded anew each round, so its loading is part of this floor.
            const double render = millisecondsOf([&] {
                FillReportRows(LayoutLoader::load(QStringLiteral("rptInv")), rows,
                               QDate::currentDate());
            });
            // Round 0 is measured like the others but dropped; with 15 runs the loop makes 16
            // rounds.
            if (r > 0) {
                textMs.push_back(text);
                bufferMs.push_back(buffer);
                reportMs.push_back(report);
                renderMs.push_back(render);
            }
        }
        const double text = median(textMs);
        const double report = median(reportMs);
        // The byte count is an average per round, with the warming round in both the sum and the
        // divisor.
        print(QStringLiteral("  style 0, %1 runs: median %2 ms (%3 bytes)  < %4 ms: %5")
                  .arg(runs)
                  .arg(text, 0, 'f', 1)
                  .arg(port.written / (runs + 1))
                  .arg(kTextTargetMs, 0, 'f', 0)
                  .arg(verdict(text < kTextTargetMs)));
        print(QStringLiteral("  floor (%1 buffer rows inserted plainly): median %2 ms")
                  .arg(kLines)
                  .arg(median(bufferMs), 0, 'f', 1));
        print(QStringLiteral("  style 0 / floor: %1 x").arg(text / median(bufferMs), 0, 'f', 2));
        print(QStringLiteral("  rptInv, %1 runs: median %2 ms (%3 pages)  < %4 ms: %5")
                  .arg(runs)
                  .arg(report, 0, 'f', 1)
                  .arg(presenter.pages)
                  .arg(kReportTargetMs, 0, 'f', 0)
                  .arg(verdict(report < kReportTargetMs)));
        print(QStringLiteral("  floor (rptInv laid out over rows already read): median %1 ms")
                  .arg(median(renderMs), 0, 'f', 1));
        removeInvoice(db);
    });
}
