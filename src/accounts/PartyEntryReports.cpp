// The reports of the entry windows: the staged batch, the ledger movements of a period.

#include "accounts/PartyEntry.h"

#include "data/AppSession.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"

namespace vz::accounts {

namespace {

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
    try {
        ReportLayout layout = LayoutLoader::load(m_ledger.entryLayout);
        FillReportHeader(layout, m_session.globals);
        ShowReport(db(), std::move(layout),
                   QStringLiteral("SELECT %1 FROM %2 WHERE CompN = ? ORDER BY SNO")
                       .arg(columns, m_ledger.work),
                   {Value(key())}, m_session.services.clock.today(), *m_hooks.reports);
    } catch (const std::exception& error) {
        showReportFailure(m_session.services.prompt, error);
    }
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
    if (m_ledger.salesman) {
        sql = QStringLiteral(
            "SELECT AccDet.AccNo, Customer.Name, AccDet.Detail, AccDet.Credit AS "
            "Due, AccDet.Debit AS Rec, Saleman.Name AS SName, AccDet.Dat FROM AccDet "
            "JOIN Customer ON Customer.AccNo = AccDet.AccNo JOIN Saleman ON "
            "Saleman.SID = AccDet.SID WHERE AccDet.Dat >= ? AND AccDet.Dat <= ?");
        const QString chosen = m_filter->currentText();
        if (!chosen.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND AccDet.SID = ?");
            params.append(Value(ValInt32(chosen.left(5))));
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
    try {
        ReportLayout layout = LayoutLoader::load(m_ledger.entryLayout);
        if (m_ledger.salesman)
            layout.setCaption(QStringLiteral("Label1"), salesmanLine);
        layout.setCaption(QStringLiteral("Label2"), QStringLiteral("From : ") + shownDate(from) +
                                                        QStringLiteral("  To: ") + shownDate(to));
        FillReportHeader(layout, m_session.globals);
        ShowReport(db(), std::move(layout), sql, params, m_session.services.clock.today(),
                   *m_hooks.reports);
    } catch (const std::exception& error) {
        showReportFailure(m_session.services.prompt, error);
    }
}

} // namespace vz::accounts
