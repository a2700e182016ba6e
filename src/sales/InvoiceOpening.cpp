#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/ColourSettings.h"
#include "data/DataCheck.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/OptionTicks.h"
#include "data/OthersWritingWait.h"
#include "data/ProgressDisplay.h"
#include "data/StartupCheck.h"
#include "data/TextNumber.h"
#include "data/WindowsServedDuringStatements.h"
#include "report/Formatter.h"
#include "sales/FirstStartOfDay.h"

#include <QDir>

#include <optional>

namespace vz::sales {

namespace {

const QString kOpeningErrorTitle = QStringLiteral("Error Informartion");

// Panels of `SBG1` that show costs and profits; they are shown and hidden together.
constexpr int kProfitPanels[] = {3, 4, 9, 10, 11, 12, 13, 14};

// Cells of a visible row that carry the grid colours.
constexpr Cell kColouredCells[] = {Cell::Code, Cell::Name, Cell::Qty,  Cell::Bonus, Cell::Price,
                                   Cell::Net,  Cell::Disc, Cell::STax, Cell::Plus};

QString dateCaption(const QDate& date)
{
    return Formatter::formatDate(date, QStringLiteral("dd - mm - yyyy"));
}

} // namespace

void InvoiceEntry::open()
{
    try {
        openingSteps();
    } catch (const DbError& error) {
        if (isMissingTable(error) && !m_reopened && m_hooks.reopen) {
            m_reopened = true;
            m_hooks.reopen(); // may start the opening over on this object: touch nothing after
            return;
        }
        // A write refused because the search of the file's pages found it damaged: the start's
        // "Data Validation" box says so, and the program ends.
        if (m_session.db().writesRefusedForDamage())
            return;
        // Another workstation held what the opening needed for longer than a statement waits:
        // the clerk is told so in words, not in the database's.
        if (isBusy(error, m_session.db().backend())) {
            m_session.services.prompt.message(
                PromptIcon::Warning, QStringLiteral("Database Busy"),
                explainProblem(StartupProblem{StartupFault::Busy, {}, {}},
                               m_session.db().target()) +
                    QStringLiteral("\n\nThe sales window could not be made ready: close it and "
                                   "open it again once the other workstation is done."));
            return;
        }
        m_session.services.prompt.message(PromptIcon::Critical, kOpeningErrorTitle,
                                          error.message());
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, kOpeningErrorTitle,
                                          QString::fromUtf8(error.what()));
    }
}

void InvoiceEntry::openingSteps()
{
    Database& db = m_session.db();
    const QDate today = m_session.services.clock.today();
    // A new day's first window that waits for the start's search of the file's pages makes the
    // day's backup copy meanwhile; it is finished at its place in the day's first steps.
    std::unique_ptr<DatabaseCopyAhead> backupAhead =
        copyDailyBackupWhileSearching(db, m_session.services.paths, today);
    // Another workstation's save keeps the opening's writes waiting with the windows alive; what
    // it keeps out for longer than a statement would wait is left for the next opening.
    OthersWritingWait othersWriting(db, m_session.services.prompt);
    // On a server each statement is a round trip, and a run of them (a write's transaction, the
    // tries of one kept out by a lock) held the windows for longer than a frame on a busy
    // machine: they are served between the opening's statements.
    std::optional<WindowsServedDuringStatements> served;
    if (db.backend() == Backend::Postgres)
        served.emplace(db);

    othersWriting.run(
        [&db] { db.exec(QStringLiteral("DELETE FROM CashinHand WHERE Inc = 0 AND Out = 0")); });

    const QString counterSale =
        SumColumnText(db,
                      QStringLiteral("SELECT i.Net FROM Invoice i, InvPar p WHERE p.InvNo = "
                                     "i.InvNo AND p.dat = ? AND p.AccNo < 4"),
                      {Value(today)});
    m_screen.setText(sbm1(2), QStringLiteral("C.Sale : ") +
                                  Formatter::formatNumber(Val(counterSale), QStringLiteral("0")));

    m_state = InvoiceState{};
    m_state.InvDate = today;
    m_state.PostingDate = today;
    m_lines.clear();
    // The date picker holds today and stays hidden until the user asks for it.
    m_screen.setText(QStringLiteral("DTP"), today.toString(Qt::ISODate));
    m_screen.setVisible(QStringLiteral("DTP"), false);

    if (!m_countedAsOpen) {
        ++m_session.globals.invoiceWindowCount;
        m_countedAsOpen = true;
    }
    const int windowCount = m_session.globals.invoiceWindowCount;
    m_screen.setText(QStringLiteral("Lb2(0)"), QStringLiteral("New Customer (") +
                                                   QString::number(windowCount) +
                                                   QStringLiteral(" of 5)"));

    const QString status = QStringLiteral("Label40");
    m_screen.setText(status, QStringLiteral("Status"));
    m_screen.setColours(status, m_screen.control(status).back, VbColour::Grey);
    m_screen.setText(QStringLiteral("Label14"), dateCaption(today));
    clockTick();
    m_screen.setText(sbg1(12), QStringLiteral("0"));
    m_screen.setText(sbg1(10), QStringLiteral("0"));

    fillSalesmen();
    readOpeningSettings(othersWriting);
    applyColours();
    firstStartOfDay(today, std::move(backupAhead), othersWriting);
    othersWriting.run([&db, &today] { resetDayProfitWhenStale(db, today); });

    // Today's profit: each line's profit with the sign of its invoice number.
    const QString dayProfit = SumColumnText(
        db,
        QStringLiteral("SELECT SUM(CASE WHEN p.InvNo < 0 THEN -i.profit ELSE i.profit END) "
                       "FROM InvPar p INNER JOIN Invoice i ON p.InvNo = i.InvNo WHERE p.dat = ?"),
        {Value(today)});
    m_screen.setText(sbg1(14), Formatter::formatNumber(Val(dayProfit), QStringLiteral("0")));

    m_state.CurInvNo = NextNumber(db, QStringLiteral("Invpar"), QStringLiteral("Invno"));
    m_state.BrowseInvNo = m_state.CurInvNo;
    m_state.BrowseLimit = m_state.CurInvNo;
    m_screen.setText(QStringLiteral("Label16"),
                     QStringLiteral("Inv # :") + QString::number(m_state.CurInvNo));

    layOutRows();

    if (m_hooks.backupNotice)
        m_hooks.backupNotice(false);
    m_screen.setVisible(QStringLiteral("SBExp"), m_ticks.isTicked(QStringLiteral("mnuExp")));
}

