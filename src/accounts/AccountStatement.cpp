#include "accounts/AccountStatement.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/LikePattern.h"
#include "data/Statements.h"
#include "data/TextNumber.h"
#include "forms/KeyCodes.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <cmath>

namespace vz::accounts {

namespace {

const QString kStatementAccount = QStringLiteral("Text1");
const QString kStatementName = QStringLiteral("Label2");
const QString kStatementFrom = QStringLiteral("DTP1");
const QString kStatementTo = QStringLiteral("DTP2");
const QString kShowReport = QStringLiteral("Command1");
const QString kStatementClose = QStringLiteral("Command2");
const QString kPickGrid = QStringLiteral("DG");

using forms::kEnter;

} // namespace

const AccountStatementKind& customerStatement()
{
    static const AccountStatementKind kind{
        QStringLiteral("AccStatment"),
        QStringLiteral("Customet Statement"),
        true,
        QStringLiteral("4"),
        {QStringLiteral("Account Number :"), QStringLiteral("Customer Name:"),
         QStringLiteral("From"), QStringLiteral("To")},
        QStringLiteral("customer"),
        QStringLiteral("AccNo, Name, Address, City"),
        {500, 2500},
        [](AppSession& session, ReportPresenter& reports, const StatementPeriod& period) {
            // Whatever failed, the statement is done with and the window goes.
            PrintCustomerStatementFrom(session, reports, period);
            return true;
        }};
    return kind;
}

const AccountStatementKind& supplierStatement()
{
    static const AccountStatementKind kind{QStringLiteral("frmPartyDet"),
                                           QStringLiteral("Supplier Detal Report"),
                                           false,
                                           QStringLiteral("1"),
                                           {QStringLiteral("Code Number :"),
                                            QStringLiteral("Supplier Name:"),
                                            QStringLiteral("From"), QStringLiteral("To")},
                                           QStringLiteral("Topay"),
                                           QStringLiteral("AccNo, Name, Address"),
                                           {500, 2500, 2500},
                                           PrintSupplierStatementFrom};
    return kind;
}

AccountStatement::AccountStatement(AppSession& session, const AccountStatementKind& kind,
                                   AccountStatementHooks hooks)
    : m_session(session), m_kind(kind), m_hooks(std::move(hooks)),
      m_grid(std::make_unique<FlexGrid>())
{
    m_grid->setObjectName(kPickGrid);
}

AccountStatement::~AccountStatement() = default;

void AccountStatement::open()
{
    m_screen.setText(kStatementAccount, m_kind.firstAccount);
    const QDate today = m_session.services.clock.today();
    dateChosen(kStatementFrom, today.addMonths(-2));
    dateChosen(kStatementTo, today);
    m_screen.setVisible(kPickGrid, false);
    m_screen.placeFocus(kStatementAccount);
}

UiPrompt* AccountStatement::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The account box takes an account's number or the start of its name, to look it up.
forms::BoxForm AccountStatement::boxForm(const QString& control)
{
    return control == kStatementAccount ? forms::BoxForm::text(QStringLiteral("The account"))
                                        : forms::BoxForm();
}

int AccountStatement::keyPress(const QString& control, int ascii)
{
    if (ascii != kEnter)
        return ascii;
    if (control == kStatementAccount)
        search();
    else if (control == kPickGrid)
        pickEnter();
    else
        return ascii;
    return 0;
}

bool AccountStatement::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape)
        return false;
    // Escape leaves the pick list, else closes the window as every dialog does.
    if (control == kPickGrid)
        pickEscape();
    else if (m_hooks.close)
        m_hooks.close();
    return true;
}

void AccountStatement::textTyped(const QString& control, const QString& text)
{
    m_screen.textTyped(control, text);
}

void AccountStatement::focusArrived(const QString& control)
{
    if (control == kStatementAccount)
        m_screen.selectAll(kStatementAccount);
}

void AccountStatement::dateChosen(const QString& control, const QDate& date)
{
    m_screen.setText(control, date.toString(Qt::ISODate));
}

void AccountStatement::clicked(const QString& control)
{
    if (control == kShowReport)
        showReport();
    else if (control == kStatementClose && m_hooks.close)
        m_hooks.close();
}

void AccountStatement::search()
{
    // The number the text begins with, or a name that begins with the text as typed; what is
    // typed is bound, so any character is harmless.
    const QString typed = m_screen.text(kStatementAccount);
    Database& db = m_session.db();
    try {
        FillGrid(db,
                 QStringLiteral("SELECT %1 FROM %2 WHERE AccNo = ? OR %3 ORDER BY Name")
                     .arg(m_kind.pickColumns, m_kind.master,
                          db.dialect().likeIgnoringCase(QStringLiteral("Name"))),
                 {Value(ValInt32(typed)), Value(startsWithPattern(typed))}, *m_grid);
    } catch (const std::exception&) {
        resetPickGrid(); // a search that fails finds nothing
        return;
    }
    const int found = m_grid->rows() - 1; // below the header row
    if (found == 1) {
        m_screen.setText(kStatementAccount, m_grid->text(1, 1));
        m_screen.setText(kStatementName, m_grid->text(1, 2));
        resetPickGrid();
        m_screen.placeFocus(kShowReport);
        return;
    }
    if (found < 1) {
        resetPickGrid();
        return;
    }
    // Column 0 holds the grid's own row numbers; the search's columns follow it.
    m_grid->setColWidth(0, 0);
    for (int i = 0; i < m_kind.pickWidths.size(); ++i)
        m_grid->setColWidth(i + 1, twipsToPixels(m_kind.pickWidths.at(i)));
    m_grid->setCurrentCell(1, 1);
    m_screen.setVisible(kPickGrid, true);
    m_screen.placeFocus(kPickGrid);
}

void AccountStatement::pickEnter()
{
    const int row = m_grid->currentRow();
    if (row < 1)
        return;
    m_screen.setText(kStatementAccount, m_grid->text(row, 1));
    m_screen.setText(kStatementName, m_grid->text(row, 2));
    // Back in the box with its text selected, a second Enter finds that one account.
    m_screen.placeFocus(kStatementAccount);
    resetPickGrid();
}

void AccountStatement::pickEscape()
{
    resetPickGrid();
    m_screen.placeFocus(kShowReport);
}

void AccountStatement::resetPickGrid()
{
    m_grid->clear();
    m_grid->setRows(0);
    m_grid->setCols(0);
    m_screen.setVisible(kPickGrid, false);
}

void AccountStatement::showReport()
{
    if (!m_hooks.reports)
        return;
    const qint32 account = ValInt32(m_screen.text(kStatementAccount));
    // The account in the box is printed whether or not Enter found it: the name shown and printed
    // is that account's, not one left from an earlier choice.
    try {
        m_screen.setText(kStatementName,
                         GetFieldValue(m_session.db(), m_kind.master, QStringLiteral("Name"),
                                       QStringLiteral("AccNo = ?"), {Value(account)})
                             .textOr(QString()));
    } catch (const std::exception&) {
        // An unreadable name leaves the one shown.
    }
    const StatementPeriod period{account, m_screen.text(kStatementName),
                                 QDate::fromString(m_screen.text(kStatementFrom), Qt::ISODate)};
    if (m_kind.print(m_session, *m_hooks.reports, period) && m_hooks.close)
        m_hooks.close();
}

} // namespace vz::accounts
