#include "printing/InvoiceTextHeader.h"

#include "data/DbHelpers.h"
#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "printing/DocumentSteps.h"
#include "report/Formatter.h"

#include <cmath>

namespace vz::printing {

namespace {

QString customerText(Database& db, const QString& column, int accNo)
{
    return GetFieldValue(db, QStringLiteral("customer"), column, QStringLiteral("AccNo = ?"),
                         {Value(accNo)})
        .textOr(QString());
}

} // namespace

std::array<QString, 10> readTextSlots(Database& db, bool second)
{
    // Slot by settings row: the business header, then one warranty's rows.
    const int rows[10] = {0,
                          1,
                          14,
                          15,
                          16,
                          second ? 83 : 43,
                          second ? 84 : 44,
                          second ? 85 : 45,
                          second ? 87 : 47,
                          second ? 86 : 82};
    std::array<QString, 10> slot;
    for (int i = 1; i < 10; ++i)
        slot[size_t(i)] = infoText(db, rows[i]);
    return slot;
}

InvoiceTextHeader readInvoiceTextHeader(Database& db, const OptionTicks& ticks,
                                        const InvoicePrintRequest& request, const QDateTime& now)
{
    InvoiceTextHeader header;
    header.slot = readTextSlots(db, ticks.isTicked(QStringLiteral("WarPrint2")));

    const int accNo = request.accountNo();
    header.address = customerText(db, QStringLiteral("Address"), accNo);
    header.city = customerText(db, QStringLiteral("City"), accNo);
    header.date = Formatter::formatDate(request.date, QStringLiteral("dd-mm-yyyy"));
    header.time = now.time().toString(QStringLiteral("h:mm:ss AP"));
    header.invoice = QString::number(request.invNo);
    const qint32 sid = listEntryCode(request.salesman).value_or(0);
    header.salesman = GetFieldValue(db, QStringLiteral("Saleman"), QStringLiteral("UPPER(Name)"),
                                    QStringLiteral("SID = ?"), {Value(sid)})
                          .textOr(QString());
    return header;
}

} // namespace vz::printing
