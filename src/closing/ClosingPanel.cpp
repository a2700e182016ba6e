/*
 * Runs the period closing: open() fills the window with the open period's figures, the closed
 * periods and the days since the last closing, and the later steps work from what the screen then
 * holds. checkPassword() turns the administrator password and the day count into the enabled state
 * of the close button, which closeData() tests before it starts. Long work goes to a worker
 * connection, while messages and screen changes stay outside the worker functions.
 * connectClosing() and connectCurrent() move the session to an archive and back, and report it
 * through the hooks.
 */
#include "closing/ClosingPanel.h"

#include "closing/ClosedDataSwitch.h"
#include "closing/PeriodClosing.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/Passwords.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "report/Formatter.h"

#include <QSqlQuery>

namespace vz::closing {

namespace {

using namespace ClosControls;

// Days must pass since the last closing before the next one.
constexpr int kClosingMinimumDays = 10;

const QString kClosTitle = QStringLiteral("Closing");
const QString kClosSorry = QStringLiteral("Sorry!");
const QString kClosCanNotConnect = QStringLiteral("Can not connect");

// The number must stay in front: connectClosing() reads it back from the first five characters,
// which leaves room for five digits. Period 12 starts with "12.  " and is read as 12.
QString periodItem(qint64 period, const QDate& end)
{
    return QString::number(period) + QStringLiteral(".      ") +
           Formatter::formatDate(end, QStringLiteral("dd - mmm - yyyy"));
}

// Runs a read whose failure may be passed over. Whatever the callback assigned before it threw is
// kept, so callers set a default first and assign the result as the last step.
template <typename Read> void ignoringClosFailures(Read read)
{
    try {
        read();
    } catch (const std::exception&) {
    }
}

} // namespace

ClosingPanel::ClosingPanel(AppSession& session, ClosHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

Database& ClosingPanel::db()
{
    return m_session.db();
}

UiPrompt& ClosingPanel::prompt()
{
    return m_session.services.prompt;
}

// What the window shows of the open period, read beside it; a figure that cannot be read shows
// as none.
struct OpenPeriodCounts {
    std::optional<PeriodFigures> figures; // none: the window keeps what it showed
    QString items = QStringLiteral("0");
    QString customers = QStringLiteral("0");
    QString invoices = QStringLiteral("0");
    QString liabilities = QStringLiteral("0.00");
};

namespace {

// Runs inside a worker function, on the connection it is given, and does not touch the screen.
// Each figure has its own guard, so one unreadable table leaves that figure at its default and the
// others are still read.
OpenPeriodCounts readOpenPeriodCounts(Database& db)
{
    OpenPeriodCounts counts;
    ignoringClosFailures([&] { counts.figures = openPeriodFigures(db); });
    const auto count = [&](const QString& sql) {
        QString text = QStringLiteral("0");
        ignoringClosFailures([&] { text = QString::number(db.scalar(sql).toLong()); });
        return text;
    };
    counts.items = count(QStringLiteral("SELECT COUNT(ItemCode) FROM stock"));
    counts.customers = count(QStringLiteral("SELECT COUNT(AccNo) FROM customer"));
    ignoringClosFailures([&] {
        counts.liabilities =
            SumColumnText(db, QStringLiteral("SELECT AMT FROM Topay WHERE AMT > 0"));
    });
    counts.invoices = count(QStringLiteral("SELECT COUNT(InvNo) FROM InvPar WHERE InvNo > 0"));
    return counts;
}

} // namespace

void ClosingPanel::open()
{
    // Zeroing the stock is offered while the next invoice number is below 2: a next number of 1
    // enables the button, 2 disables it. When the number cannot be read, the button keeps its
    // present state.
    ignoringClosFailures([&] {
        m_screen.setEnabled(
            SetZero, NextNumber(db(), QStringLiteral("InvPar"), QStringLiteral("InvNo")) < 2);
    });
    // The button starts disabled each time the window opens; checkPassword() is what enables it.
    m_screen.setEnabled(CloseData, false);
    // The period's invoices are added up beside the window.
    OpenPeriodCounts counts;
    // When the run fails, counts keeps its defaults: the labels show zeros, and sale and profit
    // keep the values already in the members.
    ignoringClosFailures([&] {
        runOnWorker(m_session, kClosTitle, QStringLiteral("The open period is being added up."),
                    [&](Database& own, WorkerProgress&) { counts = readOpenPeriodCounts(own); });
    });
    showFigures(counts);
    fillPeriods();
    m_screen.setText(Banner, Formatter::formatDate(m_session.services.clock.today(),
                                                   QStringLiteral("mmmm  dd,  yyyy ")));
    // A closed period's data is not closed again.
    m_screen.setEnabled(Password, !m_session.globals.closingDataOpen);
}

void ClosingPanel::showFigures(const OpenPeriodCounts& counts)
{
    // The figures go through the "0" format and back, so the members hold the same whole numbers
    // the labels show. closeData() later takes the amounts from those labels.
    if (counts.figures) {
        m_sale = Val(Formatter::formatNumber(counts.figures->sale, QStringLiteral("0")));
        m_profit = Val(Formatter::formatNumber(counts.figures->profit, QStringLiteral("0")));
    }
    m_screen.setText(SaleCaption, QStringLiteral("Total Sale : "));
    m_screen.setText(Sale, Formatter::formatNumber(m_sale, QStringLiteral("0")));
    m_screen.setText(ProfitCaption, QStringLiteral("Total Profit : "));
    m_screen.setText(Profit, Formatter::formatNumber(m_profit, QStringLiteral("0")));
    m_screen.setText(Items, QStringLiteral("Total Items : ") + counts.items);
    m_screen.setText(Customers, QStringLiteral("Total Customers : ") + counts.customers);
    m_screen.setText(Liabilities, QStringLiteral("Liabilities : ") + counts.liabilities);
    m_screen.setText(Invoices, QStringLiteral("Total Invoices : ") + counts.invoices);
}

void ClosingPanel::fillPeriods()
{
    const QDate today = m_session.services.clock.today();
    QStringList items;
    qint64 rows = 0;
    // The items are gathered in a local list and handed over at the end, so a failure halfway
    // leaves the list empty instead of partly filled. With periods 1, 2 and 3 in the table, rows
    // is 3 and the list shows 1 and 2.
    ignoringClosFailures([&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT SNO, DatEnd FROM closing ORDER BY SNO"));
        QStringList all;
        while (q.next()) {
            ++rows;
            const Value end = db().read(q, 1);
            all << periodItem(db().read(q, 0).toLong(), end.isDate() ? end.toDate() : QDate());
        }
        if (!all.isEmpty())
            all.removeLast(); // the open period
        items = all;
    });
    std::optional<QDate> since;
    // A single row is the open period alone, with no closing behind it, so the days are counted
    // from the first sale. From two rows on they are counted from the last closing. A closing
    // twelve days ago shows 12; when no date is found the label shows 0, which also blocks a
    // closing.
    ignoringClosFailures([&] { since = rows < 2 ? firstSaleDate(db()) : lastClosingDate(db()); });
    m_screen.setText(Days, since ? QString::number(since->daysTo(today)) : QStringLiteral("0"));
    m_screen.setEntries(Periods, items);
    // value(0) gives an empty string for an empty list, so no test is needed here.
    m_screen.setText(Periods, items.value(0));
    // Two rows mean at least one closed period besides the open one.
    m_screen.setEnabled(ConnectClosing, rows >= 2);
}

UiPrompt* ClosingPanel::refusalPrompt()
{
    return &m_session.services.prompt;
}

int ClosingPanel::keyPress(const QString& control, int ascii)
{
    // Enter starts the check and is answered with 0 in place of the key; other keys are handed
    // back unchanged.
    if (control == QLatin1String(Password) && ascii == '\r') {
        checkPassword();
        return 0;
    }
    return ascii;
}

void ClosingPanel::focusArrived(const QString& control)
{
    // With the old text selected, the next key typed replaces it.
    if (control == QLatin1String(Password))
        m_screen.selectAll(Password);
}

void ClosingPanel::checkPassword()
{
    if (!checkAdminPassword(m_session, m_screen.text(Password))) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Sorry !"),
                         QStringLiteral("PassWord Invalid. Can not Log in"));
        m_screen.selectAll(Password);
        m_screen.placeFocus(Password);
    } else {
        m_screen.setEnabled(CloseData, true);
        m_screen.placeFocus(CloseData);
    }
    // The day rule comes after the password result and overrides it. With 9 days the button
    // enabled just above is disabled again, with 10 it stays enabled. The number is read from the
    // Days label, so fillPeriods() must have run before.
    if (Val(m_screen.text(Days)) < kClosingMinimumDays) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Days less than 10"),
                         QStringLiteral("Closing is not allowed before 10 days"));
        m_screen.setEnabled(CloseData, false);
    }
}

