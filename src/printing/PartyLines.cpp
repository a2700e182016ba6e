#include "printing/PartyLines.h"

#include "data/DbHelpers.h"
#include "printing/TextPage.h"
#include "printing/TextWriter.h"

namespace vz::printing {

void style0Top(TextWriter& w, const std::array<QString, 10>& slot, bool headings,
               const PartyTexts& p)
{
    w.control(EscP::CondensedOff).endLine();
    w.fill(30, ' ').control(EscP::CondensedOff).control(EscP::DoubleWidth).text("INVOICE");
    w.control(EscP::LineFeed).endLine();
    if (headings) {
        w.control(EscP::DoubleWidth).text(slot[1]).endLine();
        w.control(EscP::CondensedOff).text(slot[3]).endLine();
        w.control(EscP::CondensedOff).text(slot[4]).control(EscP::LineFeed);
        w.control(EscP::CondensedOff).endLine();
    }
    w.text("Customer :" + p.account + "/ " + p.name).endLine();
    w.text("Address  : " + p.address).at(57, "Date       :" + p.date).endLine();
    w.text("Sal.Man  : " + p.salesman).at(57, "Invoice No :" + p.invoice);
    w.control(EscP::Condensed).endLine();
}

bool boldFontsOn(Database& db)
{
    return GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu0"),
                         QStringLiteral("nbr = ?"), {Value(73)})
               .textOr(QString())
               .trimmed() == QLatin1String("1");
}

void style5Top(TextWriter& w, const std::array<QString, 10>& slot, bool headings, bool bold)
{
    w.control(EscP::CondensedOff).endLine();
    if (headings) {
        const auto centred = [](int centre, const QString& text) {
            return centre - int(text.size()) / 2;
        };
        w.control(EscP::DoubleWidth).at(centred(22, slot[1]), slot[1]).endLine();
        w.control(EscP::lineSpacing(10)).endLine();
        w.at(centred(44, slot[3]), slot[3]).endLine();
        w.at(centred(44, slot[4]), slot[4]).control(EscP::LineFeed).endLine();
        w.endLine();
    }
    w.control(EscP::CondensedOff).control(EscP::DoubleWidth).at(18, "INVOICE");
    w.control(EscP::LineFeed).endLine();
    if (bold)
        w.control(EscP::bold(true)).endLine();
    else
        w.control(EscP::lineSpacing(10)).endLine();
}

void labelledPartyLines(TextWriter& w, const PartyTexts& p, const QString& gap, int right)
{
    w.text(" Account No :" + gap + p.account).at(right, "Date : " + p.date).endLine();
    w.text(" Name       :" + gap + p.name).at(right, "Time : " + p.time).endLine();
    w.text(" Address    :" + gap + p.address).at(right, "Invoice Number :" + p.invoice).endLine();
    w.text(" Salesman   :" + gap + p.salesman).endLine();
}

void accountPartyLines(TextWriter& w, const PartyTexts& p, int indent, int right,
                       const QString& salesmanRight)
{
    w.at(indent, "Account No    : " + p.account).at(right, "Date : " + p.date).endLine();
    w.at(indent, "CUSTOMER NAME : " + p.name.toUpper()).at(right, "Sal.Man  : " + salesmanRight);
    w.endLine();
    w.at(indent, "Address       : " + p.address).at(right, "Invoice No :" + p.invoice).endLine();
}

void pagePartyLines(TextPage& page, const PartyTexts& p, const QString& salesmanRight)
{
    const auto twoColumns = [&page](const QString& left, const QString& right) {
        page.write(1, left);
        page.write(53, right);
        page.endLine();
    };
    twoColumns("Account No    : " + p.account, "Date : " + p.date);
    twoColumns("CUSTOMER NAME : " + p.name.toUpper(), "Sal.Man  : " + salesmanRight);
    twoColumns("Address       : " + p.address, "Invoice No :" + p.invoice);
}

} // namespace vz::printing
