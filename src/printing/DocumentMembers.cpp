/*
 * Keeps the differences between document members as data: one table for the page layouts, one for
 * the thermal slips, and a lookup by member into each. Both lookups return a pointer into static
 * storage, which the caller must not free, or nullptr when the member has no entry in that table.
 * No member sits in both tables, so a miss in one says nothing about the other.
 */
#include "printing/DocumentMembers.h"

namespace vz::printing {

namespace {

using C = LineColumn;

// The table is built on the first call and shared by later ones. Entries are positional and
// trailing fields left out take the struct's defaults, so a new field belongs at the end of
// DocumentMemberShape.
const std::vector<DocumentMemberShape>& shapes()
{
    // The order is the binding order to the detail text boxes, so moving an entry prints a column
    // in another box.
    const std::vector<LineColumn> tenColumns = {C::Serial, C::Qty,      C::Bonus, C::ItemName,
                                                C::Batch,  C::Price,    C::Stax,  C::DiscRate,
                                                C::Net,    C::DiscValue};
    const QStringList footerWarranty = {QStringLiteral("Label29"), QStringLiteral("Label32"),
                                        QStringLiteral("Label33"), QStringLiteral("Label34")};
    // Full2 and BatchExp name this section with an empty control list, so without a warranty the
    // whole section goes rather than single labels.
    const QString pageFooter = QStringLiteral("Section3");
    static const std::vector<DocumentMemberShape> table = {
        {DocumentMember::Dist,
         tenColumns,
         CountStyle::Items,
         BalanceStyle::WithGrandTotal,
         {QStringLiteral("Label29"), QStringLiteral("Label32"), QStringLiteral("Label33"),
          QStringLiteral("imgSign"), QStringLiteral("Line14")},
         pageFooter,
         true},
        {DocumentMember::Full, tenColumns, CountStyle::Items, BalanceStyle::WithGrandTotal,
         footerWarranty, QStringLiteral("Section5")},
        {DocumentMember::Short, tenColumns, CountStyle::Items, BalanceStyle::WithGrandTotal,
         footerWarranty, QStringLiteral("Section5")},
        {DocumentMember::Full2,
         {C::Serial, C::Qty, C::Bonus, C::ItemName, C::Batch, C::Price, C::Stax, C::DiscPercent,
          C::Net},
         CountStyle::Units,
         BalanceStyle::WithoutGrandTotal,
         {},
         pageFooter},
        {DocumentMember::BatchExp,
         {C::Serial, C::ItemName, C::Qty, C::Bonus, C::Batch, C::Expiry, C::Price, C::Stax,
          C::DiscPercent, C::Net},
         CountStyle::UnitsInLabel20,
         BalanceStyle::WithoutGrandTotal,
         {},
         pageFooter},
        {DocumentMember::Smart,
         {C::Serial, C::ItemName, C::Qty, C::Price, C::BatchCapitals, C::DiscPercent, C::Stax,
          C::Net},
         CountStyle::Items,
         BalanceStyle::NoBalance,
         {QStringLiteral("Label32"), QStringLiteral("Label34"), QStringLiteral("Label29"),
          QStringLiteral("Label45")},
         pageFooter,
         false,
         TotalsStyle::NetInWords,
         HeaderStyle::NameWithAddress},
        {DocumentMember::Pad,
         {C::Serial, C::Qty, C::ItemName, C::Price, C::DiscRate, C::Net},
         CountStyle::UnitsAndItems,
         BalanceStyle::WithoutGrandTotal,
         footerWarranty,
         QStringLiteral("Section5"),
         false,
         TotalsStyle::AllTotals,
         HeaderStyle::CnicWithAccount,
         WarrantyStyle::FirstThreeLines,
         true,
         true},
    };
    return table;
}

// The flags are withTime, discountAsPercent and balanceAndWarranty, in that order; the last two
// entries leave them all false.
const SlipMemberShape kSlips[] = {
    {DocumentMember::Thermal1, SlipSource::SavedInvoice, false, false, true},
    {DocumentMember::Thermal2, SlipSource::SavedInvoice, true, true, true},
    {DocumentMember::LastSaleThermal, SlipSource::UnsavedList},
    {DocumentMember::PurchaseThermal, SlipSource::Card},
};

} // namespace

const DocumentMemberShape* documentMemberShape(DocumentMember member)
{
    // Personal and ByCompany are in neither table, so both lookups give nullptr for them.
    for (const DocumentMemberShape& shape : shapes()) {
        if (shape.member == member)
            return &shape;
    }
    return nullptr;
}

const SlipMemberShape* slipMemberShape(DocumentMember member)
{
    for (const SlipMemberShape& shape : kSlips) {
        if (shape.member == member)
            return &shape;
    }
    return nullptr;
}

} // namespace vz::printing