void ClosingPanel::clicked(const QString& control)
{
    if (control == QLatin1String(CloseData))
        closeData();
    else if (control == QLatin1String(SetZero))
        setQuantityToZero();
    else if (control == QLatin1String(ConnectClosing))
        connectClosing();
    else if (control == QLatin1String(ConnectCurrent))
        connectCurrent();
    else if (control == QLatin1String(Exit) && m_hooks.close)
        m_hooks.close();
}

void ClosingPanel::closeData()
{
    // The enabled state carries the result of the password and day checks, so it is tested here
    // too and not left to the button alone.
    if (!m_screen.control(CloseData).enabled)
        return;
    // No is the preset answer, and anything but Yes leaves before the worker is started.
    if (prompt().ask(PromptIcon::Question, QStringLiteral("Are you sure?"),
                     QStringLiteral("Do you want to close the Data?"),
                     PromptAnswer::No) != PromptAnswer::Yes)
        return;
    const QDate today = m_session.services.clock.today();
    ClosingRequest request;
    request.today = today;
    // Sale and profit are taken from the labels, so the closing works with the amounts the user
    // saw. The check box reads as "1" when ticked.
    request.sale = Val(m_screen.text(Sale));
    request.profit = Val(m_screen.text(Profit));
    request.zeroStock = m_screen.text(ZeroStock) == QLatin1String("1");
    std::optional<ClosedPeriod> closed;
    OpenPeriodCounts counts;
    try {
        // The whole file is archived and the period's documents deleted: a box of its own. The
        // new open period's figures are read in the same run.
        const AppPaths& paths = m_session.services.paths;
        // The worker function fills closed and counts through references to these locals, which
        // are read after the run has returned. An empty closed means there was too little data;
        // the new figures are then not read.
        runOnWorker(m_session, kClosTitle, QStringLiteral("The data are being closed."),
                    [&](Database& db, WorkerProgress&) {
                        closed = closePeriod(db, paths, request, m_hooks.afterClosingStep);
                        if (closed)
                            counts = readOpenPeriodCounts(db);
                    });
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                         QString::fromUtf8(error.what()));
        return;
    }
    // Too little data is not an exception: it has its own message, and the window's figures stay
    // as they were.
    if (!closed) {
        prompt().message(PromptIcon::Critical, QStringLiteral("No Enough Data"),
                         QStringLiteral("You do not have enough data to close"));
        return;
    }
    // The window shows the new open period: no day since the closing, its empty totals, and
    // the period just closed in the list, which can be looked at at once.
    const QString chosen = m_screen.text(Periods);
    showFigures(counts);
    fillPeriods();
    if (!chosen.isEmpty())
        m_screen.setText(Periods, chosen);
    // Another closing needs the password again, and the day rule now refuses it because the count
    // has started anew.
    m_screen.setEnabled(CloseData, false);
    m_screen.setEnabled(SetZero, true);
    prompt().message(PromptIcon::Information, QStringLiteral("Closing Complete"),
                     QStringLiteral("Closing Completed Successfully"));
}

