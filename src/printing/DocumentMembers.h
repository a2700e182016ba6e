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
// UnitsInLabel20: "Units : " and the units in Label20, Label19 keeping its caption;
// UnitsAndItems: "Units :" and the quantity (no bonus) in Label19, "Items : " and the line count
// in Label35, which then shows no sales tax.
enum class CountStyle { Items, Units, UnitsInLabel20, UnitsAndItems };
// NoBalance: the member has no balance block and its labels are never moved or hidden.
enum class BalanceStyle { WithGrandTotal, WithoutGrandTotal, NoBalance };
// AllTotals: net, discount, sales tax and the count; NetInWords: only the net, spelled out in
// Label20, with the business name under it.
enum class TotalsStyle { AllTotals, NetInWords };
// AccountAndSalesman: the header of every member; NameWithAddress: name, address and CNIC in
// one line, with no account, time or salesman; CnicWithAccount: the CNIC follows the account
// and the name stands alone.
enum class HeaderStyle { AccountAndSalesman, NameWithAddress, CnicWithAccount };
// Either: warranty 1 or 2 with four lines; FirstThreeLines: warranty 1 only, its first three
// lines, and the balance labels stay where they are without it.
enum class WarrantyStyle { Either, FirstThreeLines };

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
    WarrantyStyle warranty = WarrantyStyle::Either;
    // The business headings sit in the page header and the title stays where it is without them.
    bool headingsInPageHeader = false;
    // The lines print from this workstation's copy in `LastInv3`, refilled from the invoice
    // first; errors go back to the caller.
    bool padCopy = false;
};

// The thermal roll members share one run; where their lines and header come from.
enum class SlipSource { SavedInvoice, UnsavedList, Card };

struct SlipMemberShape {
    DocumentMember member;
    SlipSource source;
    bool withTime = false;          // the invoice time in Label16
    bool discountAsPercent = false; // "10%", or a blank without discount
    bool balanceAndWarranty = false;
};

// The shape of a thermal member; nullptr for any other member.
const SlipMemberShape* slipMemberShape(DocumentMember member);

// The shape of a member; nullptr for a member this table does not describe.
const DocumentMemberShape* documentMemberShape(DocumentMember member);

} // namespace vz::printing