void InvoiceEntry::fillSalesmen()
{
    Database& db = m_session.db();
    QSqlQuery q = db.exec(QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY Name"));
    QStringList items;
    while (q.next()) {
        items << db.read(q, 0).textOr(QString()) + QStringLiteral("      ") +
                     db.read(q, 1).textOr(QString());
    }
    salesmanItems = items;
    m_screen.setText(QStringLiteral("Combo1"), items.isEmpty() ? QString() : items.first());
}

void InvoiceEntry::readOpeningSettings(OthersWritingWait& othersWriting)
{
    InfoStore info(m_session.db());
    const QList<Value> rows =
        info.readRows({InfoRow::DayProfit, InfoRow::ShowDailyProfit, InfoRow::InvoiceBackColor,
                       InfoRow::InvoiceGridBackColor, InfoRow::InvoiceGridTextColor,
                       InfoRow::InvoiceGridLineColor});

    if (rows.at(0).isText() && rows.at(0).toText().isEmpty())
        othersWriting.run([&info] { info.write(InfoRow::DayProfit, Value(QStringLiteral("0"))); });

    if (parseNumber(rows.at(1).textOr(QString())) == 1.0) {
        m_ticks.setTicked(QStringLiteral("showprof"));
        for (int panel = 9; panel <= 14; ++panel)
            m_screen.setVisible(sbg1(panel), true);
        m_profitPanelsShown = true;
        // "Show" is only ticked through the section gate.
        m_profitGatePassed = true;
    } else {
        m_ticks.setTicked(QStringLiteral("Hideprof"));
        hideProfitPanels();
    }

    m_session.colours.set(InfoRow::InvoiceBackColor, colourOr(rows.at(2), 32768));
    m_session.colours.set(InfoRow::InvoiceGridBackColor, colourOr(rows.at(3), 12640511));
    m_session.colours.set(InfoRow::InvoiceGridTextColor, colourOr(rows.at(4), 0));
    m_session.colours.set(InfoRow::InvoiceGridLineColor, colourOr(rows.at(5), 16777215));
}

void InvoiceEntry::firstStartOfDay(const QDate& today,
                                   std::unique_ptr<DatabaseCopyAhead> backupAhead,
                                   OthersWritingWait& othersWriting)
{
    Database& db = m_session.db();
    Services& services = m_session.services;
    bool claimed = false;
    if (!othersWriting.run([&] { claimed = claimFirstStartOfDay(db, services.paths, today); })) {
        dayStepsLeftForLater();
        return;
    }
    if (!claimed)
        return;

    // The day's steps run once: a failure says why in its own box, as it always has, and the day
    // goes on without them. Only steps kept out by another workstation are left for later.
    try {
        if (m_ticks.isTicked(QStringLiteral("mnuCHDT"))) {
            NoProgress noProgress;
            const bool checked = othersWriting.runWhenFree([&] {
                // The check reads the month's invoices on the program's own connection, whose
                // commits the day's backup follows: the windows are served while it reads.
                const WindowsServedDuringStatements served(db);
                DataCheck(db, m_session.globals, today, services.prompt,
                          m_hooks.progress ? *m_hooks.progress : noProgress);
            });
            if (!checked) {
                dayStepsLeftForLater();
                return;
            }
        }

        // A database on a server is kept by the server's own backup: there is nothing to copy.
        if (db.backend() == Backend::Sqlite)
            makeTheDaysBackup(today, std::move(backupAhead));

        if (!othersWriting.run([&db, &today] { addMonthRowWhenNewMonth(db, today); })) {
            dayStepsLeftForLater();
            return;
        }
    } catch (const DbError& error) {
        // Kept out by another workstation to the end of a statement's wait: the steps are left
        // for the next opening, as those the wait gave up are.
        if (isBusy(error, db.backend())) {
            dayStepsLeftForLater();
            return;
        }
        firstStartOfDayDone(db, services.paths);
        throw;
    } catch (const std::exception&) {
        firstStartOfDayDone(db, services.paths);
        throw;
    }
    firstStartOfDayDone(db, services.paths);
}

void InvoiceEntry::makeTheDaysBackup(const QDate& today,
                                     std::unique_ptr<DatabaseCopyAhead> backupAhead)
{
    Database& db = m_session.db();
    Services& services = m_session.services;
    if (m_hooks.backupNotice)
        m_hooks.backupNotice(true);
    const QString folder = dailyBackupFolder(services.paths, today);
    services.prompt.message(
        PromptIcon::Information, QStringLiteral("Copying data Base"),
        QStringLiteral("The system is ready to backup your Database to ") +
            QDir::toNativeSeparators(folder) +
            QStringLiteral("\nThis may take 2 or 3 minutes depending on the size of the data "
                           "Base.\nClick OK and wait for a while please !"));
    // The copy runs in parts: between them the bar moves and the windows are repainted.
    ProgressDisplay* bar = m_hooks.progress;
    const auto hideBar = [bar] {
        if (bar) {
            bar->setValue(0);
            bar->setVisible(false);
        }
    };
    try {
        makeDailyBackup(db, services.paths, today, copyProgressShownOn(bar),
                        std::move(backupAhead));
    } catch (...) {
        hideBar();
        throw;
    }
    hideBar();
}

void InvoiceEntry::dayStepsLeftForLater()
{
    const Database& db = m_session.db();
    const StartupProblem busy{StartupFault::Busy, {}, {}};
    m_session.services.prompt.message(
        PromptIcon::Warning, QStringLiteral("Database Busy"),
        explainProblem(busy, db.target()) + QStringLiteral("\n\nThe day's first steps") +
            (db.backend() == Backend::Sqlite ? QStringLiteral(", its backup copy among them,")
                                             : QString()) +
            QStringLiteral(" are left for the next opening of the sales window."));
}

bool InvoiceEntry::entryCellInTabOrder(Cell cell) const
{
    switch (cell) {
    case Cell::Batch:
        // The batch of the batch style is picked, not typed: Left and Esc reach it.
        return !m_ticks.isTicked(QStringLiteral("mnuExp"));
    case Cell::Bonus:
        return bonusEntryOn();
    case Cell::STax:
    case Cell::Net:
    case Cell::Plus:
        return false;
    default:
        return true;
    }
}

void InvoiceEntry::layOutRows()
{
    const bool batchShown = m_ticks.isTicked(QStringLiteral("mnuExp")) ||
                            m_ticks.isTicked(QStringLiteral("WarPrint")) ||
                            m_ticks.isTicked(QStringLiteral("WarPrint2"));

    for (int row = 0; row < kVisibleRows; ++row) {
        m_screen.setLocked(cellName(Cell::Batch, row), true);
        m_screen.setVisible(cellName(Cell::Batch, row), batchShown);
        m_screen.setLocked(cellName(Cell::STax, row), true);
        // Only the entry row takes input; the line commit opens the next row as lines are added.
        const bool entryRow = row == 0;
        for (Cell cell : kRowTextCells) {
            const QString name = cellName(cell, row);
            m_screen.setTabStop(name, entryRow && entryCellInTabOrder(cell));
            if (cell != Cell::Net)
                m_screen.setEnabled(name, entryRow);
        }
    }
}

void InvoiceEntry::applyColours()
{
    for (const char* control : {"frmInv1", "Frm3", "Frame2", "Frame5", "Frame4", "Check2", "Text11",
                                "Text10", "Check1", "frmMn"})
        m_screen.setBack(QString::fromLatin1(control),
                         m_session.colours.of(InfoRow::InvoiceBackColor));
    m_screen.setBack(QStringLiteral("Frm"), m_session.colours.of(InfoRow::InvoiceGridLineColor));
    for (int row = 0; row < kVisibleRows; ++row) {
        for (Cell cell : kColouredCells)
            m_screen.setColours(cellName(cell, row),
                                m_session.colours.of(InfoRow::InvoiceGridBackColor),
                                m_session.colours.of(InfoRow::InvoiceGridTextColor));
    }
}

void InvoiceEntry::recolour(int nbr, int colour)
{
    switch (nbr) {
    case InfoRow::InvoiceBackColor:
        for (const char* control : {"frmInv1", "Frm3", "Frame2", "Frame4", "frmMn", "Frame5",
                                    "Check2", "Text10", "Text11"})
            m_screen.setBack(QString::fromLatin1(control), colour);
        break;
    case InfoRow::InvoiceGridBackColor:
    case InfoRow::InvoiceGridTextColor:
        for (int row = 0; row < kVisibleRows; ++row) {
            for (Cell cell : kColouredCells) {
                const QString name = cellName(cell, row);
                const ScreenState::Control& c = m_screen.control(name);
                if (nbr == InfoRow::InvoiceGridBackColor)
                    m_screen.setColours(name, colour, c.fore);
                else
                    m_screen.setColours(name, c.back, colour);
            }
        }
        break;
    case InfoRow::InvoiceGridLineColor:
        m_screen.setBack(QStringLiteral("Frm"), colour);
        break;
    default:
        break;
    }
}

void InvoiceEntry::activate()
{
    Services& services = m_session.services;
    if (services.clock.today().year() < 2021) {
        services.prompt.message(PromptIcon::Critical, QStringLiteral("Date Time"),
                                QStringLiteral("Please Correct the Date and time"));
        services.shell.openDateTimeSettings();
    }

    Database& db = m_session.db();
    ignoringErrors(db, [&] {
        double tracking = GetFieldValue(db, QStringLiteral("Info"), QStringLiteral("Vallu0"),
                                        QStringLiteral("nbr=?"), {Value(InfoRow::UseTrackingSale)})
                              .toDouble();
        if (tracking > 1) {
            db.exec(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE %1").arg(singleInfoRow()),
                    {Value(QStringLiteral("0")), Value(InfoRow::UseTrackingSale)});
            tracking = 0;
        }
        m_screen.setText(QStringLiteral("Check1"),
                         tracking == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void InvoiceEntry::timerTick(const QString& timer)
{
    if (timer == QLatin1String("Timer1"))
        clockTick();
    else if (timer == QLatin1String("Timer2"))
        autosaveTick();
}

void InvoiceEntry::clockTick()
{
    m_screen.setText(
        QStringLiteral("Label15"),
        Formatter::formatDate(m_session.services.clock.now(), QStringLiteral("hh:mm:ss AM/PM")));
}

void InvoiceEntry::showProfitPanels()
{
    for (int panel : kProfitPanels)
        m_screen.setVisible(sbg1(panel), true);
    m_profitPanelsShown = true;
    m_profitGatePassed = true; // shown by the section gate
}

void InvoiceEntry::hideProfitPanels()
{
    for (int panel : kProfitPanels)
        m_screen.setVisible(sbg1(panel), false);
    m_screen.setVisible(QStringLiteral("DTP"), false);
    m_profitPanelsShown = false;
}

void InvoiceEntry::warrantyChanged(int warranty)
{
    const bool shown = warranty != 0 || m_ticks.isTicked(QStringLiteral("mnuExp"));
    for (int row = 0; row < kVisibleRows; ++row)
        m_screen.setVisible(cellName(Cell::Batch, row), shown);
}

void InvoiceEntry::toggleProfitPanels()
{
    // Profit figures are shown only once the section gate has let this window's user through.
    bool anyHidden = false;
    for (int panel : kProfitPanels)
        anyHidden = anyHidden || !m_screen.control(sbg1(panel)).visible;
    if (anyHidden && !m_profitGatePassed) {
        if (!m_hooks.profitGate || !m_hooks.profitGate())
            return;
        m_profitGatePassed = true;
    }
    for (int panel : kProfitPanels)
        m_screen.setVisible(sbg1(panel), !m_screen.control(sbg1(panel)).visible);
    m_profitPanelsShown = m_screen.control(sbg1(10)).visible;
}

} // namespace vz::sales
