#pragma once

#include "printing/InvoicePrintRequest.h"

#include <QStringList>
#include <vector>

namespace vz::printing {

// The columns a member binds to its detail text boxes, in binding order; each source (sale,
// return, card) reads each from its own column.
enum class LineColumn {
    Serial,
    Qty,
    Bonus,
    ItemName,
    Batch,
    Price,
    Stax,
    DiscRate,    // the discount rate as a fraction, shown "0.00%"
    DiscPercent, // the stored discount percentage
    Net,
    DiscValue, // the line's discount amount
    Expiry,
    BatchCapitals, // the batch in capitals
};

// How a member shows its line count and its balance block.
// Items: "Items : " and the line count in Label19; Units: quantity plus bonus in Label19;
// UnitsInLabel20: "Units : " and the units in Label20, Label19 keeping its caption.
enum class CountStyle { Items, Units, UnitsInLabel20 };
// NoBalance: the member has no balance block and its labels are never moved or hidden.
enum class BalanceStyle { WithGrandTotal, WithoutGrandTotal, NoBalance };
// AllTotals: net, discount, sales tax and the count; NetInWords: only the net, spelled out in
// Label20, with the business name under it.
enum class TotalsStyle { AllTotals, NetInWords };
// AccountAndSalesman: the header of every member; NameWithAddress: name, address and CNIC in
// one line, with no account, time or salesman.
enum class HeaderStyle { AccountAndSalesman, NameWithAddress };

// One member's differences from the family's common steps.
struct DocumentMemberShape {
    DocumentMember member;
    std::vector<LineColumn> columns;
    CountStyle count = CountStyle::Items;
    BalanceStyle balance = BalanceStyle::WithGrandTotal;
    // Hidden together when no warranty prints; an empty list hides the whole warranty section.
    QStringList warrantyControls;
    QString warrantySection;
    // The monogram and signature pictures, and a warranty body printed without a warranty.
    bool pictures = false;
    TotalsStyle totals = TotalsStyle::AllTotals;
    HeaderStyle header = HeaderStyle::AccountAndSalesman;
};

// The shape of a member; nullptr for a member this table does not describe.
const DocumentMemberShape* documentMemberShape(DocumentMember member);

} // namespace vz::printing
