/*
 * Sends the fixed lines of an invoice printout, those above and between its item rows, to a text
 * writer, or in one case to a system printer page. The tops for styles 0 and 3 go before their
 * column headings, because they leave the printer in the condensed print those wide headings need.
 * No state is kept here: what carries over between calls is the printer's mode and the paper
 * position. The page break repeats style 5's column heading through the same function, so a change
 * to that heading reaches continued pages too.
 */
#include "printing/PartyLines.h"

#include "data/DbHelpers.h"
#include "printing/TextPage.h"
#include "printing/TextWriter.h"

namespace vz::printing {

void style0Top(TextWriter& w, const QString& title, const std::array<QString, 10>& slot,
               bool headings, const PartyTexts& p)
{
    // Condensed print is switched off first because an earlier printout can leave it on, as this
    // function itself does at its end.
    w.control(EscP::CondensedOff).endLine();
    w.fill(30, ' ').control(EscP::CondensedOff).control(EscP::DoubleWidth).text(title);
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
    // Condensed print has to be on before style0Heading, whose 135-dash rules are too wide for an
    // 80-column line at normal width.
    w.control(EscP::Condensed).endLine();
}

bool boldFontsOn(Database& db)
{
    // The setting is compared as text after trimming: " 1 " turns emphasis on, while "01" or a
    // value without text leaves it off.
    return GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu0"),
                         QStringLiteral("nbr = ?"), {Value(73)})
               .textOr(QString())
               .trimmed() == QLatin1String("1");
}

void style5Top(TextWriter& w, const QString& title, const std::array<QString, 10>& slot,
               bool headings, bool bold)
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
    w.control(EscP::CondensedOff).control(EscP::DoubleWidth).at(18, title);
    w.control(EscP::LineFeed).endLine();
    // Emphasis is not switched off again here, so the lines that follow print with it. The 10
    // spacing is sent in this step only without emphasis; with `headings` it has already been sent
    // above.
    if (bold)
        w.control(EscP::bold(true)).endLine();
    else
        w.control(EscP::lineSpacing(10)).endLine();
}

void style3Top(TextWriter& w, const QString& title, const std::array<QString, 10>& slot,
               bool headings, const QString& customer)
{
    w.control(EscP::CondensedOff).endLine();
    w.fill(35, ' ').control(EscP::Condensed).control(EscP::DoubleWidth).text(title);
    w.control(EscP::Condensed).control(EscP::LineFeed).endLine();
    if (headings) {
        w.control(EscP::Condensed).control(EscP::DoubleWidth).at(5, slot[1]).endLine();
        w.control(EscP::CondensedOff).at(6, slot[3]).endLine();
        w.control(EscP::CondensedOff).at(6, slot[4]).control(EscP::LineFeed).endLine();
    }
    w.control(EscP::Condensed).control(EscP::DoubleWidth).at(5, "CUSTOMER :" + customer.trimmed());
    // Condensed print is set again after the double-width customer line, ready for style3Heading,
    // whose frame reaches column 123.
    w.control(EscP::Condensed).endLine();
}

void style0Heading(TextWriter& w)
{
    w.fill(135, '-').endLine();
    w.text("S#").at(8, "CODE").at(18, " QTY").at(25, "BON").at(31, "PRODUCT NAME");
    w.at(65, "Batch ").at(77, "TRADE").at(89, "GROSS").at(99, "DISC").at(111, "S.TAX");
    w.at(125, "NET AMOUNT").endLine();
    w.fill(135, '-').endLine();
}

void style3Heading(TextWriter& w)
{
    const auto rule = [&w] {
        // 115 dashes from column 9 end at 123, the column of the closing bar: "NET AMOUNT" fills
        // 112 to 121 and " |" the two after it. Moving a column means checking this sum again.
        w.at(9, QString(115, QLatin1Char('-'))).endLine();
    };
    rule();
    w.at(9, "|").at(12, "QTY").at(18, "BON").at(23, "|").at(25, "PRODUCT NAME").at(57, "BATCH");
    w.at(64, "|").at(70, "TRADE").at(77, "|").at(82, "--DISCOUNT--").at(96, "|");
    w.at(102, "S.TAX").at(112, "NET AMOUNT").text(" |").endLine();
    rule();
}

void style5Heading(TextWriter& w)
{
    // The heading text is 80 characters long, the same as its rules.
    ruledHeading(
        w, 80, "QTY  BON    ITEM NAME            BATCH   T.PRICE      STAX      DISC      AMOUNT");
}

void ruledHeading(TextWriter& w, int rule, const QString& heading)
{
    // The rule's width is not derived from the heading, so the caller must keep the two in step.
    w.fill(rule, '-').endLine();
    w.text(heading).endLine();
    w.fill(rule, '-').endLine();
}

void style5PageBreak(TextWriter& w, const QString& invoice, int page)
{
    // The break takes eleven lines: two close the old page, five are empty, one shows the invoice
    // and page, and three are the heading. No form feed is sent; the empty lines alone move the
    // paper on, so their number depends on where the caller breaks.
    w.fill(80, '-').endLine();
    w.at(60, "Continued...").endLine();
    for (int i = 0; i < 5; ++i)
        w.endLine();
    w.text("Invoice No: " + invoice).at(58, QStringLiteral("Page No : %1").arg(page));
    w.endLine();
    style5Heading(w);
}

void labelledPartyLines(TextWriter& w, const PartyTexts& p, const QString& gap, int right)
{
    // `gap` goes between each label and its value, so one function serves styles with different
    // lead blanks.
    w.text(" Account No :" + gap + p.account).at(right, "Date : " + p.date).endLine();
    w.text(" Name       :" + gap + p.name).at(right, "Time : " + p.time).endLine();
    w.text(" Address    :" + gap + p.address).at(right, "Invoice Number :" + p.invoice).endLine();
    w.text(" Salesman   :" + gap + p.salesman).endLine();
}

void accountPartyLines(TextWriter& w, const PartyTexts& p, int indent, int right,
                       const QString& salesmanRight)
{
    // The salesman text comes from `salesmanRight`; p.salesman is not read here.
    w.at(indent, "Account No    : " + p.account).at(right, "Date : " + p.date).endLine();
    w.at(indent, "CUSTOMER NAME : " + p.name.toUpper()).at(right, "Sal.Man  : " + salesmanRight);
    w.endLine();
    w.at(indent, "Address       : " + p.address).at(right, "Invoice No :" + p.invoice).endLine();
}

void pagePartyLines(TextPage& page, const PartyTexts& p, const QString& salesmanRight)
{
    // The left text is written before the right one, and the line ends only after both, so each
    // pair shares one line.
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
