#include "data/Statements.h"

#include "data/AppSession.h"
#include "data/Balances.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportPresenter.h"

#include <optional>

namespace vz {

namespace {

// Where a statement's rows come from: the ledger, the columns its layout binds by position (each
// layout formats the stored date itself) and the ledger's order. The charge column of each
// statement is what the row charges as the balance walk reads it (ledgerChargeColumn): an invoice
// row's Credit holds only what was left unpaid, its payment standing in Debit, so printing the
// stored column would count the payment twice.
struct LedgerRows {
    QString ledger;
    QString columns;
    QString order;
};

const LedgerRows& customerRoll()
{
    static const LedgerRows rows{QStringLiteral("AccDet"),
                                 QStringLiteral("Dat, Detail, %1 AS Credit, Debit, Bal AS Balance")
                                     .arg(ledgerChargeColumn(QStringLiteral("Credit"))),
                                 QStringLiteral("NBR")};
    return rows;
}

const LedgerRows& customerPage()
{
    static const LedgerRows rows{
        QStringLiteral("AccDet"),
        QStringLiteral("Dat, Detail, CurrAmt, %1 AS Credit, Bal AS Balance, Debit, NBR")
            .arg(ledgerChargeColumn(QStringLiteral("Credit"))),
        QStringLiteral("NBR")};
    return rows;
}

const LedgerRows& supplierRows()
{
    static const LedgerRows rows{
        QStringLiteral("PartyDet"),
        QStringLiteral("Dat, Detail, CurrAmt, Credit, Bal AS Balance, %1 AS Debit, Entry")
            .arg(ledgerChargeColumn(QStringLiteral("Debit"))),
        QStringLiteral("SNO")};
    return rows;
}

// One account's rows in ledger order: all of them, or those dated from a day on (bound second).
QString rowsStatement(const LedgerRows& source, bool fromDay)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE AccNo = ?%3 ORDER BY %4")
        .arg(source.columns, source.ledger, fromDay ? QStringLiteral(" AND Dat >= ?") : QString(),
             source.order);
}

// The balance the ledger holds after the account's last row dated before the day, to the paisa,
// so that the opening line plus the printed rows gives the closing one; none when no row is
// older. Throws DbError.
std::optional<double> balanceBefore(Database& db, const LedgerRows& source, qint32 accountNo,
                                    const QDate& day)
{
    const Value bal = db.scalar(
        QStringLiteral("SELECT Bal FROM %1 WHERE AccNo = ? AND Dat < ? ORDER BY %2 DESC LIMIT 1")
            .arg(source.ledger, source.order),
        {Value(accountNo), Value(day)});
    if (bal.isEmpty())
        return std::nullopt;
    // Adding zero turns a -0 into 0, so the line never shows "-0.00".
    return roundToCents(bal.numberOr(0)) + 0.0;
}

QString openingLine(const std::optional<double>& opening)
{
    return opening ? QStringLiteral("OPENING BALANCE : ") +
                         Formatter::formatNumber(*opening, QStringLiteral("0.00"))
                   : QStringLiteral("OPENING BALANCE :  0.00");
}

// The statement's layout with the business header filled. Throws ReportError.
ReportLayout statementLayout(AppSession& session, const QString& name)
{
    ReportLayout layout = LayoutLoader::load(name);
    FillReportHeader(layout, session.globals);
    return layout;
}

// Binds the rows to the layout by position, lays it out and shows it. Throws ReportError.
void showStatement(AppSession& session, ReportPresenter& presenter, ReportLayout layout,
                   const ReportRows& rows)
{
    presenter.present(FillReportRows(std::move(layout), rows, session.services.clock.today()));
}

// Runs the work of a statement; its first failure ends it with the report failure box. True when
// the work went through.
template <typename Work> bool reportingFailure(AppSession& session, Work work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
        return false;
    }
}

// A day as the statement headings print it.
QString headingDay(const QDate& day)
{
    return Formatter::formatDate(day, QStringLiteral("dd - mmm - yyyy"));
}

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
    reportingFailure(session, [&] {
        ReportLayout layout = statementLayout(session, thermal ? QStringLiteral("AccDetTh")
                                                               : QStringLiteral("AccDetail"));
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
        showStatement(
            session, presenter, std::move(layout),
            readReportRows(db, rowsStatement(thermal ? customerRoll() : customerPage(), false),
                           {account}));
    });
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
    reportingFailure(session, [&] {
        ReportLayout layout = statementLayout(session, QStringLiteral("PartyDetail"));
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
        showStatement(session, presenter, std::move(layout),
                      readReportRows(db, rowsStatement(supplierRows(), false), {account}));
    });
}

void PrintCustomerStatementFrom(AppSession& session, ReportPresenter& presenter,
                                const StatementPeriod& period)
{
    Database& db = session.db();
    const Value account(period.accountNo);
    try {
        ReportLayout layout = statementLayout(session, QStringLiteral("AccDetail"));
        layout.setCaption(QStringLiteral("Label11"),
                          QStringLiteral("CUSTOMER NAME : ") + period.name.toUpper());
        layout.setCaption(QStringLiteral("Label15"),
                          QStringLiteral("From Date : ") + headingDay(period.from));
        const Value balance =
            GetFieldValue(db, QStringLiteral("Customer"), QStringLiteral("Balance"),
                          QStringLiteral("AccNo = ?"), {account});
        // The balance as stored, as the last printed row shows it.
        layout.setCaption(QStringLiteral("Label12"),
                          Formatter::format(balance.toVariant(), QStringLiteral("0.00")));
        // A step that fails leaves its label as designed and the next one goes on.
        ignoringErrors(db, [&] {
            layout.setCaption(
                QStringLiteral("Label6"),
                openingLine(balanceBefore(db, customerPage(), period.accountNo, period.from)));
        });
        ignoringErrors(db, [&] {
            showStatement(session, presenter, std::move(layout),
                          readReportRows(db, rowsStatement(customerPage(), true),
                                         {account, Value(period.from)}));
        });
    } catch (const std::exception&) {
        // A layout without its labels has nothing to show; the window closes all the same.
    }
}

bool PrintSupplierStatementFrom(AppSession& session, ReportPresenter& presenter,
                                const StatementPeriod& period)
{
    Database& db = session.db();
    return reportingFailure(session, [&] {
        ReportLayout layout = statementLayout(session, QStringLiteral("PartyDetail"));
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("Name : ") + period.name);
        layout.setCaption(QStringLiteral("Label15"),
                          QStringLiteral("Date : ") + headingDay(session.services.clock.today()));
        const std::optional<double> opening =
            balanceBefore(db, supplierRows(), period.accountNo, period.from);
        layout.setCaption(QStringLiteral("Label6"), openingLine(opening));
        const ReportRows rows = readReportRows(db, rowsStatement(supplierRows(), true),
                                               {Value(period.accountNo), Value(period.from)});
        // Without a row from that day on, the balance stands where the opening left it.
        const QString closing =
            rows.rows.isEmpty()
                ? Formatter::formatNumber(opening.value_or(0), QStringLiteral("0.00"))
                : Formatter::format(rows.rows.last().value(rows.column(QStringLiteral("Balance"))),
                                    QStringLiteral("0.00"));
        layout.setCaption(QStringLiteral("Label7"),
                          QStringLiteral("Closing Balance  :  ") + closing);
        showStatement(session, presenter, std::move(layout), rows);
    });
}

} // namespace vz
