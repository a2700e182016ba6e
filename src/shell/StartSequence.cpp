#include "shell/StartSequence.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/LockWaitBox.h"
#include "data/StartupCheck.h"
#include "data/Workstation.h"
#include "shell/BusyDatabase.h"
#include "shell/Version.h"

#include <QTimer>

namespace vz {

namespace {

const QString kTimer = QStringLiteral("Timer1");
const QString kLoading = QStringLiteral("Label1");
const QString kDots = QStringLiteral("Label2");
const QString kSpinner = QStringLiteral("Label3");

QString headerText(Database& db, int nbr)
{
    // A missing row gives Empty and a Null value an empty label as well.
    return GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu0"),
                         QStringLiteral("nbr=?"), {Value(nbr)})
        .textOr(QString());
}

} // namespace

StartSequence::StartSequence(AppSession& session, StartHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

bool StartSequence::load()
{
    RunGlobals& g = m_session.globals;
    g.workstationKey = makeWorkstationKey(m_session.services.systemInfo.computerName());

    m_screen.setText(kLoading, QStringLiteral("Loading."));
    m_ticks = 0;

    // Nothing is written before the database has been checked; a busy one is waited for as long
    // as the user wants to.
    StartupOpening opening(m_session.services.paths, g.startLockWaitMs);
    for (;;) {
        const StartupProblem problem = opening.attempt();
        if (problem.fault == StartupFault::None)
            break;
        if (problem.fault != StartupFault::Busy) {
            fail(problem, opening.target());
            return false;
        }
        if (m_hooks.show)
            m_hooks.show(); // the question comes up over the start window
        if (!askToWaitForDatabase(m_session.services.prompt, opening.target())) {
            giveUp();
            return false;
        }
    }
    m_pagesLeftToSearch = opening.pagesLeftToSearch();
    m_session.appConnection = opening.takeConnection();
    try {
        m_session.reportConnection = m_session.appConnection->openSecond();
        // From here on the window's thread waits for no other workstation's lock in the server.
        waitOnWindows(*m_session.appConnection, m_session.services.prompt);
        waitOnWindows(*m_session.reportConnection, m_session.services.prompt);
    } catch (const DbError& e) {
        fail(problemOf(e, opening.target().backend), opening.target());
        return false;
    }
    // Before anything of the start writes (the main window's load counts the running copies):
    // from here on every write waits for the search's answer, and none reaches a damaged file.
    try {
        searchPagesInTheBackground();
    } catch (const DbError& e) {
        fail(problemOf(e, opening.target().backend), opening.target());
        return false;
    }

    Database& db = m_session.db();
    m_screen.setText(QStringLiteral("Label6"), headerText(db, InfoRow::BusinessName));
    m_screen.setText(QStringLiteral("Label8"), headerText(db, InfoRow::BusinessAddress));
    m_screen.setText(QStringLiteral("Label9"), headerText(db, InfoRow::BusinessPhone));
    m_screen.setText(QStringLiteral("Label5"), QStringLiteral("Distribution Setup"));
    m_screen.setText(QStringLiteral("Label4"), versionText());
    if (m_hooks.runTimer)
        m_hooks.runTimer(true);
    m_timerRunning = true;
    return true;
}

void StartSequence::timerTick(const QString& timer)
{
    if (timer == kTimer)
        tick();
}

void StartSequence::tick()
{
    static const char* const spinner[] = {"|", "/", "--", "\\"};

    m_screen.setText(kDots, m_screen.text(kDots) + QLatin1Char('.'));
    m_screen.setText(kSpinner, QLatin1String(spinner[m_ticks % 4]));

    if (m_ticks % 10 == 0 && m_ticks < 30) {
        m_screen.setText(kLoading, QStringLiteral("Loading "));
        m_screen.setText(kDots, QString());
        m_screen.setText(kSpinner, QString());
    }

    const int before = m_ticks;
    ++m_ticks;
    if (before == 29) {
        m_screen.setText(kLoading, QStringLiteral("Complete"));
        m_screen.setVisible(kSpinner, false);
    }
    if (m_ticks > 30) {
        m_screen.setText(kSpinner, QString());
        OpenMainWindow();
    }
}

void StartSequence::stopTimer()
{
    if (m_timerRunning && m_hooks.runTimer)
        m_hooks.runTimer(false);
    m_timerRunning = false;
}

void StartSequence::OpenMainWindow()
{
    if (m_handedOver)
        return;
    m_handedOver = true;
    stopTimer();
    try {
        m_hooks.openMain(m_session);
        checkStockInTheBackground();
    } catch (const StartAbandoned&) {
        giveUp();
        return;
    } catch (const DbError& e) {
        const DatabaseTarget& target = m_session.db().target();
        fail(problemOf(e, target.backend), target);
        return;
    } catch (const std::exception& e) {
        fail(QString(), QString::fromLocal8Bit(e.what()));
        return;
    }
    m_session.globals.closingDataOpen = false;
    if (m_hooks.close)
        m_hooks.close();
}

void StartSequence::fail(const StartupProblem& problem, const DatabaseTarget& target)
{
    fail(problem.code, describeProblem(problem, target));
}

void StartSequence::giveUp()
{
    stopTimer();
    if (m_hooks.close)
        m_hooks.close();
    m_session.services.exit.requestExit(0);
}

void StartSequence::fail(const QString& number, const QString& description)
{
    stopTimer();
    showDataValidation(m_session.services.prompt, number, description);
    if (m_hooks.close)
        m_hooks.close();
    m_session.services.exit.requestExit(1);
}

void StartSequence::searchPagesInTheBackground()
{
    if (!m_pagesLeftToSearch)
        return;
    Database& db = m_session.db();
    auto check = std::make_unique<PageCheck>(db.target());
    // Held from now on: the writes of the main window's load and the user's are all ahead. The
    // load's own writes are kept rather than waited for, and run before anything else reaches
    // the database.
    auto held = std::make_shared<HeldWrites>();
    Services& services = m_session.services;
    PageCheck* running = check.get();
    // A write of the window's thread that comes before the answer waits for it with the windows
    // alive.
    const Database::WindowWait windowWait = running->windowWait(services.prompt);
    db.passWritesThrough(check->gate(), windowWait);
    db.shareHeldWrites(held);
    if (m_session.reportConnection) {
        m_session.reportConnection->passWritesThrough(check->gate(), windowWait);
        m_session.reportConnection->shareHeldWrites(held);
    }
    if (m_session.beforePageSearch)
        running->setBeforeReading(m_session.beforePageSearch);
    QObject::connect(
        running, &PageCheck::finished, running, [&services, running, held, target = db.target()] {
            const StartupProblem& found = running->found();
            if (found.fault != StartupFault::Damaged) {
                held->release();
                return;
            }
            held->drop();
            showDataValidation(services.prompt, found.code, describeProblem(found, target));
            services.exit.requestExit(1);
        });
    running->start();
    m_session.pageCheck = std::move(check);
    m_session.heldWrites = std::move(held);
}

void StartSequence::checkStockInTheBackground()
{
    const PageCheck* pages = m_session.pageCheck.get();
    auto check =
        std::make_unique<StockCheck>(m_session.db().target(), pages ? pages->gate() : nullptr);
    // Begun once the events that the shown main window queued have been handled: the check
    // takes nothing from the start's own work.
    QTimer::singleShot(0, check.get(), &StockCheck::start);
    m_session.stockCheck = std::move(check);
}

} // namespace vz
