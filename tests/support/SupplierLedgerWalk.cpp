/*
 * Recomputes suppliers' running balances from their ledger rows and compares them with the stored
 * ones. The walk gives one expected balance per row; the comparison sets each against the row's
 * `Bal` and the last one against `Topay.AMT`, and collects every difference instead of stopping at
 * the first.
 */
#include "support/SupplierLedgerWalk.h"

#include "data/Money.h"

#include <cmath>

namespace vz::test {

namespace {

bool sameWalkAmount(double a, double b)
{
    // Half a cent of tolerance: 10.004 and 10.00 are the same amount, 10.01 and 10.00 are not.
    return std::fabs(a - b) < 0.005;
}

QString walkAmountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

} // namespace

QList<double> expectedSupplierBalances(Database& db, qint32 accNo)
{
    QList<double> bal;
    double running = 0.0;
    QSqlQuery q = db.exec(
        "select CurrAmt, Debit, Credit from PartyDet where AccNo = ? order by SNO", {Value(accNo)});
    while (q.next()) {
        const Value curr = db.read(q, 0);
        const bool card = !curr.isNull() && curr.toDouble() > 0;
        // A `CurrAmt` of 500 with a `Credit` of 200 adds 300, whatever the `Debit`; a null
        // `CurrAmt` with a `Debit` of 120 adds 120.
        running += (card ? curr.toDouble() : db.read(q, 1).toDouble()) - db.read(q, 2).toDouble();
        // Only the listed balance is rounded; the running sum keeps its full value for the next
        // row.
        bal << roundToCents(running);
    }
    return bal;
}

QStringList suppliersOutOfStep(Database& db)
{
    QList<qint32> suppliers;
    {
        // The union names each supplier once and also brings in those found in just one of the two
        // tables.
        QSqlQuery q =
            db.exec("select AccNo from Topay union select AccNo from PartyDet order by 1");
        while (q.next())
            suppliers << qint32(db.read(q, 0).toLong());
    }
    QStringList wrong;
    for (qint32 accNo : suppliers) {
        const QList<double> walked = expectedSupplierBalances(db, accNo);
        QList<double> stored;
        {
            // The same filter and order as the walk's query, so that index i means the same ledger
            // row in both lists.
            QSqlQuery q =
                db.exec("select Bal from PartyDet where AccNo = ? order by SNO", {Value(accNo)});
            while (q.next())
                stored << db.read(q, 0).toDouble();
        }
        for (qsizetype i = 0; i < walked.size(); ++i) {
            if (!sameWalkAmount(stored.value(i), walked.at(i)))
                wrong << QStringLiteral("supplier %1, ledger row %2: Bal %3, walk %4")
                             .arg(accNo)
                             .arg(i + 1)
                             .arg(walkAmountText(stored.value(i)), walkAmountText(walked.at(i)));
        }
        const double end = walked.isEmpty() ? 0.0 : walked.last();
        QSqlQuery q = db.exec("select AMT from Topay where AccNo = ?", {Value(accNo)});
        bool any = false;
        while (q.next()) {
            any = true;
            const double amt = db.read(q, 0).toDouble();
            if (!sameWalkAmount(amt, end))
                wrong << QStringLiteral("supplier %1: Topay.AMT %2, ledger walk %3")
                             .arg(accNo)
                             .arg(walkAmountText(amt), walkAmountText(end));
        }
        // Such a supplier came from `PartyDet` alone, so the loop above had no `AMT` to compare.
        if (!any)
            wrong << QStringLiteral("supplier %1: ledger rows without a Topay row").arg(accNo);
    }
    return wrong;
}

} // namespace vz::test
