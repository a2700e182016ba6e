/*
 * Runs the supplier balance list from a choice of six filters. A click on an option button is
 * stored in the screen state; a click on the report button reads it back as a BalanceStatus, turns
 * that into a query and passes it to the report run. The option list and the BalanceStatus values
 * must keep the same order, since the position of the button is cast straight to the enum.
 */
#include "accounts/SupplierAccountReport.h"

#include "forms/OptionGroup.h"
#include "forms/ReportRun.h"

#include <algorithm>

namespace vz::accounts {

namespace {

const QString kSupplierReport = QStringLiteral("Command1");
const QString kSupplierClose = QStringLiteral("Command2");

const forms::OptionGroup& statusOptions()
{
    static const forms::OptionGroup options(
        {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"});
    return options;
}

// Each condition starts with a space because it is set directly behind the table name. A row whose
// Amt is NULL meets none of the comparisons, so it appears only under All.
QString condition(BalanceStatus status)
{
    switch (status) {
    case BalanceStatus::All:
        return {};
    case BalanceStatus::AboveZero:
        return QStringLiteral(" WHERE Amt > 0");
    case BalanceStatus::BelowZero:
        return QStringLiteral(" WHERE Amt < 0");
    case BalanceStatus::Zero:
        return QStringLiteral(" WHERE Amt = 0");
    case BalanceStatus::NotNegative:
        return QStringLiteral(" WHERE Amt >= 0");
    case BalanceStatus::NotPositive:
        return QStringLiteral(" WHERE Amt <= 0");
    }
    return {};
}

} // namespace

BoundQuery supplierBalanceQuery(BalanceStatus status)
{
    return {QStringLiteral("SELECT AccNo, Name, Address, Amt FROM Topay%1 ORDER BY Name")
                .arg(condition(status)),
            {}};
}

void showSupplierBalances(AppSession& session, ReportPresenter& presenter, BalanceStatus status)
{
    forms::runReport(session, &presenter, {QStringLiteral("rptPay"), supplierBalanceQuery(status)});
}

SupplierAccountReport::SupplierAccountReport(AppSession& session, ReportPresenter& presenter,
                                             std::function<void()> close)
    : m_session(session), m_presenter(presenter), m_close(std::move(close))
{
    // The second button has index 1, which is AboveZero.
    statusOptions().choose(m_screen, QStringLiteral("Option2"));
}

BalanceStatus SupplierAccountReport::chosen() const
{
    // A negative index, meaning no button, is raised to 0 and so gives All.
    return BalanceStatus(std::max(statusOptions().chosen(m_screen), 0));
}

void SupplierAccountReport::clicked(const QString& control)
{
    // Other control names fall through without effect, as does the close button when no callback
    // was given.
    if (statusOptions().contains(control))
        statusOptions().choose(m_screen, control);
    else if (control == kSupplierReport)
        showSupplierBalances(m_session, m_presenter, chosen());
    else if (control == kSupplierClose && m_close)
        m_close();
}

} // namespace vz::accounts
