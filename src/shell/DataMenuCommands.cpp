#include "shell/DataMenuCommands.h"

#include "data/AppSession.h"
#include "data/DataCheck.h"
#include "data/DuplicateExpenses.h"
#include "data/IgnoringErrors.h"
#include "data/SchemaUpgrade.h"
#include "data/StockRecount.h"
#include "data/WorkerRun.h"

namespace vz {

// Each item's work grows with the data (whole tables are read and rewritten), so it runs beside
// the window's thread with a box of its own.

void runDataBaseUpdate(AppSession& session)
{
    UiPrompt& prompt = session.services.prompt;
    const int level = session.globals.schemaLevel;
    const QString computerName = session.services.systemInfo.computerName();
    try {
        runOnWorker(session, QStringLiteral("Data Base Update"),
                    QStringLiteral("The database is being brought up to date."),
                    [&](Database& db, WorkerProgress&) { DataUpdateGen(db, level, computerName); });
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromStdString(error.what()));
        return;
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Changes"), QStringLiteral("Completed"));
}

void runDatabaseCheck(AppSession& session)
{
    Services& services = session.services;
    const RunGlobals globals = session.globals;
    const QDate today = services.clock.today();
    KeptMessages messages;
    bool checked = false;
    try {
        runOnWorker(session, QStringLiteral("Data Check"),
                    QStringLiteral("The data are being checked."),
                    [&](Database& db, WorkerProgress& progress) {
                        checked = DataCheck(db, globals, today, messages, progress);
                        if (checked)
                            ignoringErrors(db, [&] { removeDuplicateExpenses(db); });
                    });
    } catch (const std::exception& error) {
        // The data check reports its own failures; one that reached here unreported (the work
        // could not start, or was kept out where a wait would tell of it) is told the same way.
        messages.showOn(services.prompt);
        reportDataCheckFailure(session.db(), services.prompt, error);
        return;
    }
    messages.showOn(services.prompt);
    // A check that did not run (its box said why) is neither complete nor a reason to restart:
    // the program goes on as it was.
    if (!checked)
        return;
    services.shell.raiseDatabaseLockLimit();
    services.prompt.message(PromptIcon::Information, QStringLiteral("Data Check"),
                            QStringLiteral("Data checking complete. The software will be "
                                           "restarted."));
    services.shell.restartSelf();
    services.exit.requestExit(0);
}

void runFixStockQuantity(AppSession& session)
{
    const QString title = QStringLiteral("Fix Stock Quantity");
    qint64 items = 0;
    qsizetype corrected = 0;
    try {
        runOnWorker(
            session, title, QStringLiteral("The stock of every item is being counted again."),
            [&](Database& db, WorkerProgress&) {
                const Value first = db.scalar(QStringLiteral("SELECT MIN(ItemCode) FROM stock"));
                const Value last = db.scalar(QStringLiteral("SELECT MAX(ItemCode) FROM stock"));
                if (!first.isNull())
                    corrected = itemsWithWrongStock(db, first.toText(), last.toText()).size();
                recountStockOrThrow(db, StockFilter::all());
                items = db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock")).toLong();
            });
    } catch (const std::exception& error) {
        session.services.prompt.message(
            PromptIcon::Critical, title,
            QStringLiteral("The stock quantities could not be counted again, and none was "
                           "changed: %1")
                .arg(QString::fromUtf8(error.what())));
        return;
    }
    session.services.prompt.message(
        PromptIcon::Information, title,
        QStringLiteral("The stock quantity of every item was counted again. Items: %1; "
                       "quantities corrected: %2.")
            .arg(items)
            .arg(corrected));
}

} // namespace vz
