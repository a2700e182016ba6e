// The reports of the entry windows: the staged batch, the ledger movements of a period.

#include "accounts/PartyEntry.h"

#include "data/TextNumber.h"
#include "forms/ReportRun.h"
#include "report/Formatter.h"

namespace vz::accounts {

namespace {

// Turns the ISO text held on the screen into the form the caption prints. Text that does not read
// as yyyy-MM-dd parses to an invalid QDate, and that is what the formatter then gets.
QString shownDate(const QString& iso)
{
    return Formatter::formatDate(QDate::fromString(iso, Qt::ISODate),
                                 QStringLiteral("dd-mmm-yyyy"));
}

} // namespace

void PartyEntry::entryReport()
{
    if (!m_hooks.reports)
        return;
    const QString columns = m_ledger.salesman
                                ? QStringLiteral("AccNo, CName, Details, Due, Rec, SName, Dat")
                                : QStringLiteral("AccNo, CName, Details, Due, Paid, Dat");
    // The batch is read straight from the work table by this workstation's key, so lines not yet
    // posted are printed as they were staged, in line order.
    forms::runReport(m_session, m_hooks.reports,
                     {m_ledger.entryLayout,
                      {QStringLiteral("SELECT %1 FROM %2 WHERE CompN = ? ORDER BY SNO")
                           .arg(columns, m_ledger.work),
                       {Value(key())}}});
}

void PartyEntry::periodReport()
{
    if (!m_hooks.reports)
        return;
    const QString from = m_screen.text(QStringLiteral("DT1"));
    const QString to = m_screen.text(QStringLiteral("Dt2"));
    QList<Value> params{Value(QDate::fromString(from, Qt::ISODate)),
                        Value(QDate::fromString(to, Qt::ISODate))};
    QString sql;
    QString salesmanLine;
    // The two ledgers keep what is due on opposite sides: Credit for customers, Debit for
    // suppliers. The inner joins leave out postings whose account, or salesman for customers, is
    // no longer there.
    if (m_ledger.salesman) {
        sql = QStringLiteral(
            "SELECT AccDet.AccNo, Customer.Name, AccDet.Detail, AccDet.Credit AS "
            "Due, AccDet.Debit AS Rec, Saleman.Name AS SName, AccDet.Dat FROM AccDet "
            "JOIN Customer ON Customer.AccNo = AccDet.AccNo JOIN Saleman ON "
            "Saleman.SID = AccDet.SID WHERE AccDet.Dat >= ? AND AccDet.Dat <= ?");
        const QString chosen = m_filter->currentText();
        if (!chosen.trimmed().isEmpty()) {
            // This mark comes third in the statement, so its value must follow the two dates in
            // `params`. A choice from which no code can be read filters on salesman 0 instead of
            // widening to all.
            sql += QStringLiteral(" AND AccDet.SID = ?");
            params.append(Value(listEntryCode(chosen).value_or(0)));
        }
        sql += QStringLiteral(" ORDER BY AccDet.Dat, AccDet.NBR");
        salesmanLine = QStringLiteral("Salesman : ") +
                       (chosen.trimmed().isEmpty() ? QStringLiteral("All") : chosen);
    } else {
        sql = QStringLiteral("SELECT PartyDet.AccNo, Topay.Name, PartyDet.Detail, PartyDet.Debit "
                             "AS Due, PartyDet.Credit AS Paid, PartyDet.Dat FROM PartyDet JOIN "
                             "Topay ON Topay.AccNo = PartyDet.AccNo WHERE PartyDet.Dat >= ? AND "
                             "PartyDet.Dat <= ? ORDER BY PartyDet.Dat, PartyDet.Nbr");
    }
    // The batch report's layout serves here too, so both branches select their columns in the same
    // order as entryReport does.
    forms::ReportRequest request(m_ledger.entryLayout, {sql, params});
    if (m_ledger.salesman)
        request.captions.append({QStringLiteral("Label1"), salesmanLine});
    request.captions.append(
        {QStringLiteral("Label2"),
         QStringLiteral("From : ") + shownDate(from) + QStringLiteral("  To: ") + shownDate(to)});
    forms::runReport(m_session, m_hooks.reports, request);
}

} // namespace vz::accounts
