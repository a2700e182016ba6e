#include "data/Money.h"

#include "platform/UiPrompt.h"
#include "report/Formatter.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vz {

QString largestAmountText()
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(kLargestAmount, 'f', 2);
}

bool beyondAmountLimit(double amount)
{
    return !(std::fabs(amount) <= kLargestAmount);
}

QString amountLimitRefusal(const QString& what)
{
    return what + QStringLiteral(" can not be more than ") + largestAmountText() + QLatin1Char('.');
}

std::optional<double> amountInText(const QString& text, AmountSign sign)
{
    static const QRegularExpression positive(
        QStringLiteral("^\\s*(\\d+\\.?\\d{0,2}|\\.\\d{1,2})\\s*$"));
    static const QRegularExpression mayBeNegative(
        QStringLiteral("^\\s*-?(\\d+\\.?\\d{0,2}|\\.\\d{1,2})\\s*$"));
    if (text.trimmed().isEmpty())
        return 0.0;
    const QRegularExpression& amount = sign == AmountSign::Positive ? positive : mayBeNegative;
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    // A row of digits too long for a double reads as a figure beyond the limit.
    bool ok = false;
    const double figure = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? figure : std::numeric_limits<double>::infinity();
}

QString amountFormRefusal(const QString& what)
{
    return what + QStringLiteral(" must be a figure with at most two decimals, such as 1500.50.");
}

QString amountSignRefusal(const QString& what)
{
    return what + QStringLiteral(" can not be less than 0.");
}

std::optional<double> readBoxAmount(UiPrompt& prompt, const QString& caption, const QString& text,
                                    AmountSign sign)
{
    const std::optional<double> amount = amountInText(text, sign);
    if (amount && !beyondAmountLimit(*amount))
        return amount;
    const bool belowZero = !amount && amountInText(text, AmountSign::MayBeNegative);
    prompt.message(PromptIcon::Critical, QStringLiteral("Amount ?"),
                   amount      ? amountLimitRefusal(caption)
                   : belowZero ? amountSignRefusal(caption)
                               : amountFormRefusal(caption));
    return std::nullopt;
}

void requireAmountWithinLimit(double amount, const QString& what)
{
    if (beyondAmountLimit(amount))
        throw AmountLimitError(amountLimitRefusal(what).toStdString());
}

QString centsText(double amount)
{
    return Formatter::formatNumber(amount, QStringLiteral("0.00"), Rounding::HalfAwayFromZero);
}

namespace {

// The amount, when at least a thousandth, as the integer of its first 15 significant digits,
// rounded exactly as "%.14e" rounds them (the binary value read exactly, ties to even), with the
// power of ten `scale` such that the amount reads as digits x 10^-scale.
struct SignificantDigits {
    qint64 digits = 0;
    int scale = 0;
};

constexpr qint64 kLowest15Digits = 100000000000000;  // 10^14
constexpr qint64 kBeyond15Digits = 1000000000000000; // 10^15

qint64 powerOfTen(int exponent)
{
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// x = mantissa x 2^-shift exactly; x x 10^scale, its whole part and rounded to an integer with
// ties to even.
struct Scaled {
    qint64 whole = 0;
    qint64 rounded = 0;
};

Scaled scaled(quint64 mantissa, int shift, int scale)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) *
                                      static_cast<unsigned __int128>(powerOfTen(scale));
    const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    Scaled result;
    result.whole = static_cast<qint64>(product >> shift);
    result.rounded = result.whole;
    if (rest > half || (rest == half && (result.whole & 1)))
        ++result.rounded;
    return result;
}

// For 0.001 <= x < 1e13: the mantissa is 53 bits and its binary exponent lies between -62 and -9,
// and the decimal scale between 1 and 17, so the product fits 128 bits and the shift is positive.
// The scale is the one that puts the exact value's 15th digit at the units; its rounding may
// carry into a 16th digit (999.9999999999999 reads as 1000.00000000000), which reads the same.
SignificantDigits significantDigits(double x)
{
    int binaryExponent = 0;
    const double fraction = std::frexp(x, &binaryExponent);
    const auto mantissa = static_cast<quint64>(std::ldexp(fraction, 53));
    const int shift = 53 - binaryExponent;
    int scale = 14 - static_cast<int>(std::floor(std::log10(x)));
    Scaled value = scaled(mantissa, shift, scale);
    while (value.whole >= kBeyond15Digits) {
        --scale;
        value = scaled(mantissa, shift, scale);
    }
    while (value.whole < kLowest15Digits) {
        ++scale;
        value = scaled(mantissa, shift, scale);
    }
    return {value.rounded, scale};
}

} // namespace

double roundToCents(double amount)
{
    // The same rule as centsText, worked on integers: ledger walks round every row, and the text
    // route cost more than the rest of a 2,000-row walk. Amounts of ten thousand billion and
    // more keep the text route, where the cents no longer fit a double's exact integers.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e13)
        return QLocale::c().toDouble(centsText(amount));
    // Below a thousandth the 15 digits hold no half cent.
    const double magnitude = std::fabs(amount);
    if (magnitude < 0.001)
        return 0.0;
    // Below a thousand million the fifteen digits reach at least six places below the cent, so
    // an amount that lies well clear of a half cent has the cents of its nearest whole count of
    // cents: the running sums of cent amounts, a hair off whole cents, are rounded so.
    if (magnitude < 1e9) {
        const double scaledCents = amount * 100.0;
        const double nearest = std::round(scaledCents);
        if (std::fabs(scaledCents - nearest) <= 0.25)
            return nearest == 0.0 ? 0.0 : nearest / 100.0;
    }
    const SignificantDigits read = significantDigits(magnitude);
    // The cents are the digits times 10^(2 - scale): digits below the cent are dropped, halves
    // away from zero.
    const int dropped = read.scale - 2;
    qint64 cents = read.digits;
    if (dropped > 0) {
        const qint64 unit = powerOfTen(dropped);
        cents = read.digits / unit + ((read.digits % unit) * 2 >= unit ? 1 : 0);
    } else {
        cents *= powerOfTen(-dropped);
    }
    if (cents == 0)
        return 0.0;
    return (amount < 0 ? -double(cents) : double(cents)) / 100.0;
}

Value amountValue(double amount)
{
    // Adding zero turns a -0 into 0.
    return Value(roundToCents(amount) + 0.0);
}

QString shortCentsText(double amount)
{
    QString text = centsText(amount);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace vz
