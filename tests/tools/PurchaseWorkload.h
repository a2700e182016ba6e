#pragma once

#include "data/Workstation.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseText.h"

#include <QStringList>

// The purchase cards that the save worker stores with --purchase, one workstation's k-th after
// the other, and the rows they are stored against. The reliability test rebuilds the same cards
// to know what the database must hold afterwards.
namespace vz::test::purchases {

inline const QStringList& items()
{
    static const QStringList codes = {"P1", "P2", "P3", "P4"};
    return codes;
}
inline const QList<int>& suppliers()
{
    static const QList<int> accounts = {21, 22, 23};
    return accounts;
}
const QDate kDay(2026, 3, 5);

inline QString tag(const QString& workstation, int k)
{
    return QStringLiteral("%1 %2").arg(workstation).arg(k);
}

// Card k (from 1) of a workstation: one to three lines of the known items or, every seventh
// card, an item of its own; every second card in the batch-expiry style with batches B1 or B2,
// which its units join in the batch registers, the others of batch B3, which no register holds.
// Whole amounts, so that every balance is exact.
inline purchase::PurchaseCard card(const QString& workstation, int k)
{
    using namespace purchase;
    PurchaseCard card;
    card.variant = k % 2 == 0 ? Variant::BatchExpiry : Variant::Detailed;
    card.today = kDay;
    card.supplierNo = card.cardSupplierNo = suppliers().at(k % suppliers().size());
    card.supplierCaption = tag(workstation, k);
    card.useAverageCost = true;
    card.workstationKey = makeWorkstationKey(workstation);
    const int lines = 1 + k % 3;
    for (int j = 0; j < lines; ++j) {
        CardLine line;
        const bool ownItem = k % 7 == 0 && j == 0;
        const int qty = 1 + (k + j) % 5;
        const int bonus = j == 0 ? 1 : 0;
        line[Col::Code] = ownItem ? QStringLiteral("N-%1-%2").arg(workstation).arg(k)
                                  : items().at((k + j) % items().size());
        line[Col::Name] = tag(workstation, k);
        line[Col::TP] = QStringLiteral("10.00");
        line[Col::Qty] = QString::number(qty);
        line[Col::Disc] = QStringLiteral("0.00");
        line[Col::Total] = QString::number(10 * qty);
        line[Col::Bonus] = QString::number(bonus);
        line[Col::Price] = card.variant == Variant::BatchExpiry ? QStringLiteral("Mar-2027")
                                                                : QStringLiteral("12");
        line[Col::Cmp] = QStringLiteral("1");
        if (card.variant == Variant::BatchExpiry)
            line[Col::Batch] = (k + j) % 2 == 0 ? QStringLiteral("B1") : QStringLiteral("B2");
        else
            line[Col::Batch] = QStringLiteral("B3");
        line[Col::Tax] = QStringLiteral("0.00");
        line[Col::PriorCost] = QStringLiteral("8");
        line[Col::PriorUnits] = QStringLiteral("0");
        card.total += 10 * qty;
        card.lines.push_back(line);
    }
    return card;
}

// Every third card is paid in part.
inline bool paid(int k)
{
    return k % 3 == 0;
}
inline double paidAmount(int k)
{
    return 5 + k % 4;
}

// Every fifth card is followed by a return of its first line, credited to the supplier: a
// batch-expiry card's return takes back from its batch the units its card brought there, so that
// no return takes a batch below zero, whichever workstation saves first.
inline bool returned(int k)
{
    return k % 5 == 0;
}
inline purchase::PurchaseCard returnOf(const QString& workstation, int k)
{
    purchase::PurchaseCard ret = card(workstation, k);
    ret.lines.resize(1);
    ret.total = purchase::num(ret.lines[0][purchase::Col::Total]);
    return ret;
}

} // namespace vz::test::purchases
