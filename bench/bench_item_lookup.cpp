// Times Enter in a code cell of the sales invoice window (the item lookup, with the stock recount
// of the typed text it runs first) on the generated data of a large distributor: 20,000 items
// and their 2,500,000 invoice lines. Typed codes, whole names and name beginnings that open the
// picker are timed apart. Always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "BenchTicks.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/OptionTicks.h"
#include "data/StockRecount.h"
#include "platform/FlexGrid.h"
#include "sales/InvoiceEntry.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <numeric>

using namespace vz;
using namespace vz::bench;
using namespace vz::sales;

namespace {

// The largest Enter of a judged kind: SQLite answers in the program's own process, PostgreSQL
// over a connection to its server.
constexpr double kSqliteTargetMs = 5.0;
constexpr double kServerTargetMs = 15.0;
double targetMs = kSqliteTargetMs;
// Batches and tracked prices that the benchmark adds for its items, and removes again.
const QString kMark = QStringLiteral("VZBENCH");

struct Series {
    QString label;
    std::vector<double> ms;
    int filled = 0;
    int picker = 0;
    QStringList texts; // what was typed before each Enter, in the order of `ms`
};

QStringList slowTexts(const Series& s)
{
    QStringList slow;
    for (size_t k = 0; k < s.ms.size() && qsizetype(k) < s.texts.size(); ++k) {
        if (s.ms[k] >= targetMs)
            slow << s.texts.at(qsizetype(k));
    }
    return slow;
}

void report(const Series& s, bool judged)
{
    const double max = s.ms.empty() ? 0.0 : *std::max_element(s.ms.begin(), s.ms.end());
    QString line = QStringLiteral("  %1 %2 Enters: median %3 ms, max %4 ms (%5 filled a row, %6 "
                                  "opened the picker)")
                       .arg(s.label, -34)
                       .arg(s.ms.size(), 4)
                       .arg(median(s.ms), 6, 'f', 2)
                       .arg(max, 6, 'f', 2)
                       .arg(s.filled)
                       .arg(s.picker);
    if (judged)
        line +=
            QStringLiteral("  < %1 ms: %2").arg(targetMs, 0, 'f', 0).arg(verdict(max < targetMs));
    print(line);
    if (s.texts.size() != qsizetype(s.ms.size()))
        return;
    // The three largest Enters by what was typed, so that a slow one can be tried again alone.
    std::vector<size_t> order(s.ms.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const size_t shown = std::min<size_t>(3, order.size());
    std::partial_sort(order.begin(), order.begin() + shown, order.end(),
                      [&](size_t a, size_t b) { return s.ms[a] > s.ms[b]; });
    QStringList largest;
    for (size_t k = 0; k < shown; ++k)
        largest << QStringLiteral("\"%1\" %2 ms")
                       .arg(s.texts.at(qsizetype(order[k])))
                       .arg(s.ms[order[k]], 0, 'f', 2);
    print(QStringLiteral("    largest: %1; %2 of %3 at or over %4 ms")
              .arg(largest.join(QStringLiteral(", ")))
              .arg(slowTexts(s).size())
              .arg(s.ms.size())
              .arg(targetMs, 0, 'f', 0));
}

// Codes and names of `count` items spread evenly over the item list.
QList<QPair<QString, QString>> sampleItems(Database& db, int count)
{
    QList<QPair<QString, QString>> all;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, ItemName FROM stock ORDER BY ItemCode"));
    while (q.next())
        all.append({q.value(0).toString(), q.value(1).toString()});
    QList<QPair<QString, QString>> sample;
    for (int k = 0; k < count && !all.isEmpty(); ++k)
        sample.append(all.at(int(qint64(k) * all.size() / count)));
    return sample;
}

// The items sold most often: their recount reads the most invoice lines.
QStringList bestSellers(Database& db, int count)
{
    QStringList codes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode FROM Invoice GROUP BY ItemCode ORDER BY "
                                         "COUNT(*) DESC LIMIT %1")
                              .arg(count));
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

void removeBenchRows(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM Expiry WHERE Batch LIKE ?"), {Value(kMark + "%")});
    db.exec(QStringLiteral("DELETE FROM SaleTrack WHERE Batch = ?"), {Value(kMark)});
}

// Three batches in stock and a tracked price for the account, for every sampled item.
void addBenchRows(Database& db, const QStringList& codes, qint32 account)
{
    db.exec(QStringLiteral("BEGIN"));
    for (const QString& code : codes) {
        for (int b = 1; b <= 3; ++b)
            db.exec(QStringLiteral("INSERT INTO Expiry (Itemcode, Batch, Qty, BSno, STP) VALUES "
                                   "(?, ?, ?, ?, ?)"),
                    {Value(code), Value(kMark + QString::number(b)), Value(10 * b), Value(b),
                     Value(100.0 + b)});
        db.exec(QStringLiteral("INSERT INTO SaleTrack (AccNo, ItemCode, TP, Disc, dat, Batch) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {Value(account), Value(code), Value(99.5), Value(2.0), Value("05-Mar-24"),
                 Value(kMark)});
    }
    db.exec(QStringLiteral("COMMIT"));
}

// The window as a clerk finds it in the middle of an invoice: 20 committed lines, the focus in
// the code cell of the entry row.
void prepareWindow(InvoiceEntry& entry, qint32 account)
{
    entry.screen().setText(QStringLiteral("Text8"), QString::number(account));
    entry.screen().setText(QStringLiteral("Check1"), QStringLiteral("1"));
    for (int r = 0; r < 20; ++r) {
        entry.lines().set(r, ColCode, QStringLiteral("LINE%1").arg(r));
        entry.lines().set(r, ColName, QStringLiteral("Line %1").arg(r));
    }
    InvoiceState& s = entry.state();
    s.LastLine = 20;
    s.CurRow = 20;
    s.CurVisRow = 10;
    s.InvSaved = false;
}

Series timeEnters(InvoiceEntry& entry, const QString& label, const QStringList& texts)
{
    Series series{label, {}, 0, 0, {}};
    const QString cell = cellName(Cell::Code, entry.state().CurVisRow);
    for (const QString& text : texts) {
        entry.setFocus(cell);
        entry.screen().setText(cell, text);
        entry.screen().setText(cellName(Cell::Name, entry.state().CurVisRow), {});
        series.ms.push_back(millisecondsOf([&] { entry.keyPress(cell, 13); }));
        series.texts << text;
        if (entry.state().PickerMode == 2) {
            ++series.picker;
            entry.closePicker();
            entry.state().PickerMode = 0;
        } else if (!entry.screen().isEmpty(cellName(Cell::Name, entry.state().CurVisRow))) {
            ++series.filled;
        }
    }
    return series;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the picker grids are widgets
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the item lookup of the sales invoice window on generated data."));
    addBenchOptions(parser);
    parser.addOption({QStringLiteral("enters"),
                      QStringLiteral("Timed Enters of each kind of typed text (default 200)."),
                      QStringLiteral("n"), QStringLiteral("200")});
    parser.addOption({QStringLiteral("every-name"),
                      QStringLiteral("Times the whole names of every item, not of the sample.")});
    parser.process(app);
    const BenchOptions options = benchOptions(parser);
    const int enters = std::max(1, parser.value(QStringLiteral("enters")).toInt());
    targetMs = options.target.backend == Backend::Sqlite ? kSqliteTargetMs : kServerTargetMs;

    try {
        GeneratedFacts facts;
        BenchSession run;
        AppSession& session = run.session;
        const CountingPrompt& prompt = run.prompt;
        session.appConnection = openGenerated(options.target, options.size, facts, logLine);
        Database& db = session.db();

        const auto sample = sampleItems(db, enters);
        QStringList codes, names, prefixes, words, misses;
        if (parser.isSet(QStringLiteral("every-name"))) {
            for (const auto& item : sampleItems(db, facts.size.items))
                names << item.second;
        }
        QSet<QString> seenWords;
        for (int k = 0; k < sample.size(); ++k) {
            codes << sample[k].first;
            if (!parser.isSet(QStringLiteral("every-name")))
                names << sample[k].second;
            // "Amoxil 120mg": about thirty items; "Amoxil": one in twelve.
            const QStringList parts = sample[k].second.split(QLatin1Char(' '));
            prefixes << parts.mid(0, 2).join(QLatin1Char(' '));
            if (!seenWords.contains(parts.value(0))) {
                seenWords.insert(parts.value(0));
                words << parts.value(0);
            }
            misses << QStringLiteral("nothing %1").arg(k);
        }
        // The generated items keep their opening stock as their stored figures. The program's
        // start puts every wrong figure right in the background (the stock check) before a clerk
        // types a code; without it, each item's first Enter here would write its row and wait
        // for the server to flush that commit to disk.
        logLine(
            QStringLiteral("Putting the stored stock figures right, as a start's check does..."));
        logLine(QStringLiteral("  %1 items recounted").arg(recountWrongItems(db)));
        logLine(QStringLiteral("Finding the best sellers..."));
        const QStringList heavy = bestSellers(db, 20);

        QStringList benchCodes = codes + heavy;
        benchCodes.removeDuplicates();
        removeBenchRows(db);
        addBenchRows(db, benchCodes, facts.heavyAccount);

        BenchTicks ticks;
        for (const char* tick : {"DblEntDis", "mnuExp"})
            ticks.setTicked(QString::fromLatin1(tick));
        InvoiceEntry entry(session, ticks);
        prepareWindow(entry, facts.heavyAccount);

        print(QStringLiteral("Item lookup (Enter in a code cell) on %1")
                  .arg(options.target.backend == Backend::Sqlite
                           ? QStringLiteral("SQLite ") + options.target.sqliteFile
                           : QStringLiteral("PostgreSQL ") + options.target.pgConnectOptions));
        print(QStringLiteral("  %1 items, %2 invoice lines (scale %3); batch style, tracked "
                             "prices and double-entry check on")
                  .arg(facts.size.items)
                  .arg(facts.size.invoiceLines)
                  .arg(facts.size.scale));

        // One untimed round warms the page cache, as a day's work would have.
        timeEnters(entry, {}, codes.mid(0, 20));

        std::vector<Series> all;
        all.push_back(timeEnters(entry, QStringLiteral("typed codes"), codes));
        all.push_back(timeEnters(entry, QStringLiteral("typed codes, best sellers"), heavy));
        all.push_back(timeEnters(entry, QStringLiteral("whole names"), names));
        all.push_back(timeEnters(entry, QStringLiteral("texts that match nothing"), misses));
        all.push_back(
            timeEnters(entry, QStringLiteral("name beginnings (picker, ~30 rows)"), prefixes));
        for (const Series& s : all)
            report(s, true);
        // A name that is slow to look up is slow every time; one Enter in thousands that met a
        // pause of the machine (the server's checkpoint, another process) is not. Every whole
        // name at or over the target is timed three times more.
        const QStringList slowNames = slowTexts(all[2]);
        if (!slowNames.isEmpty()) {
            QStringList again;
            for (int k = 0; k < 3; ++k)
                again += slowNames;
            report(timeEnters(entry, QStringLiteral("those names again, three times"), again),
                   true);
        }
        report(timeEnters(entry, QStringLiteral("one word (picker, ~1,700 rows)"), words), false);

        Series recount{QStringLiteral("RecountItemStock alone, codes"), {}, 0, 0, {}};
        for (const QString& code : benchCodes)
            recount.ms.push_back(millisecondsOf([&] { RecountItemStock(db, code); }));
        report(recount, false);

        if (prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(prompt.boxes));
        removeBenchRows(db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
