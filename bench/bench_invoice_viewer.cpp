// Times the invoice viewer on the generated data of a large distributor: its opening on the
// newest invoice and one browse step up and down from the number box, beside the bare read of one
// invoice's lines. Reads only; always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorReads.h"
#include "Timing.h"

#include "sales/InvoiceViewer.h"

#include <QApplication>
#include <cstdio>

using namespace vz;
using namespace vz::bench;
using namespace vz::sales;

namespace {

constexpr double kTargetMs = 30.0;

// The lines of one invoice read as plainly as they can be, every column fetched.
double bareRead(Database& db, qint32 invNo)
{
    return millisecondsOf([&] {
        readEveryValue(db, QStringLiteral("SELECT * FROM Invoice WHERE InvNo = ? ORDER BY nbr"),
                       {Value(invNo)});
    });
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the invoice viewer's opening and browse keys on generated data."),
        QStringLiteral("Timed runs (default 15)."), 15};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        BenchSession run;
        AppSession& session = run.session;
        Database& db = run.open(options);
        const GeneratedFacts& facts = run.facts;
        print(QStringLiteral("Invoice viewer on %1, %2 invoices (scale %3)")
                  .arg(targetText(options.target))
                  .arg(facts.size.invoices)
                  .arg(facts.size.scale));

        std::vector<double> opens, ups, downs, bare;
        qint32 newest = 0;
        for (int r = 0; r <= runs; ++r) { // the first run warms the page cache
            InvoiceViewer viewer(session);
            const double open = millisecondsOf([&] { viewer.open(); });
            newest = viewer.ViewInvNo;
            const double up =
                millisecondsOf([&] { viewer.keyDown("Text10", Qt::Key_Up, Qt::NoModifier); });
            const double down =
                millisecondsOf([&] { viewer.keyDown("Text10", Qt::Key_Down, Qt::NoModifier); });
            const double read = bareRead(db, newest);
            if (r > 0) {
                opens.push_back(open);
                ups.push_back(up);
                downs.push_back(down);
                bare.push_back(read);
            }
        }
        const auto line = [](const char* what, const std::vector<double>& times) {
            const double worst = *std::max_element(times.begin(), times.end());
            print(QStringLiteral("  %1: median %2 ms, max %3 ms  < %4 ms: %5")
                      .arg(QString::fromLatin1(what))
                      .arg(median(times), 0, 'f', 2)
                      .arg(worst, 0, 'f', 2)
                      .arg(kTargetMs, 0, 'f', 0)
                      .arg(verdict(median(times) < kTargetMs)));
        };
        line("opening on the newest invoice", opens);
        line("Up in the number box", ups);
        line("Down in the number box", downs);
        print(QStringLiteral("  bare read of invoice %1's lines: median %2 ms")
                  .arg(newest)
                  .arg(median(bare), 0, 'f', 2));
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
