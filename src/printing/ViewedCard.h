#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vz::printing {

// What a purchase card viewer (`StCard`, `StCardEx`, `ShStCard`) shows of one saved card or
// return, for its print: the card as read, not the widgets.
struct ViewedCard {
    QString window;    // the viewer's class name
    qint32 number = 0; // the card number the viewer reads (`ViewCardNo`)
    // The lines the last opening read; 0 once the view is cleared, and then nothing prints.
    int lineCount = 0;
    // The viewer's line array, one entry of fifteen texts a line in its column order: 0 code,
    // 1 name, 2 trade price (the unit cost in `ShStCard`), 3 quantity, 4 discount %, 5 line total,
    // 6 bonus, 7 sale price (the expiry month in `StCardEx`), 8 company discount, 9 retail,
    // 10 card number, 11 batch, 12 supplier code, 13 sales tax, 14 company code.
    std::vector<QStringList> lines;
    bool isReturn = false; // the return tick `Check1`
    // The header texts as the viewer shows them: the card number label, the date label
    // ("dd - mmm - yyyy"), the supplier line of the card opened and the total ("0.00").
    QString cardNoText;
    QString dateText;
    QString supplierText;
    QString totalText;
    QDate date; // the card's date, invalid when none was read
    // The expiry the viewer shows for a line saved without one (invalid: it shows none); the
    // layouts print it for such lines too.
    QDate missingExpiry;
};

} // namespace vz::printing
