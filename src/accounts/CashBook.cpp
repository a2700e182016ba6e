/*
 * Runs the cash window from its screen state: clicks and keys come in by control name, and answers
 * go out as control texts, visibility and grid rows. open must come first, because it builds the
 * TempCash table that the balances, the list and the reports read. The chosen option and picked
 * dates live in the screen state alone; periodCondition turns them into the one SQL condition that
 * both the list and the reports use. A saved correction goes to the cash book and to TempCash,
 * after which the figures are read again.
 */
#include "accounts/CashBook.h"

#include "accounts/CashShared.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "data/WindowsServedDuringStatements.h"
#include "forms/ClosedDataRefusal.h"
#include "forms/ControlNames.h"
#include "forms/KeyCodes.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"

namespace vz::accounts {

namespace {

// These names must match the ones the window gives its controls. Option1 is the name of an array,
// whose members are written Option1(0) to Option1(2).
const QString kOptions = QStringLiteral("Option1");
const QString kCashFrom = QStringLiteral("DTP1");
const QString kCashTo = QStringLiteral("DtP2");
const QString kCashFromCaption = QStringLiteral("Label1(2)");
const QString kCashToCaption = QStringLiteral("Label1(1)");
const QString kPrintForm = QStringLiteral("Command7");
const QString kCloseSummary = QStringLiteral("Command1");
const QString kGrid = QStringLiteral("MSF");
const QString kOpening = QStringLiteral("Label4");
const QString kClosing = QStringLiteral("Label5");
const QString kCorrection = QStringLiteral("Text1");
const QString kCorrectionCaption = QStringLiteral("The correction");
const QString kCashSave = QStringLiteral("Command2");
const QString kCloseDetails = QStringLiteral("Command8");

using forms::kEnter;

const QString kCashGridDate = QStringLiteral("dd-MMM-yyyy");

// The report buttons are numbered as the reports: `Command3`..`Command6`.
std::optional<CashChoices::Report> reportOf(const QString& control)
{
    // "Command4" gives CashPayments, which is 4; "Command2" and "Command7" match no report, so
    // clicked goes on to its later branches.
    for (const CashChoices::Report report : {CashChoices::CashIncome, CashChoices::CashPayments,
                                             CashChoices::Expences, CashChoices::All})
        if (control == QStringLiteral("Command%1").arg(int(report)))
            return report;
    return std::nullopt;
}

} // namespace

CashBook::CashBook(AppSession& session, CashHooks hooks, std::function<void()> printForm)
    : m_session(session), m_hooks(std::move(hooks)), m_printForm(std::move(printForm)),
      m_grid(std::make_unique<FlexGrid>())
{
    m_grid->setObjectName(kGrid);
}

// Defined here because the header only declares FlexGrid, and unique_ptr needs the full type to
// delete it.
CashBook::~CashBook() = default;

void CashBook::open()
{
    Database& db = m_session.db();
    const QDate today = m_session.services.clock.today();
    {
        // The list's table is this connection's own, copied from every cash movement there is:
        // the windows are served while it is made.
        const WindowsServedDuringStatements served(db);
        rebuildTempCash(db);
    }
    showBalances();
    // Both ends count in a date range, so seven days back up to today covers eight days.
    setPickedDate(m_screen, kCashFrom, today.addDays(-7));
    setPickedDate(m_screen, kCashTo, today);
    // Comes last because it also fills the list, which needs TempCash.
    optionClicked(Today);
}

void CashBook::showBalances()
{
    Database& db = m_session.db();
    m_screen.setText(kOpening, cashOpeningText(db, m_session.services.clock.today()));
    m_screen.setText(kClosing, cashClosingText(db));
}

CashBook::Period CashBook::selectedPeriod() const
{
    // The enum values are the option indexes, so Today reads Option1(0). When neither of these two
    // is on, the date range applies; there is no state without a period.
    for (const Period period : {Today, ThisMonth})
        if (m_screen.text(forms::indexed(kOptions, period)) == QLatin1String("1"))
            return period;
    return DateWise;
}

BoundQuery CashBook::periodCondition() const
{
    // The picked dates are passed whatever the period, but cashPeriod uses them only for DateWise.
    return cashPeriod(selectedPeriod(), m_session.services.clock.today(),
                      pickedDate(m_screen, kCashFrom), pickedDate(m_screen, kCashTo));
}

void CashBook::optionClicked(int index)
{
    // clicked passes on any index from 0 up that it finds in a control's name, so one without an
    // option is dropped here.
    if (index < Today || index > DateWise)
        return;
    // The chosen one first: an option that is on goes off only when another comes on.
    m_screen.setText(forms::indexed(kOptions, index), QStringLiteral("1"));
    for (const Period period : {Today, ThisMonth, DateWise})
        if (period != index)
            m_screen.setText(forms::indexed(kOptions, period), QStringLiteral("0"));
    const bool range = index == DateWise;
    for (const QString& control : {kCashFrom, kCashTo, kCashFromCaption, kCashToCaption})
        m_screen.setVisible(control, range);
    // Must follow the option texts set above: fillList finds the period by reading them back
    // through selectedPeriod.
    fillList();
}

void CashBook::fillList()
{
    const BoundQuery rows = cashListRows(periodCondition());
    FillGrid(m_session.db(), rows.sql, rows.params, *m_grid);
    // The query's first column, the date, stands in grid column 1 and its details in column 2.
    // Each fill puts ISO dates in again, so they are rewritten after every FillGrid.
    showGridDates(*m_grid, 1, kCashGridDate);
    m_grid->setColWidth(2, twipsToPixels(5200));
    // A cell without an item gives null and is passed over; the test on cols keeps a narrower grid
    // within its bounds.
    for (int row = 0; row < m_grid->rows(); ++row)
        for (int col = 0; col < 2 && col < m_grid->cols(); ++col)
            if (QTableWidgetItem* cell = m_grid->item(row, col))
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CashBook::saveCorrection()
{
    if (forms::refusedForClosedData(m_session))
        return;
    // The text is checked before Val turns it into a number; when it is refused, the focus goes
    // back to the box and nothing is posted.
    if (!readBoxAmount(m_session.services.prompt, kCorrectionCaption, m_screen.text(kCorrection),
                       AmountSign::MayBeNegative)) {
        m_screen.placeFocus(kCorrection);
        return;
    }
    const double amount = Val(m_screen.text(kCorrection));
    try {
        // False means an amount of 0, which posts nothing, so the figures on screen still hold.
        if (!postCashCorrection(m_session.db(), amount, m_session.services.clock.today(),
                                m_hooks.beforeCommit))
            return;
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Cash Transactions"),
                                          QString::fromLocal8Bit(e.what()));
        return;
    }
    // The correction is dated today: the closing balance takes it at once.
    showBalances();
    // postCashCorrection has put its row into TempCash as well, so reading that table again is
    // enough and no rebuild is needed.
    fillList();
}

QString CashBook::reportTitle() const
{
    const QDate today = m_session.services.clock.today();
    switch (selectedPeriod()) {
    case Today:
        return QStringLiteral("Transaction In Today ( ") + dateText(today, kCashGridDate) +
               QStringLiteral(" )");
    case ThisMonth:
        return QStringLiteral("Transaction In This month (") + dateText(today, "MMMM yyyy") +
               QStringLiteral(" )");
    case DateWise:
        break;
    }
    return QStringLiteral("Transaction In From Date : ") +
           dateText(pickedDate(m_screen, kCashFrom), kCashGridDate) +
           QStringLiteral("   To Date : ") + dateText(pickedDate(m_screen, kCashTo), kCashGridDate);
}

void CashBook::showCashReport(Report report)
{
    forms::runReport(m_session, m_hooks.reports, [this, report] {
        Database& db = m_session.db();
        // One condition serves the sums and the rows, so the totals match what is listed. For
        // Expences and Today it is "LOC = 6 AND DAT = ?", with today bound.
        const BoundQuery where = cashReportCondition(report, periodCondition());
        // A payments report shows no income and an income report no payments, even if a row
        // carries both amounts. Payments of 250 therefore give 0 in, 250 out and a net of -250.
        const QString in =
            report == CashPayments ? QStringLiteral("0") : cashSumText(db, "AmtIn", where);
        const QString out =
            report == CashIncome ? QStringLiteral("0") : cashSumText(db, "AmtOut", where);
        forms::ReportRequest request(QStringLiteral("Cashtran"), cashReportRows(where),
                                     {{QStringLiteral("Label6"), reportTitle()},
                                      {QStringLiteral("Label5"), in},
                                      {QStringLiteral("Label7"), out},
                                      {QStringLiteral("Label10"), centsText(Val(in) - Val(out))}});
        // The rows are the window's own scratch table, which only its connection sees.
        request.onWorker = false;
        return request;
    });
}

UiPrompt* CashBook::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The correction moves the balance either way.
forms::BoxForm CashBook::boxForm(const QString& control)
{
    // Allows the same sign as the check in saveCorrection, so that the box and Save agree on what
    // is a valid amount.
    return control == kCorrection
               ? forms::BoxForm::amount(kCorrectionCaption, AmountSign::MayBeNegative)
               : forms::BoxForm();
}

int CashBook::keyPress(const QString& control, int ascii)
{
    if (control != kCorrection)
        return ascii;
    // Enter only moves on to the Save button and posts nothing; the 0 tells the caller that the
    // key is used up.
    if (ascii == kEnter) {
        m_screen.placeFocus(kCashSave);
        return 0;
    }
    return DateKey(ascii);
}

void CashBook::clicked(const QString& control)
{
    const forms::ControlName name = forms::ControlName::parse(control);
    // Option1(2) is split into its array name and the index 2. The print and close branches test
    // their function first, since calling an empty std::function throws.
    if (name.array == kOptions && name.index >= 0)
        optionClicked(name.index);
    else if (const std::optional<Report> report = reportOf(control))
        showCashReport(*report);
    else if (control == kCashSave)
        saveCorrection();
    else if (control == kPrintForm && m_printForm)
        m_printForm();
    else if ((control == kCloseSummary || control == kCloseDetails) && m_hooks.close)
        m_hooks.close();
}

} // namespace vz::accounts
