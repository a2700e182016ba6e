// A printing workstation of the remote print queue, for the test that runs two of these against
// one database while invoices are queued. Each line on its input is one tick of its poll timer;
// it answers "printed <number>" for the invoice the tick printed, or "idle". A box the poll shows
// ends the run with exit code 2, as no box is expected.

#include "data/AppSession.h"
#include "data/OptionTicks.h"
#include "platform/AppPaths.h"
#include "platform/RawPort.h"
#include "printing/RemoteQueue.h"
#include "printing/TextPage.h"
#include "support/Doubles.h"
#include "support/FakeSystemShell.h"
#include "support/ScriptedPrompt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

using namespace vz;

namespace {

// The port's bytes, kept until the tick is over.
class BufferPort final : public RawPort {
public:
    bool open(const QString&) override { return true; }
    bool write(const QByteArray& bytes) override
    {
        written += bytes;
        return true;
    }
    void close() override {}
    QByteArray written;
};

class NoPage final : public TextPage {
public:
    bool begin(int, int, int) override { return false; }
    void setFont(const QString&, int) override {}
    void write(int, const QString&) override {}
    void endLine() override {}
    void end() override {}
};

class LocalPrinter final : public OptionTicks {
public:
    bool isTicked(const QString&) const override { return false; }
    void setTicked(const QString&) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"sqlite", "The SQLite file.", "file"},
                       {"pg", "libpq connection options of a PostgreSQL database.", "options"},
                       {"workstation", "The computer name to print as.", "name"}});
    parser.process(app);

    DatabaseTarget target;
    if (parser.isSet("pg")) {
        target.backend = Backend::Postgres;
        target.pgConnectOptions = parser.value("pg");
    } else {
        target.sqliteFile = parser.value("sqlite");
    }
    QTemporaryDir folder;
    test::ScriptedPrompt prompt;
    test::FixedClock clock;
    test::FakeSystemInfo systemInfo(parser.value("workstation"));
    test::RecordingAppExit appExit;
    test::FakeSystemShell shell;
    AppSession session(Services{prompt, appExit, clock, systemInfo, shell,
                                AppPaths(folder.path(), folder.path())});
    try {
        session.appConnection = Database::open(target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAILED to open the database: %s\n", e.what());
        return 2;
    }
    session.globals.dotMatrixLayout = 0;
    session.globals.dotMatrixPort = 1;

    LocalPrinter ticks;
    BufferPort port;
    NoPage page;
    printing::RemotePrintPoller poller(session, ticks, port, page);
    const QRegularExpression number(QStringLiteral("Invoice No :(-?\\d+)"));
    char line[16];
    while (std::fgets(line, sizeof line, stdin)) {
        port.written.clear();
        poller.tick();
        if (!prompt.transcript().isEmpty()) {
            std::fprintf(stderr, "FAILED: a box was shown: %s\n",
                         qPrintable(prompt.transcript().first().text));
            return 2;
        }
        const QRegularExpressionMatch match = number.match(QString::fromLatin1(port.written));
        if (match.hasMatch())
            std::printf("printed %s\n", qPrintable(match.captured(1)));
        else
            std::printf("idle\n");
        std::fflush(stdout);
    }
    return 0;
}
