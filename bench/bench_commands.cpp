// Runs every command of the program's menus and of the report windows they open on the generated
// data of a large distributor, on the main window as a clerk uses it, and measures each command's
// longest stall of the window's thread: from outside the process (window_ping_probe, under an X
// display) and inside it (posted beats). The commands are the walk of tests/support/CommandWalk:
// the start, the keyboard main menu's items, the Report menu's reports on each print style, the
// modal report windows and every Distribution panel's buttons, every report window's buttons under
// each of its options and on each of its pages, the invoice and purchase card viewers' prints on
// every style and page, and then every other item of the menus. Reports are shown in the preview
// ("View (Print manually)"), text prints go to the port's file, exports to a folder of the
// benchmark's own. Boxes are answered by the walk's script. It runs on a copy of the data. Always
// exits 0 once it has measured; a command over the target is printed as MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "CommandStalls.h"
#include "ScratchCopy.h"
#include "StallSampler.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/LockWaitBox.h"
#include "data/Workstation.h"
#include "platform/SystemInfo.h"
#include "shell/frmMD.h"
#include "support/CommandWalk.h"
#include "support/Doubles.h"
#include "support/FakeSystemShell.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kStallTargetMs = 200.0;
const QString kOnlyOption = QStringLiteral("only");
const QString kSkipOption = QStringLiteral("skip");

// The program's services for the walk: its boxes answered by the walk's script, its day pinned
// where the data are, its exit and the other programs it would start recorded, DATA and STATE in
// throwaway folders.
struct WalkSession {
    QTemporaryDir roots;
    test::ScriptedPrompt prompt;
    BenchClock clock;
    test::RecordingAppExit exit;
    HostSystemInfo systemInfo;
    test::FakeSystemShell shell;
    AppSession session{Services{prompt, exit, clock, systemInfo, shell,
                                AppPaths(roots.filePath("data"), roots.filePath("state"))}};

    void connect(std::unique_ptr<Database> db)
    {
        session.appConnection = std::move(db);
        session.reportConnection = session.appConnection->openSecond();
        waitOnWindows(*session.appConnection, prompt);
        waitOnWindows(*session.reportConnection, prompt);
        session.globals.workstationKey = makeWorkstationKey(systemInfo.computerName());
    }
};

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The codes the walk types: the item sold most often, the customer with the longest ledger and
// the supplier with the most purchase lines.
test::WalkCodes walkCodes(Database& db, const GeneratedFacts& facts)
{
    test::WalkCodes codes;
    codes.item = db.scalar(QStringLiteral("SELECT ItemCode FROM Invoice GROUP BY ItemCode "
                                          "ORDER BY COUNT(*) DESC LIMIT 1"))
                     .textOr(codes.item);
    codes.customer = QString::number(facts.heavyAccount);
    codes.supplier = db.scalar(QStringLiteral("SELECT Party FROM stcard GROUP BY Party ORDER BY "
                                              "COUNT(*) DESC LIMIT 1"))
                         .textOr(codes.supplier);
    return codes;
}

double worstOf(const CommandStalls::Figures& figures)
{
    return std::max(figures.insideMs, figures.outsideMs);
}

QString figuresLine(const CommandStalls::Figures& figures)
{
    QStringList boxes = figures.boxes;
    boxes.removeDuplicates();
    const QString shown =
        boxes.isEmpty() ? QString()
                        : QStringLiteral("  {%1}").arg(boxes.mid(0, 3).join(QStringLiteral("; ")));
    return QStringLiteral("%1 %2 %3  %4%5")
        .arg(figures.outsideMs < 0 ? QStringLiteral("-")
                                   : QString::number(figures.outsideMs, 'f', 0),
             8)
        .arg(figures.insideMs, 7, 'f', 0)
        .arg(figures.tookMs, 8, 'f', 0)
        .arg(figures.label, shown);
}

void printTable(const std::vector<CommandStalls::Figures>& measured, bool outside)
{
    std::vector<CommandStalls::Figures> sorted = measured;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return worstOf(a) > worstOf(b); });
    print(QString());
    print(QStringLiteral("Each command's longest stall of the window's thread, the longest first "
                         "(ms; took: from its start until its events were served):"));
    print(QStringLiteral(" outside  inside     took  command"));
    for (const CommandStalls::Figures& figures : sorted)
        print(figuresLine(figures));
    const auto over = std::count_if(sorted.begin(), sorted.end(), [](const auto& figures) {
        return worstOf(figures) > kStallTargetMs;
    });
    print(QString());
    print(QStringLiteral("%1 commands; over %2 ms %3: %4")
              .arg(sorted.size())
              .arg(kStallTargetMs, 0, 'f', 0)
              .arg(outside ? QStringLiteral("from outside or inside")
                           : QStringLiteral("inside (no outside probe: run under Xvfb with "
                                            "QT_QPA_PLATFORM=xcb)"))
              .arg(over));
    for (qsizetype i = 0; i < qsizetype(over); ++i)
        print(QStringLiteral("  MISSED") + figuresLine(sorted[size_t(i)]));
}