void ClosingPanel::setQuantityToZero()
{
    const std::optional<QString> typed = prompt().input(
        QStringLiteral("PassWord"), QStringLiteral("Enter Administrator PassWord  , Please"),
        QStringLiteral("****"), PromptEcho::Password);
    // Cancel and an empty answer both end here without a message.
    if (!typed || typed->isEmpty())
        return;
    if (!checkAdminPassword(m_session, *typed)) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Invalid"),
                         QStringLiteral("Password Invalid. Can not make empty"));
        return;
    }
    // Ten questions, counted down from 10 to 1, stand before the change. One answer other than Yes
    // leaves with nothing written.
    for (int n = 10; n >= 1; --n) {
        if (prompt().ask(PromptIcon::Question, QStringLiteral("Delete Invoice Record"),
                         QStringLiteral("NO : ") + QString::number(n) +
                             QStringLiteral("\nAre you sure to DELEDTE all the STOCK?"),
                         PromptAnswer::No) != PromptAnswer::Yes)
            return;
    }
    try {
        // Every item's row is written: beside the window.
        runOnWorker(m_session, kClosTitle, QStringLiteral("The stock is being set to zero."),
                    [](Database& own, WorkerProgress&) { zeroAllStock(own); });
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                         QString::fromUtf8(error.what()));
        return;
    }
    prompt().message(PromptIcon::None, QString(), QStringLiteral("Completed ....."));
}

