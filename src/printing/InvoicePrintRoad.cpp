// Which document layout prints the sales invoice window's invoice, by the print-style ticks.

#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "printing/InvoicePrintRequest.h"

#include <cmath>

namespace vz::printing {

double InvoicePrintRequest::total() const
{
    return Val(totalText);
}

int InvoicePrintRequest::accountNo() const
{
    return int(std::nearbyint(Val(accountText)));
}

namespace {

struct StyleTick {
    const char* tick;
    DocumentMember member;
    const char* report;
};

// The saved invoice's layouts, first ticked wins.
constexpr StyleTick kSavedStyles[] = {
    {"mnuDistMono", DocumentMember::Dist, "rptInvDist"},
    {"mnuSmartInv", DocumentMember::Smart, "rptInvSmart"},
    {"mnuBEP", DocumentMember::BatchExp, "rptInvExp"},
    {"mnuPersonal", DocumentMember::Personal, "rptPersonal2"},
    {"mnuHalfP", DocumentMember::Personal, "rptInvHalfP"},
    {"mnuMemo", DocumentMember::Pad, "rptInv3"},
    {"mnuCmpStyl", DocumentMember::ByCompany, "InvRepC"},
    {"mnuThermal", DocumentMember::Thermal1, "rptInvTherm1"},
    {"mnuTherm2", DocumentMember::Thermal2, "rptInvTherm2"},
    {"mnuFPShort", DocumentMember::Short, "rptInvShort"},
    {"mnuThShort", DocumentMember::Thermal2, "rptInvThermShort"},
};

bool anyThermal(const OptionTicks& ticks)
{
    return ticks.isTicked(QStringLiteral("mnuThermal")) ||
           ticks.isTicked(QStringLiteral("mnuTherm2")) ||
           ticks.isTicked(QStringLiteral("mnuThShort"));
}

} // namespace

std::optional<std::pair<DocumentMember, QString>> documentOfStyleTick(const QString& tick)
{
    for (const StyleTick& style : kSavedStyles) {
        if (tick == QLatin1String(style.tick))
            return std::make_pair(style.member, QString(QLatin1String(style.report)));
    }
    return std::nullopt;
}

std::optional<DocumentLayoutCall> chooseInvoiceLayout(const OptionTicks& ticks,
                                                      const InvoicePrintRequest& request)
{
    if (ticks.isTicked(QStringLiteral("Drpt")))
        return std::nullopt;

    const bool balanceTick = ticks.isTicked(QStringLiteral("Prp"));
    DocumentLayoutCall call;
    call.docNo = request.invNo;
    call.sourceKind = 0;
    call.balance = request.balance;
    call.isReturn = request.isReturn;
    call.salesman = request.salesman;
    call.accountText = request.accountText;
    call.customerName = request.customerName;
    call.customerAddress = request.customerAddress;
    call.date = request.date;

    if (!request.saved) {
        // The unsaved list prints only on the thermal list or the personal layout.
        call.saved = false;
        if (anyThermal(ticks)) {
            call.member = DocumentMember::LastSaleThermal;
            call.report = QStringLiteral("rptInvThermUS");
            call.accNo = request.accountNo();
        } else {
            call.member = DocumentMember::Personal;
            call.report = QStringLiteral("rptPersonal2");
        }
        return call;
    }

    call.saved = true;
    call.member = ticks.isTicked(QStringLiteral("mnuFullpage")) ? DocumentMember::Full2
                                                                : DocumentMember::Full;
    call.report =
        call.member == DocumentMember::Full2 ? QStringLiteral("rptInv2") : QStringLiteral("rptInv");
    for (const StyleTick& style : kSavedStyles) {
        if (ticks.isTicked(QLatin1String(style.tick))) {
            call.member = style.member;
            call.report = QLatin1String(style.report);
            break;
        }
    }
    switch (call.member) {
    case DocumentMember::Thermal1:
    case DocumentMember::Thermal2:
        // A counter-sale account keeps no balance to show on the roll.
        call.showBalance = balanceTick && request.accountNo() > 3;
        break;
    case DocumentMember::ByCompany:
        // The company-wise layout lists sold units by company: a return prints on the second
        // full page, as the viewer prints it.
        if (request.isReturn) {
            call.member = DocumentMember::Full2;
            call.report = QStringLiteral("rptInv2");
            call.showBalance = balanceTick;
            break;
        }
        call.printTwice = false;
        break;
    default:
        call.showBalance = balanceTick;
        break;
    }
    return call;
}

} // namespace vz::printing