void walkEveryCommand(const BenchOptions& options)
{
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("no folder for the walk's exports");
    // The walk changes settings and runs the Data menu's tools: it runs on a copy, and the
    // generated data stay as they were made for the other benchmarks.
    GeneratedFacts facts;
    std::unique_ptr<Database> generated = openBenchData(options, facts);
    ScratchCopies copies(options.target, generated, QStringLiteral("vz_bench_commands_scratch"));
    logLine(QStringLiteral("Copying the data for the walk"));
    const std::unique_ptr<ScratchCopy> copy = copies.fresh();
    WalkSession run;
    // A diagnostic: the stacks of the stalls longer than VZ_STALL_SAMPLES milliseconds.
    std::unique_ptr<StallSampler> sampler;
    if (qEnvironmentVariableIsSet("VZ_STALL_SAMPLES"))
        sampler = std::make_unique<StallSampler>(QCoreApplication::instance(),
                                                 qEnvironmentVariableIntValue("VZ_STALL_SAMPLES"));
    run.connect(copy->takeDb());
    Database& db = run.session.db();

    // The program's day is the newest invoice's, before the evening's rules; its first steps of
    // the day are done (the start and the first sales window of a day have benchmarks of their
    // own).
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    run.clock.pin(QDateTime(newest, QTime(12, 0)));
    InfoStore(db).write(InfoRow::FirstStartDayKey, Value(dayKey(newest)));
    const test::WalkCodes codes = walkCodes(db, facts);
    const QString exports = work.filePath(QStringLiteral("exports"));
    QDir().mkpath(exports);
    run.prompt.answerUnexpected(test::walkAnswers(exports));

    const QString only = options.values.value(kOnlyOption);
    const QRegularExpression filter(only, QRegularExpression::CaseInsensitiveOption);
    const QString skip = options.values.value(kSkipOption);
    const QRegularExpression skipped(skip, QRegularExpression::CaseInsensitiveOption);
    if (!filter.isValid() || !skipped.isValid())
        throw std::runtime_error("--only or --skip is not a regular expression");

    print(
        QStringLiteral("Every command on %1 (scale %2), the program's day %3; item %4, customer "
                       "%5, supplier %6%7")
            .arg(targetText(options.target))
            .arg(facts.size.scale)
            .arg(newest.toString(Qt::ISODate), codes.item, codes.customer, codes.supplier,
                 only.isEmpty() ? QString() : QStringLiteral("; only commands matching ") + only));
    print(QStringLiteral("Started %1, load average %2")
              .arg(QDateTime::currentDateTime().toString(Qt::ISODate), loadAverage()));

    std::vector<CommandStalls::Figures> measured;
    CommandStalls stalls(QCoreApplication::instance(), work.filePath(QStringLiteral("answers")));
    const auto measure = [&](const QString& label, const std::function<void()>& command) {
        const qsizetype before = run.prompt.transcript().size();
        stalls.enter(label);
        command();
        QStringList boxes;
        for (qsizetype i = before; i < run.prompt.transcript().size(); ++i) {
            const test::ScriptedPrompt::Shown& box = run.prompt.transcript().at(i);
            boxes << (box.title.isEmpty() ? box.text.simplified().left(40) : box.title);
        }
        measured.push_back(stalls.leave(boxes));
        logLine(figuresLine(measured.back()));
    };
    QElapsedTimer sweep;
    sweep.start();

    frmMD md(run.session);
    measure(QStringLiteral("the start: the main window loaded"), [&] {
        md.load();
        md.Tru();
        md.resize(1366, 768);
        md.show();
        md.activateWindow();
    });
    test::CommandWalk walk(
        md, run.session.globals,
        [&](const QString& label, const test::CommandWalk::Command& command, const test::Allowed&) {
            measure(label, command);
        },
        codes);
    walk.aroundStep = measure;
    QStringList notRun;
    walk.wanted = [&](const QString& label) {
        if (!skip.isEmpty() && skipped.match(label).hasMatch()) {
            notRun << label;
            return false;
        }
        return only.isEmpty() || filter.match(label).hasMatch();
    };
    test::walkKeyboardMenu(walk);
    test::walkReportMenu(walk);
    test::walkReportWindows(walk);
    test::walkInvoiceViewer(walk);
    test::walkCardViewers(walk);
    test::walkMenuItems(walk);
    walk.closeAllWindows();

    for (const QString& finding : std::as_const(walk.findings))
        print(QStringLiteral("WRONG: ") + finding);
    for (const QString& label : std::as_const(notRun))
        print(QStringLiteral("Skipped (--skip): ") + label);
    print(QStringLiteral("Ended %1, load average %2; the sweep took %3 min")
              .arg(QDateTime::currentDateTime().toString(Qt::ISODate), loadAverage())
              .arg(sweep.elapsed() / 60000.0, 0, 'f', 1));
    std::vector<CommandStalls::Figures> shown;
    for (const CommandStalls::Figures& figures : measured) {
        if (only.isEmpty() || filter.match(figures.label).hasMatch() ||
            worstOf(figures) > kStallTargetMs)
            shown.push_back(figures);
    }
    printTable(shown, stalls.outsideMeasured());
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Runs every command of the menus and report windows on generated data "
                       "and prints each command's longest stall of the window's thread."),
        QStringLiteral("Not used: every command runs once."),
        1,
        {QCommandLineOption(kOnlyOption,
                            QStringLiteral("Run only the commands whose names match this regular "
                                           "expression (the steps that open their windows and "
                                           "pages run all the same)."),
                            QStringLiteral("regex")),
         QCommandLineOption(kSkipOption,
                            QStringLiteral("Leave out the commands whose names match this regular "
                                           "expression (one known to hold the window for "
                                           "minutes, say)."),
                            QStringLiteral("regex"))}};
    return benchMain<QApplication>(argc, argv, command,
                                   [](const BenchOptions& options) { walkEveryCommand(options); });
}