void ClosingPanel::connectClosing()
{
    // The period number leads the item.
    const double period = Val(m_screen.text(Periods).left(5));
    QString address;
    qint64 rows = 0;
    ignoringClosFailures([&] {
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT Address FROM closing WHERE SNO = ?"), {Value(period)});
        // Counting the rows lets the test below insist on exactly one. No row, several rows, or a
        // read that failed before any row all end in the same refusal.
        while (q.next()) {
            ++rows;
            address = db().read(q, 0).textOr(QString());
        }
    });
    if (rows != 1) {
        prompt().message(PromptIcon::Critical, kClosSorry, kClosCanNotConnect);
        return;
    }
    std::optional<DatabaseTarget> target;
    // A failed lookup and an address that names no archive both leave target empty and get the
    // same message.
    ignoringClosFailures([&] { target = archiveTarget(db(), m_session.services.paths, address); });
    if (!target) {
        prompt().message(PromptIcon::Critical, kClosSorry,
                         QStringLiteral("Old Record does not exists. Can not connect."));
        return;
    }
    try {
        // On an exception the session still uses its previous connections, so the flag, the
        // buttons and the hooks are touched after success alone.
        switchConnections(m_session, *target);
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, kClosSorry,
                         kClosCanNotConnect + QLatin1Char('\n') + QString::fromUtf8(error.what()));
        return;
    }
    m_screen.setEnabled(ConnectClosing, false);
    // Set before the hook runs, so that code reached through dataSwitched finds the flag in step
    // with the connections.
    m_session.globals.closingDataOpen = true;
    if (m_hooks.dataSwitched)
        m_hooks.dataSwitched(true);
    prompt().message(PromptIcon::Information, QStringLiteral("Connection"),
                     QStringLiteral("Connected "));
    // The window is closed before the login screen is shown. The panel must outlive close(),
    // because m_hooks is read again right after it.
    if (m_hooks.close)
        m_hooks.close();
    if (m_hooks.showLogin)
        m_hooks.showLogin();
}

void ClosingPanel::connectCurrent()
{
    // The target is derived from the connection in use: for an archive this is the live database
    // it remembers. A failed switch leaves the flag and the buttons alone.
    try {
        switchConnections(m_session, currentDataTarget(db().target()));
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, kClosSorry,
                         kClosCanNotConnect + QLatin1Char('\n') + QString::fromUtf8(error.what()));
        return;
    }
    // Mirrors connectClosing(), except that the window stays open and no login is asked for.
    m_session.globals.closingDataOpen = false;
    m_screen.setEnabled(ConnectCurrent, false);
    m_screen.setEnabled(ConnectClosing, true);
    if (m_hooks.dataSwitched)
        m_hooks.dataSwitched(false);
    prompt().message(PromptIcon::Information, QStringLiteral("Fresh Data"),
                     QStringLiteral("Connected"));
}

} // namespace vz::closing
