#include "data/Statements.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/OptionTicks.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"

namespace vz {

namespace {

// The roll layout formats the stored date itself; the page layout prints it in long form.
const char* const kThermalStatement =
    "SELECT Dat, Detail, Credit, Debit, Bal AS Balance FROM AccDet WHERE AccNo = ? ORDER BY nbr";
const char* const kPageStatement = "SELECT Dat, Detail, CurrAmt, Credit, Bal AS Balance, Debit, "
                                   "NBR FROM AccDet WHERE AccNo = ? ORDER BY nbr";
const char* const kSupplierStatement = "SELECT Dat, Detail, CurrAmt, Credit, Bal AS Balance, "
                                       "Debit, Entry FROM PartyDet WHERE AccNo = ? ORDER BY SNO";

} // namespace

bool thermalPrintTicked(const OptionTicks& ticks)
{
    return ticks.isTicked(QStringLiteral("mnuThermal")) ||
           ticks.isTicked(QStringLiteral("mnuTherm2")) ||
           ticks.isTicked(QStringLiteral("mnuThShort"));
}

void PrintCustomerStatement(AppSession& session, const OptionTicks& ticks,
                            ReportPresenter& presenter, qint32 accountNo, const QString& name)
{
    Database& db = session.db();
    const bool thermal = thermalPrintTicked(ticks);
    const Value account(accountNo);
    try {
        ReportLayout layout =
            LayoutLoader::load(thermal ? QStringLiteral("AccDetTh") : QStringLiteral("AccDetail"));
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("Name: ") + name);
        // A failed lookup leaves the address line without an address, not the report unshown.
        const Value address =
            GetFieldValue(db, QStringLiteral("Customer"), QStringLiteral("Address || ' ' || City"),
                          QStringLiteral("AccNo = ?"), {account});
        layout.setCaption(QStringLiteral("Label15"),
                          QStringLiteral("Address : ") + address.textOr(QString()));
        const Value balance =
            GetFieldValue(db, QStringLiteral("Customer"), QStringLiteral("Balance"),
                          QStringLiteral("AccNo = ?"), {account});
        layout.setCaption(QStringLiteral("Label12"),
                          Formatter::format(balance.toVariant(), QStringLiteral("0.00")));
        FillReportHeader(layout, session.globals);
        ShowReport(db, std::move(layout),
                   QString::fromLatin1(thermal ? kThermalStatement : kPageStatement), {account},
                   session.services.clock.today(), presenter);
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
    }
}

void PrintSupplierStatement(AppSession& session, ReportPresenter& presenter, qint32 accountNo,
                            const QString& name)
{
    Database& db = session.db();
    const Value account(accountNo);
    const auto field = [&](const char* column) {
        return GetFieldValue(db, QStringLiteral("Topay"), QLatin1String(column),
                             QStringLiteral("AccNo = ?"), {account});
    };
    try {
        ReportLayout layout = LayoutLoader::load(QStringLiteral("PartyDetail"));
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("Supplier :") +
                                                         account.toText() + QStringLiteral(" : ") +
                                                         name);
        layout.setCaption(QStringLiteral("Label15"),
                          QStringLiteral("Address : ") + field("Address").textOr(QString()));
        const Value amt = field("AMT");
        layout.setCaption(QStringLiteral("Label7"),
                          QStringLiteral("Net Balance : ") +
                              (amt.isNumber()
                                   ? Formatter::format(amt.toVariant(), QStringLiteral("0.00"))
                                   : QString()));
        FillReportHeader(layout, session.globals);
        ShowReport(db, std::move(layout), QString::fromLatin1(kSupplierStatement), {account},
                   session.services.clock.today(), presenter);
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
    }
}

} // namespace vz
