// Times the ledger viewer on the generated data of a large distributor: every page of the busiest
// item, of the busiest customer and of the busiest supplier, each filled by the window as a page
// click fills it, beside the floor: the page's bare statement with every column read. The period
// is the one the window opens with: the month of the newest invoice, up to that day. Reads only;
// always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorReads.h"
#include "Timing.h"

#include "accounts/LGR.h"

#include <QApplication>
#include <QSqlRecord>
#include <QTabWidget>
#include <cstdio>

using namespace vz;
using namespace vz::bench;
using namespace vz::accounts;

namespace {

constexpr double kTargetMs = 100.0;

struct Subject {
    LedgerTab tab;
    const char* pagesName;
    QStringList pageCaptions;
    QString code;
};

// The floor of a page: its grid statement, or for the stock position its six figures.
double floorOf(Database& db, LedgerTab tab, int page, const LedgerChoice& choice)
{
    return millisecondsOf([&] {
        if (tab == LedgerTab::Item && page == 3) {
            (void)itemNetPosition(db, choice.codeText);
            return;
        }
        const LedgerStatement s = ledgerPageStatement(LedgerPage(int(tab) * 3 + page), choice);
        readEveryValue(db, s.sql, s.params);
    });
}

QString busiest(Database& db, const QString& sql)
{
    return db.scalar(sql).toText();
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times every page of the ledger viewer on generated data."),
        QStringLiteral("Timed runs (default 9)."), 9};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        BenchSession run;
        AppSession& session = run.session;
        Database& db = run.open(options);
        const GeneratedFacts& facts = run.facts;
        const QDate to = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
        const QDate from = to.addDays(1 - to.day());
        const QList<Subject> subjects = {
            {LedgerTab::Item,
             "SSTS",
             {"Sale", "Purchase", "Return", "Net Position"},
             busiest(db, QStringLiteral("SELECT ItemCode FROM Invoice GROUP BY ItemCode "
                                        "ORDER BY COUNT(*) DESC, ItemCode LIMIT 1"))},
            {LedgerTab::Customer,
             "SSTC",
             {"Sale", "Return", "Account Ledger"},
             QString::number(facts.heavyAccount)},
            {LedgerTab::Supplier,
             "SSTP",
             {"Purchase", "Purch Return", "Ledger"},
             busiest(db, QStringLiteral("SELECT Party FROM stcard GROUP BY Party "
                                        "ORDER BY COUNT(*) DESC, Party LIMIT 1"))},
        };
        print(QStringLiteral("Ledger viewer on %1 (scale %2), period %3 to %4")
                  .arg(targetText(options.target))
                  .arg(facts.size.scale)
                  .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));

        LedgerViewerHooks hooks;
        LGR window(session, hooks);
        auto* top = window.findChild<QTabWidget*>(QStringLiteral("SST"));
        // The period set as the window opens with it, without a fill of its own.
        window.viewer().screen().setText(QStringLiteral("DTP1"), from.toString(Qt::ISODate));
        window.viewer().screen().setText(QStringLiteral("DTP2"), to.toString(Qt::ISODate));
        for (const Subject& subject : subjects) {
            top->setCurrentIndex(int(subject.tab)); // empties the code box
            window.viewer().textTyped(QStringLiteral("Text1"), subject.code);
            auto* pages = window.findChild<QTabWidget*>(QLatin1String(subject.pagesName));
            const int count = pages->count();
            const LedgerChoice choice{subject.code, from, to};
            std::vector<std::vector<double>> fills(count), floors(count);
            for (int r = 0; r <= runs; ++r) { // the first run warms the page cache
                pages->setCurrentIndex(count - 1);
                for (int page = 0; page < count; ++page) {
                    const double fill = millisecondsOf([&] { pages->setCurrentIndex(page); });
                    const double bare = floorOf(db, subject.tab, page, choice);
                    if (r > 0) {
                        fills[page].push_back(fill);
                        floors[page].push_back(bare);
                    }
                }
            }
            print(QStringLiteral(" %1 %2:").arg(
                QStringList({"item", "customer", "supplier"})[int(subject.tab)], subject.code));
            for (int page = 0; page < count; ++page) {
                const double m = median(fills[page]);
                print(QStringLiteral("  %1: median %2 ms, max %3 ms, floor %4 ms  < %5 ms: %6")
                          .arg(subject.pageCaptions[page], -15)
                          .arg(m, 0, 'f', 2)
                          .arg(*std::max_element(fills[page].begin(), fills[page].end()), 0, 'f', 2)
                          .arg(median(floors[page]), 0, 'f', 2)
                          .arg(kTargetMs, 0, 'f', 0)
                          .arg(verdict(m < kTargetMs)));
            }
        }
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
