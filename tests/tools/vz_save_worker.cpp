// Saves a run of sale invoices as one workstation, for the reliability test that runs two of
// these against one database at the same time. Each line on its input starts the next save, so
// the test can start the saves of both workstations at the same moment; each invoice stored is
// answered with "saved <number>". A save that fails is reported on the error stream and ends the
// run with exit code 2: nothing is retried, so no lost work can hide behind a second attempt.
// With --purchase it saves purchase cards instead, each followed by its payment or return when
// the workload has one, and answers "saved <card> <return or 0>".
// With --open the worker instead starts as the program does on its first line of input: it opens
// the database, creating the schema when the database is empty, and answers "opened".

#include "PurchaseWorkload.h"
#include "SaveWorkload.h"

#include "data/AppDatabase.h"
#include "data/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace vz;

namespace {

// Card k of the workstation, then its payment or its return.
std::pair<qint32, qint32> savePurchaseStep(Database& db, const QString& workstation, int k)
{
    namespace work = test::purchases;
    const purchase::PurchaseCard card = work::card(workstation, k);
    const qint32 cardNo = purchase::savePurchaseCard(db, card);
    if (work::paid(k)) {
        purchase::CardPayment payment;
        payment.variant = card.variant;
        payment.cardNo = cardNo;
        payment.supplierNo = payment.cardSupplierNo = card.supplierNo;
        payment.supplierCaption = card.supplierCaption;
        payment.paid = work::paidAmount(k);
        payment.cardTotal = payment.shownTotal = card.total;
        payment.today = card.today;
        purchase::postCardPayment(db, payment);
    }
    const qint32 returnNo =
        work::returned(k) ? purchase::savePurchaseReturn(db, work::returnOf(workstation, k), true)
                          : 0;
    return {cardNo, returnNo};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"sqlite", "The SQLite file.", "file"},
                       {"pg", "libpq connection options of a PostgreSQL database.", "options"},
                       {"workstation", "The computer name to save as.", "name"},
                       {"count", "How many invoices to save.", "n"},
                       {"purchase", "Save purchase cards."},
                       {"open", "Only open the database as the program starts."}});
    parser.process(app);

    DatabaseTarget target;
    if (parser.isSet("pg")) {
        target.backend = Backend::Postgres;
        target.pgConnectOptions = parser.value("pg");
    } else {
        target.sqliteFile = parser.value("sqlite");
    }
    const QString workstation = parser.value("workstation");
    const int count = parser.value("count").toInt();

    if (parser.isSet("open")) {
        char go[16];
        if (!std::fgets(go, sizeof go, stdin))
            return 2;
        try {
            openOrCreate(target);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "FAILED to open the database: %s\n", e.what());
            return 2;
        }
        std::printf("opened\n");
        return 0;
    }

    std::unique_ptr<Database> db;
    try {
        db = Database::open(target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAILED to open the database: %s\n", e.what());
        return 2;
    }
    char go[16];
    if (parser.isSet("purchase")) {
        for (int k = 1; k <= count && std::fgets(go, sizeof go, stdin); ++k) {
            try {
                const auto [cardNo, returnNo] = savePurchaseStep(*db, workstation, k);
                std::printf("saved %d %d\n", cardNo, returnNo);
                std::fflush(stdout);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "FAILED card %d of %s: %s\n", k, qPrintable(workstation),
                             e.what());
                return 2;
            }
        }
        return 0;
    }
    for (int k = 1; k <= count && std::fgets(go, sizeof go, stdin); ++k) {
        try {
            const sales::SavedSaleInvoice saved =
                sales::saveSaleInvoice(*db, test::workload::invoice(workstation, k));
            std::printf("saved %d\n", saved.invNo);
            std::fflush(stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "FAILED invoice %d of %s: %s\n", k, qPrintable(workstation),
                         e.what());
            return 2;
        }
    }
    return 0;
}
