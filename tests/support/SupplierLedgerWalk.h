#pragma once

#include "data/Database.h"

#include <QList>
#include <QStringList>

namespace vz::test {

// The running balances a supplier's ledger walks to, worked out here rather than by the program:
// its `PartyDet` rows in `SNO` order, each adding its `CurrAmt` (its `Debit` when `CurrAmt` is
// missing or not above 0) and taking off its `Credit`, each balance to the paisa.
QList<double> expectedSupplierBalances(Database& db, qint32 accNo);

// Every supplier whose stored figures are not its ledger's walk, one line each: a ledger row
// whose `Bal` differs, or a `Topay.AMT` other than the last balance (0 for a supplier without
// ledger rows). Empty when every supplier's balance equals its ledger's walk.
QStringList suppliersOutOfStep(Database& db);

} // namespace vz::test

// Every supplier's balance equals its ledger's walk.
#define VZ_VERIFY_SUPPLIER_LEDGERS(db)                                                             \
    QVERIFY2(vz::test::suppliersOutOfStep(db).isEmpty(),                                           \
             qPrintable(vz::test::suppliersOutOfStep(db).join("\n")))
