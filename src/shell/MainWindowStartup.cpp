// The start-up sequence of the main window.

#include "data/AppSession.h"
#include "data/CashBook.h"
#include "data/DayKey.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/LedgerRepairBeside.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/UsableSettings.h"
#include "data/WorkstationFiles.h"
#include "forms/WindowRegistry.h"
#include "platform/SystemShell.h"
#include "printing/RemoteQueue.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/SchemaUpgradeRun.h"
#include "shell/StartSteps.h"
#include "shell/frmMD.h"

#include <QFile>

namespace vz {

namespace {

// The folder for the principal-company files and its three empty files.
void createCompanyFileFolder(const AppPaths& paths)
{
    const QString folder = paths.path(AppPaths::Path::DsrFolder);
    if (!AppPaths::ensureFolder(folder))
        return;
    for (const char* name : {"DSRStock.txt", "DSRCust.txt", "DSRProducts.txt"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
    }
}

} // namespace

void frmMD::load()
{
    AppSession& s = m_session;
    Database& db = s.db();
    RunGlobals& g = s.globals;
    const AppPaths& paths = s.services.paths;
    InfoStore info(db);
    // A step's own failures are passed over, but not a busy database: a step that another
    // workstation's lock kept from running is run again once the user has waited, or the start
    // is given up (StartAbandoned). The main window never opens with a step skipped for a lock.
    // While the file is searched for damaged pages, the steps that only write are kept until the
    // search answers, and run before anything else reaches the database; the steps between read
    // nothing that they write.
    const HeldWrites::Collecting collecting(s.heldWrites.get());
    // The print queue's check waits for the end of the load: the upgrade's and the other steps'
    // waits let timers run, and nothing may be printed from a database still being brought up to
    // date.
    m_timer1->stop();
    const LockFailuresRaised lockFailures(db, g.startLockWaitMs);
    const auto step = [&s](const std::function<void()>& work) {
        runStartStep(s, work);
    };
    const auto write = [&s](std::function<void()> work) {
        runStartStep(s, [&s, &work] { runStartWrite(s, work); });
    };

    step([&] { g.schemaLevel = readSchemaLevel(db); });
    // An older file is brought up to the latest level before anything reads it; at the latest
    // level only the upkeep of customers and unposted invoices is left (DataUpdateGen's), whose
    // search for unposted invoices reads the history beside the window.
    if (g.schemaLevel >= kLatestSchemaLevel) {
        write([&s] {
            defaultMobileNumbers(s.db());
            FixMissingInvBeside(s);
        });
    } else {
        // The steps of a new version can take a minute on a large file: the windows stay alive.
        step([&s, level = g.schemaLevel] { upgradeWithTheWindowsAlive(s, level); });
    }
    // The per-workstation folder is STATE; there is no system folder to remember.
    g.systemFolderPath.clear();
    AppPaths::ensureFolder(paths.path(AppPaths::Path::StateFolder));
    createCompanyFileFolder(paths);
    s.services.shell.setNumLock(true);
    lockMenus();
    write([&s] {
        InfoStore info(s.db());
        if (info.read(InfoRow::ProfitDayKey).textOr(QString()) != dayKey(s.services.clock.today()))
            info.write(InfoRow::DayProfit, Value("0"));
    });
    write([&s] { RemoveEmptyCashRows(s.db()); });
    step([&] {
        g.businessName = info.read(InfoRow::BusinessName).textOr(QString());
        g.ownerName = info.read(InfoRow::OwnerName).textOr(QString());
        g.businessAddress = info.read(InfoRow::BusinessAddress).textOr(QString());
        g.businessPhone = info.read(InfoRow::BusinessPhone).textOr(QString());
    });
    step([&] { moveOldSettingsColumn(db); });
    write([&s] {
        printing::RemoteQueue::reclaimLeftByEarlierCopy(s.db(), s.globals.workstationKey);
    });
    g.closingDataOpen = false;
    WorkstationFiles::createMissing(paths);
    if (const auto password =
            WorkstationFiles::readLine(paths.path(AppPaths::Path::LoginPasswordFile)))
        g.appPassword = *password;
    {
        const auto location =
            WorkstationFiles::readLine(paths.path(AppPaths::Path::PrintLocationFile));
        const Value number(location.value_or(QString()));
        const bool remote = location && number.readsAsNumber() && number.toDouble() != 0.0;
        m_options->setTicked(remote ? QStringLiteral("mnuRemotePrt")
                                    : QStringLiteral("mnuLocalPrt"));
    }
    step([&] {
        const Value port = info.read(InfoRow::DayProfit, InfoColumn::Vallu2);
        if (!port.isNull()) {
            g.dotMatrixPort = int(port.toLong());
            return;
        }
        runStartWrite(s, [&s] {
            InfoStore info(s.db());
            if (info.read(InfoRow::DayProfit, InfoColumn::Vallu2).isNull())
                info.write(InfoRow::DayProfit, InfoColumn::Vallu2, Value("1"));
        });
        g.dotMatrixPort = 1;
    });
    step([&] {
        const bool noPassword = !loginPasswordAsked(info.read(InfoRow::LoginPasswordOn));
        LoginScreenState state;
        if (noPassword) {
            state.loginFrame = false;
            state.menuBoxesEnabled = true;
            state.welcome = true;
            m_commands->showLoginScreen(state, ShowMode::Maximised);
            if (m_windows->activeClass() != QLatin1String("frmSplash"))
                Tru();
        } else {
            state.loginFrame = true;
            state.menuBoxesEnabled = false;
            m_commands->showLoginScreen(state, ShowMode::Maximised);
        }
    });
    step([&] { m_options->LoadOptionS(); });
    syncOptions();
    m_timer1->start();
}

} // namespace vz
