/*
 * Reads amounts back out of rendered text and checks that a printed statement adds up. Amounts
 * become doubles for the arithmetic but are compared as whole paisa, so binary tails cause no
 * false misfit. The statement check goes through the rows, then the footer sums, then the closing,
 * and returns the first thing wrong.
 */
#include "support/ShownFigures.h"

#include <QRegularExpression>

#include <cmath>

namespace vz::test {

double shownAmount(const QString& text)
{
    // "1,932.65" gives 1932.65; text that is no number, a blank cell included, gives 0.
    return QString(text).remove(QLatin1Char(',')).trimmed().toDouble();
}

qint64 paisaOf(double amount)
{
    // Rounds to the nearest paisa rather than cutting off: 1932.6499999999999 gives 193265.
    return std::llround(amount * 100);
}

double shownFigureAfterColon(const QString& line)
{
    // A line without a colon is read as a whole.
    return shownAmount(line.section(QLatin1Char(':'), -1));
}

QString tailedText(const QStringList& texts)
{
    // A point with three or more digits after it: "1932.650" matches, "1932.65" does not.
    static const QRegularExpression tail(QStringLiteral("\\.\\d{3,}"));
    for (const QString& text : texts)
        if (tail.match(text).hasMatch())
            return text;
    return {};
}

QString statementMisfits(const RenderedReport& page, const QString& charges,
                         const QString& payments, const QString& balances, double opening,
                         double closing, const QString& chargeSum, const QString& paymentSum)
{
    const QStringList charged = page.texts(charges);
    const QStringList paid = page.texts(payments);
    const QStringList balance = page.texts(balances);
    // The loop below indexes all three columns by one row number, so they must be equally long; a
    // statement without rows counts as a misfit too.
    if (charged.isEmpty() || charged.size() != paid.size() || charged.size() != balance.size())
        return QStringLiteral("the columns have %1, %2 and %3 rows")
            .arg(charged.size())
            .arg(paid.size())
            .arg(balance.size());
    double running = opening;
    double chargeTotal = 0;
    double paymentTotal = 0;
    for (int row = 0; row < charged.size(); ++row) {
        // From an opening of 100.00, a charge of 50.00 and a payment of 20.00 must show 130.00.
        running += shownAmount(charged.at(row)) - shownAmount(paid.at(row));
        chargeTotal += shownAmount(charged.at(row));
        paymentTotal += shownAmount(paid.at(row));
        if (paisaOf(running) != paisaOf(shownAmount(balance.at(row))))
            return QStringLiteral("row %1 charges %2 and pays %3 but shows the balance %4")
                .arg(row + 1)
                .arg(charged.at(row), paid.at(row), balance.at(row));
    }
    // A layout without the footer passes an empty control name and skips the check; otherwise the
    // control's first text is compared.
    const auto sumMisfit = [&page](const QString& control, double sum) {
        if (control.isEmpty() || paisaOf(shownAmount(page.texts(control).value(0))) == paisaOf(sum))
            return QString();
        return QStringLiteral("%1 prints %2 under a column of %3")
            .arg(control, page.texts(control).value(0))
            .arg(sum, 0, 'f', 2);
    };
    if (const QString wrong = sumMisfit(chargeSum, chargeTotal); !wrong.isEmpty())
        return wrong;
    if (const QString wrong = sumMisfit(paymentSum, paymentTotal); !wrong.isEmpty())
        return wrong;
    if (paisaOf(opening + chargeTotal - paymentTotal) != paisaOf(closing))
        return QStringLiteral("opening %1 + charges %2 - payments %3 is not the closing %4")
            .arg(opening, 0, 'f', 2)
            .arg(chargeTotal, 0, 'f', 2)
            .arg(paymentTotal, 0, 'f', 2)
            .arg(closing, 0, 'f', 2);
    return {};
}

} // namespace vz::test
