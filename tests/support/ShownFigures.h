#pragma once

#include "report/RenderedReport.h"

#include <QString>
#include <QStringList>

namespace vz::test {

// A printed or shown amount read back: thousands separators dropped.
double shownAmount(const QString& text);
qint64 paisaOf(double amount);
// The figure after the last colon of a line such as "OPENING BALANCE : 3098.50".
double shownFigureAfterColon(const QString& line);

// The first text that shows an amount with more than two decimals (a binary tail such as
// "1932.6499999999999"), "" when none does.
QString tailedText(const QStringList& texts);

// What a printed statement gets wrong, "" when it adds up: every row's balance is the one before
// it plus its charge less its payment, the footer sums (where the layout has them) are the sums
// of their columns, and the opening plus the charges less the payments is the closing.
QString statementMisfits(const RenderedReport& page, const QString& charges,
                         const QString& payments, const QString& balances, double opening,
                         double closing, const QString& chargeSum = {},
                         const QString& paymentSum = {});

} // namespace vz::test
