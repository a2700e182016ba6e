#pragma once

#include <QString>

#include <array>

namespace vz {
class Database;
class TextPage;
class TextWriter;
} // namespace vz

namespace vz::printing {

// What a reprint's customer lines show, from the saved invoice or from the invoice viewer.
struct PartyTexts {
    QString account;
    QString name;
    QString address;
    QString date;
    QString time;
    QString invoice;
    QString salesman;
};

// Style 0's top: `title` ("INVOICE" or a return's, invoiceTitle), business lines with
// `headings`, and the customer, address and salesman lines in normal width, ending in condensed
// print.
void style0Top(TextWriter& w, const QString& title, const std::array<QString, 10>& slot,
               bool headings, const PartyTexts& p);
// Row 73 of the settings: style 5 prints emphasised when it holds 1.
bool boldFontsOn(Database& db);
// Style 5's top: the business lines centred (with `headings`), the title, and emphasis or line
// spacing.
void style5Top(TextWriter& w, const QString& title, const std::array<QString, 10>& slot,
               bool headings, bool bold);
// Style 3's top: title, business lines with `headings`, and the customer in double width.
void style3Top(TextWriter& w, const QString& title, const std::array<QString, 10>& slot,
               bool headings, const QString& customer);
// Style 0's column heading between its rules.
void style0Heading(TextWriter& w);
// Style 3's framed column heading between its rules.
void style3Heading(TextWriter& w);
// Style 5's column heading between its rules.
void style5Heading(TextWriter& w);
// A column heading between two rules of `rule` dashes.
void ruledHeading(TextWriter& w, int rule, const QString& heading);
// Style 5's break to the next page, which shows the invoice and the page number.
void style5PageBreak(TextWriter& w, const QString& invoice, int page);
// " Account No :  ", " Name       :  ", " Address    :  ", " Salesman   :  " with date, time and
// number in the right column (styles 1 and 2, their lead blanks and right column given).
void labelledPartyLines(TextWriter& w, const PartyTexts& p, const QString& gap, int right);
// "Account No    : ", "CUSTOMER NAME : ", "Address       : " from `indent`, the right column at
// `right` with the date, `salesmanRight` and the number.
void accountPartyLines(TextWriter& w, const PartyTexts& p, int indent, int right,
                       const QString& salesmanRight);
// The same lines on the system printer's page, the right column at 53.
void pagePartyLines(TextPage& page, const PartyTexts& p, const QString& salesmanRight);

} // namespace vz::printing
