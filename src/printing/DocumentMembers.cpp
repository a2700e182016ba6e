#include "printing/DocumentMembers.h"

namespace vz::printing {

namespace {

using C = LineColumn;

const std::vector<DocumentMemberShape>& shapes()
{
    static const std::vector<DocumentMemberShape> table = {
        {DocumentMember::Full,
         {C::Serial, C::Qty, C::Bonus, C::ItemName, C::Batch, C::Price, C::Stax, C::DiscRate,
          C::Net, C::DiscValue},
         CountStyle::Items,
         BalanceStyle::WithGrandTotal,
         {QStringLiteral("Label29"), QStringLiteral("Label32"), QStringLiteral("Label33"),
          QStringLiteral("Label34")},
         QStringLiteral("Section5")},
    };
    return table;
}

} // namespace

const DocumentMemberShape* documentMemberShape(DocumentMember member)
{
    for (const DocumentMemberShape& shape : shapes()) {
        if (shape.member == member)
            return &shape;
    }
    return nullptr;
}

} // namespace vz::printing
