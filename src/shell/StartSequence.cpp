#include "shell/frmStart.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/StartupCheck.h"
#include "data/Workstation.h"
#include "platform/Twips.h"
#include "shell/BusyDatabase.h"
#include "shell/Version.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace vz {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, int leftTwips, int topTwips, int widthTwips,
                  int heightTwips)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(twipsToPixels(leftTwips), twipsToPixels(topTwips), twipsToPixels(widthTwips),
                       twipsToPixels(heightTwips));
    return label;
}

QString headerText(Database& db, int nbr)
{
    // A missing row gives Empty and a Null value an empty label as well.
    return GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu0"),
                         QStringLiteral("nbr=?"), {Value(nbr)})
        .textOr(QString());
}

} // namespace

frmStart::frmStart(AppSession& session, MainWindowOpener openMain, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_session(session),
      m_openMain(std::move(openMain)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmStart"));
    setFixedSize(twipsToPixels(8580), twipsToPixels(5295));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "#frmStart { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #0b3d5c, "
        "stop:1 #2a7ab0); } QLabel { color: white; background: transparent; }"));

    m_label6 = makeLabel(this, "Label6", 240, 360, 8100, 720);
    m_label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = m_label6->font();
    big.setPointSize(22);
    big.setBold(true);
    big.setItalic(true);
    m_label6->setFont(big);
    m_label8 = makeLabel(this, "Label8", 240, 1140, 8100, 360);
    m_label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label9 = makeLabel(this, "Label9", 240, 1500, 8100, 360);
    m_label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label5 = makeLabel(this, "Label5", 480, 2400, 5000, 600);
    QFont title = m_label5->font();
    title.setPointSize(18);
    title.setBold(true);
    m_label5->setFont(title);
    m_label4 = makeLabel(this, "Label4", 6240, 2400, 1800, 480);
    m_label4->setAlignment(Qt::AlignCenter);
    m_label4->setStyleSheet(
        QStringLiteral("border: 1px solid white; border-radius: 10px; color: white;"));
    m_label1 = makeLabel(this, "Label1", 480, 4320, 1500, 360);
    m_label2 = makeLabel(this, "Label2", 1980, 4320, 0, 360);
    m_label3 = makeLabel(this, "Label3", 1980, 4320, 360, 360);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &frmStart::tick);
}

bool frmStart::load()
{
    RunGlobals& g = m_session.globals;
    g.workstationKey = makeWorkstationKey(m_session.services.systemInfo.computerName());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }

    m_label1->setText(QStringLiteral("Loading."));
    m_ticks = 0;

    // Nothing is written before the database has been checked; a busy one is waited for as long
    // as the user wants to.
    StartupOpening opening(m_session.services.paths, g.startLockWaitMs,
                           m_session.services.clock.today());
    for (;;) {
        const StartupProblem problem = opening.attempt();
        if (problem.fault == StartupFault::None)
            break;
        if (problem.fault != StartupFault::Busy) {
            fail(problem, opening.target());
            return false;
        }
        if (!isVisible())
            show(); // the question comes up over the start window
        if (!askToWaitForDatabase(m_session.services.prompt, opening.target())) {
            giveUp();
            return false;
        }
    }
    m_pagesLeftToSearch = opening.pagesLeftToSearch();
    m_session.appConnection = opening.takeConnection();
    try {
        m_session.reportConnection = m_session.appConnection->openSecond();
    } catch (const DbError& e) {
        fail(problemOf(e, opening.target().backend), opening.target());
        return false;
    }

    Database& db = m_session.db();
    m_label6->setText(headerText(db, InfoRow::BusinessName));
    m_label8->setText(headerText(db, InfoRow::BusinessAddress));
    m_label9->setText(headerText(db, InfoRow::BusinessPhone));
    m_label5->setText(QStringLiteral("Distribution Setup"));
    m_label4->setText(versionText());
    m_timer->start();
    return true;
}

void frmStart::tick()
{
    static const char* const spinner[] = {"|", "/", "--", "\\"};

    m_label2->setText(m_label2->text() + QLatin1Char('.'));
    m_label2->adjustSize();
    m_label3->move(m_label2->x() + m_label2->width(), m_label3->y());
    m_label3->setText(QLatin1String(spinner[m_ticks % 4]));

    if (m_ticks % 10 == 0 && m_ticks < 30) {
        m_label1->setText(QStringLiteral("Loading "));
        m_label2->clear();
        m_label3->clear();
    }

    const int before = m_ticks;
    ++m_ticks;
    if (before == 29) {
        m_label1->setText(QStringLiteral("Complete"));
        m_label3->hide();
    }
    if (m_ticks > 30) {
        m_label3->clear();
        OpenMainWindow();
    }
}

void frmStart::OpenMainWindow()
{
    if (m_handedOver)
        return;
    m_handedOver = true;
    m_timer->stop();
    try {
        m_openMain(m_session);
        searchPagesInTheBackground();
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
    close();
}

void frmStart::fail(const StartupProblem& problem, const DatabaseTarget& target)
{
    fail(problem.code, describeProblem(problem, target));
}

void frmStart::giveUp()
{
    m_timer->stop();
    close();
    m_session.services.exit.requestExit(0);
}

void frmStart::fail(const QString& number, const QString& description)
{
    m_timer->stop();
    showDataValidation(m_session.services.prompt, number, description);
    close();
    m_session.services.exit.requestExit(1);
}

void frmStart::searchPagesInTheBackground()
{
    if (!m_pagesLeftToSearch)
        return;
    Database& db = m_session.db();
    auto check = std::make_unique<PageCheck>(db.target());
    // Held from now on: the writes of the main window's load are behind, the user's are ahead.
    db.passWritesThrough(check->gate());
    if (m_session.reportConnection)
        m_session.reportConnection->passWritesThrough(check->gate());
    Services& services = m_session.services;
    PageCheck* running = check.get();
    connect(running, &PageCheck::finished, running, [&services, running, target = db.target()] {
        const StartupProblem& found = running->found();
        if (found.fault != StartupFault::Damaged)
            return;
        showDataValidation(services.prompt, found.code, describeProblem(found, target));
        services.exit.requestExit(1);
    });
    running->start();
    m_session.pageCheck = std::move(check);
}

} // namespace vz
