// Posts a run of receipt batches as one workstation, for the test that runs two of these against
// one database at the same time. Each line on its input starts the next batch: three lines staged
// under this workstation's key (one of them on the account both workstations post to), then the
// save; each batch stored is answered with "saved <entry>". A save that fails is reported on the
// error stream and ends the run with exit code 2.

#include "accounts/PartyEntryStore.h"
#include "accounts/PartyLedger.h"
#include "data/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <cstdio>

using namespace vz;
using namespace vz::accounts;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"sqlite", "The SQLite file.", "file"},
                       {"pg", "libpq connection options of a PostgreSQL database.", "options"},
                       {"workstation", "The computer name to post as.", "name"},
                       {"count", "How many batches to post.", "n"}});
    parser.process(app);
    DatabaseTarget target;
    if (parser.isSet("pg")) {
        target.backend = Backend::Postgres;
        target.pgConnectOptions = parser.value("pg");
    } else {
        target.sqliteFile = parser.value("sqlite");
    }
    const QString key = QStringLiteral("[ %1 ]").arg(parser.value("workstation"));
    const int count = parser.value("count").toInt();
    std::unique_ptr<Database> db;
    try {
        db = Database::open(target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAILED to open the database: %s\n", e.what());
        return 2;
    }
    const PartyLedger& ledger = customerLedger();
    char go[16];
    for (int k = 1; k <= count && std::fgets(go, sizeof go, stdin); ++k) {
        try {
            clearStagedLines(*db, ledger, key);
            // Account 10 is shared; 11..15 turn by batch.
            const QList<qint32> accounts{10, 11 + k % 5, 11 + (k + 2) % 5};
            for (int line = 0; line < accounts.size(); ++line) {
                StagedLine staged;
                staged.sno = line + 1;
                staged.accNo = accounts[line];
                staged.sid = 1;
                staged.details = QStringLiteral("batch %1").arg(k);
                staged.due = line == 2 ? 7 : 0;
                staged.paid = 10 + line;
                stageLine(*db, ledger, key, staged, QDate(2024, 3, 12));
            }
            const SavedEntry saved = saveEntry(*db, ledger, key, std::nullopt, QDate(2024, 3, 12));
            std::printf("saved %d\n", saved.entry);
            std::fflush(stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "FAILED batch %d of %s: %s\n", k, qPrintable(key), e.what());
            return 2;
        }
    }
    return 0;
}
