// The supplier's ledger on the report `PartyDetail`, from the button "R" (`Command3`).

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ReportFilling.h"
#include "purchase/PurchaseText.h"
#include "report/LayoutLoader.h"
#include "report/ReportError.h"

namespace vz::purchase {

void PurchaseEntry::showSupplierLedger()
{
    const QString box = m_screen.text(QStringLiteral("Text1"));
    if (box.trimmed().isEmpty() || !m_hooks.reports)
        return;
    const Value accNo(qint64(num(box)));
    const auto field = [&](const char* column) {
        return GetFieldValue(db(), QStringLiteral("Topay"), QLatin1String(column),
                             QStringLiteral("AccNo=?"), {accNo});
    };
    UiPrompt& ask = prompt();
    try {
        ReportLayout layout = LayoutLoader::load(QStringLiteral("PartyDetail"));
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("Supplier :") + accNo.toText() +
                                                         QStringLiteral(" : ") +
                                                         field("Name").textOr(QString()));
        layout.setCaption(QStringLiteral("Label15"),
                          QStringLiteral("Address : ") + field("Address").textOr(QString()));
        const Value amt = field("AMT");
        layout.setCaption(QStringLiteral("Label7"),
                          QStringLiteral("Net Balance : ") +
                              (amt.isNumber() ? money(amt.numberOr(0)) : QString()));
        FillReportHeader(layout, m_session.globals);
        ShowReport(db(), std::move(layout),
                   QStringLiteral("SELECT Dat, Detail, CurrAmt, Credit, Bal AS Balance, Debit, "
                                  "Entry FROM PartyDet WHERE AccNo = ? ORDER BY SNO"),
                   {accNo}, m_session.services.clock.today(), *m_hooks.reports);
    } catch (const ReportPageSizeError&) {
        ask.message(PromptIcon::Critical, QStringLiteral("Printer Page !!"),
                    QStringLiteral("Report size is not fit to print on the page selected in "
                                   "printer driver. Needs A4 size portrait page in printer "
                                   "drive."));
    } catch (const std::exception& error) {
        ask.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                    QString::fromStdString(error.what()));
    }
}

} // namespace vz::purchase
