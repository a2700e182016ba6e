// The supplier's ledger on the report `PartyDetail`, from the button "R" (`Command3`).

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/Statements.h"
#include "purchase/PurchaseText.h"

namespace vz::purchase {

// Does nothing when the supplier box is blank or no reports hook is set.
void PurchaseEntry::showSupplierLedger()
{
    const QString box = m_screen.text(QStringLiteral("Text1"));
    if (box.trimmed().isEmpty() || !m_hooks.reports)
        return;
    // The cast cuts off a fraction: "12.7" asks for account 12.
    const auto accNo = qint32(num(box));
    // The name from `Topay` falls back to an empty text, and the statement is requested all the
    // same.
    PrintSupplierStatement(m_session, *m_hooks.reports, accNo,
                           GetFieldValue(db(), QStringLiteral("Topay"), QStringLiteral("Name"),
                                         QStringLiteral("AccNo = ?"), {Value(accNo)})
                               .textOr(QString()));
}

} // namespace vz::purchase
