/*
 * Formats numbers by a format text of up to three parts, chosen by the sign of the value. The
 * constructor either marks the format as general or parses the text into sections; format() then
 * picks a section and formatSection() scales, rounds and lays out the digits. Rounding works on
 * decimal digits held as text, in RoundedDigits. shown() shares that rounding and gives back a
 * number instead of text, so that totals can agree with the figures on paper.
 */
#include "report/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace vz {

namespace {

int digitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The exponent to_chars wrote after the 'e': a sign and two or three digits (no end mark).
int exponent(const char* at, const char* end)
{
    // "+03" gives 3 and "-02" gives -2.
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+'))
        ++at;
    int value = 0;
    for (; at < end; ++at)
        value = value * 10 + (*at - '0');
    return negative ? -value : value;
}

// The digits of a magnitude rounded to a number of decimals: the integer digits (at least one,
// no leading zeros) and then exactly that many fraction digits.
class RoundedDigits {
public:
    // Works on the 15 significant digits of the value, as printf's "%.14e" gives them, so binary
    // fractions such as 2.675 round the way they read. A value that is no number shows the
    // letters printf writes for it.
    RoundedDigits(double magnitude, int decimals, Rounding rounding)
    {
        int point = 1; // digits before the decimal point
        if (magnitude == 0) {
            m_digits = "0";
        } else if (std::isnan(magnitude)) {
            m_digits = "nan";
        } else if (std::isinf(magnitude)) {
            m_digits = "inf";
        } else {
            // Precision 14 writes one digit, a point and 14 more: 1234.5 becomes
            // "1.23450000000000e+03". Dropping the point leaves 15 digits, and the exponent 3 puts
            // the decimal point after the fourth.
            char scientific[40];
            const auto written = std::to_chars(scientific, scientific + sizeof scientific,
                                               magnitude, std::chars_format::scientific, 14);
            const char* const e = std::find(scientific, written.ptr, 'e');
            m_digits.reserve(size_t(std::max(0, decimals)) + 20);
            m_digits.assign(1, scientific[0]);
            m_digits.append(scientific + 2, size_t(e - (scientific + 2)));
            point = exponent(e + 1, written.ptr) + 1;
        }
        // Numbers below 1 need zeros in front so that one integer digit exists. For 0.05 the
        // exponent is -2 and point is -1, so two zeros go in and the digits read 0.05.
        if (point <= 0) {
            m_digits.insert(0, size_t(1 - point), '0');
            point = 1;
        }
        // The count of digits to keep, at least one. Shorter digit strings are filled with zeros,
        // so fraction() has the full number of decimals.
        const size_t keep = size_t(point + decimals);
        if (m_digits.size() < keep)
            m_digits.append(keep - m_digits.size(), '0');
        bool up = false;
        if (m_digits.size() > keep) {
            const int first = digitValue(m_digits[keep]);
            const bool restZero = std::all_of(m_digits.begin() + qsizetype(keep) + 1,
                                              m_digits.end(), [](char c) { return c == '0'; });
            // Above half rounds up. Exactly half goes up when rounding away from zero, and
            // otherwise only if the last kept digit is odd: 2.665 at two decimals gives 2.67 the
            // first way and 2.66 the second.
            if (first > 5 || (first == 5 && !restZero))
                up = true;
            else if (first == 5)
                up = rounding == Rounding::HalfAwayFromZero ||
                     digitValue(m_digits[keep - 1]) % 2 == 1;
            m_digits.resize(keep);
        }
        if (up) {
            // Carries through the nines. At two decimals 9.995 keeps "999", which turns into
            // "000"; the carry runs off the front, so a 1 is put there and the point moves, giving
            // 10.00.
            qsizetype i = qsizetype(keep) - 1;
            while (i >= 0 && m_digits[size_t(i)] == '9')
                m_digits[size_t(i--)] = '0';
            if (i >= 0) {
                ++m_digits[size_t(i)];
            } else {
                m_digits.insert(m_digits.begin(), '1');
                ++point;
            }
        }
        m_point = size_t(point);
        while (m_lead + 1 < m_point && m_digits[m_lead] == '0')
            ++m_lead;
    }

    // The views returned here and by fraction() point into m_digits, so they must not outlive this
    // object.
    std::string_view integer() const
    {
        return std::string_view(m_digits).substr(m_lead, m_point - m_lead);
    }
    std::string_view fraction() const { return std::string_view(m_digits).substr(m_point); }
    bool isZero() const
    {
        return std::all_of(m_digits.begin(), m_digits.end(), [](char c) { return c == '0'; });
    }

private:
    std::string m_digits;
    size_t m_point = 1;
    size_t m_lead = 0;
};

// Splits on ';' outside quotes.
QStringList sections(const QString& format)
{
    // Starts with one empty section, so even an empty text gives one. Quote marks stay in the
    // sections, because parseSection() reads them again.
    QStringList out{QString()};
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted)
            out << QString();
        else
            out.back() += c;
    }
    return out;
}

// Replaces three names by the format they stand for, ignoring case; other texts pass through.
// Under "percent" 0.125 shows as "12.50%".
QString namedNumberFormat(const QString& format)
{
    const QString name = format.toLower();
    if (name == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (name == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (name == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    return format;
}

QString generalNumber(double value)
{
    // A whole number (a count, a code, an invoice number) has no fraction to show.
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    if (std::fabs(value) < kExactWhole && value == std::trunc(value))
        return QString::number(qint64(value));
    // Up to ten decimals, within the 15 significant digits a number is read to: an amount of
    // millions with cents shows its cents, not the binary fraction's tail (1234567.8899999999).
    const int integerDigits = value == 0 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    // 1234567.89 has seven integer digits, which leaves eight decimals; for 0.05 the sum is above
    // ten and is held to ten.
    const int decimals = std::clamp(15 - integerDigits, 0, 10);
    QString text = QString::number(value, 'f', decimals);
    // Only the fraction's zeros go: a figure of sixteen digits keeps the zeros it ends in.
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -1e-12 prints as "-0.0000000000" and is trimmed to "-0", which must
    // lose its sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

NumberFormat::NumberFormat(const QString& format, Rounding rounding) : m_rounding(rounding)
{
    // Names are replaced before the general test and the splitting, so the rest sees only plain
    // format text. Sections beyond the room in m_sections are ignored.
    const QString text = namedNumberFormat(format);
    m_general =
        text.isEmpty() || text.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0;
    if (m_general)
        return;
    const QStringList parts = sections(text);
    m_sectionCount = int(std::min<qsizetype>(parts.size(), qsizetype(m_sections.size())));
    for (int i = 0; i < m_sectionCount; ++i)
        m_sections[size_t(i)] = parseSection(parts.at(i));
}

// Reads left to right through three states: text before the number, the number's pattern, text
// after it. "#,##0.00" yields grouping, one least integer digit and two decimals. A comma before
// the pattern is plain text.
NumberFormat::Section NumberFormat::parseSection(const QString& format)
{
    Section s;
    enum { Prefix, Number, Suffix } state = Prefix;
    bool afterPoint = false;
    for (int i = 0; i < format.size(); ++i) {
        QChar c = format.at(i);
        QString literal;
        if (c == QLatin1Char('"')) {
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            literal = format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            // Stops on the closing quote, which the loop's own step then passes over.
            i = end < 0 ? format.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            literal = format.at(++i);
        } else if (state != Suffix &&
                   (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
                    (c == QLatin1Char(',') && state == Number))) {
            state = Number;
            if (c == QLatin1Char('.')) {
                s.point = afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                // A comma in the integer part turns grouping on wherever it stands; one after the
                // point has no effect.
                s.grouping = s.grouping || !afterPoint;
            } else if (afterPoint) {
                // Both "0" and "#" allow a decimal, but only a "0" makes those up to it
                // compulsory: "0.0##" shows one to three.
                ++s.maxDecimals;
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++s.minInteger;
            }
            continue;
        } else {
            // An unquoted percent sign both scales the value and is printed as text.
            if (c == QLatin1Char('%'))
                s.percent = true;
            literal = c;
        }
        // The first literal after the pattern ends the number for good; later "0" and "#"
        // characters are text.
        if (state == Number)
            state = Suffix;
        (state == Prefix ? s.prefix : s.suffix) += literal;
    }
    return s;
}

QString NumberFormat::formatSection(double magnitude, const Section& s, bool* zero) const
{
    // Scaled before rounding, so the decimals of the format apply to the percentage.
    if (s.percent)
        magnitude *= 100;
    const RoundedDigits d(magnitude, s.maxDecimals, m_rounding);
    if (zero)
        *zero = d.isZero();
    std::string_view integer = d.integer();
    // A lone zero is dropped and comes back only through the least integer digits: 0.5 is "0.50"
    // under "0.00" but ".50" under ".00".
    if (integer == "0")
        integer = {};
    const qsizetype padded = std::max<qsizetype>(s.minInteger, qsizetype(integer.size()));
    const qsizetype separators = s.grouping && padded > 0 ? (padded - 1) / 3 : 0;
    std::string_view fraction = d.fraction();
    // Removes zeros only down to the compulsory decimals.
    while (qsizetype(fraction.size()) > s.minDecimals && fraction.back() == '0')
        fraction.remove_suffix(1);
    const qsizetype numberSize =
        padded + separators + (s.point ? 1 + qsizetype(fraction.size()) : 0);

    // The buffer starts uninitialized and is filled with no bounds check, so the size above must
    // equal exactly what the steps below write. Change one and the other must follow.
    QString out(s.prefix.size() + numberSize + s.suffix.size(), Qt::Uninitialized);
    QChar* at = std::copy(s.prefix.cbegin(), s.prefix.cend(), out.data());
    for (qsizetype i = 0; i < padded; ++i) {
        // The separator goes where the digits still to come are a multiple of three: 1234567 gets
        // one before 2 and one before 5.
        if (i > 0 && (padded - i) % 3 == 0 && separators > 0)
            *at++ = QLatin1Char(',');
        // Negative while the padding lasts: 7 under "000" gives -2, -1, 0 and so "007".
        const qsizetype digit = i - (padded - qsizetype(integer.size()));
        *at++ = QLatin1Char(digit < 0 ? '0' : integer[size_t(digit)]);
    }
    if (s.point) {
        *at++ = QLatin1Char('.');
        for (char c : fraction)
            *at++ = QLatin1Char(c);
    }
    std::copy(s.suffix.cbegin(), s.suffix.cend(), at);
    return out;
}

// Goes by the value before rounding. It must choose as format() does, or shown() would round by
// another section than the one printed.
const NumberFormat::Section& NumberFormat::sectionOf(double value) const
{
    if (value == 0 && m_sectionCount > 2)
        return m_sections[2];
    if (value < 0 && m_sectionCount > 1)
        return m_sections[1];
    return m_sections[0];
}

double NumberFormat::shown(double value) const
{
    if (m_general || !std::isfinite(value) || value == 0)
        return value;
    const Section& s = sectionOf(value);
    const double scale = s.percent ? 100.0 : 1.0;
    const RoundedDigits d(std::fabs(value) * scale, s.maxDecimals, m_rounding);
    // Reads the rounded digits back as a number and undoes the percent scale: 0.12345 under
    // "0.00%" becomes 12.35 and returns 0.1235.
    std::string digits(d.integer());
    digits += '.';
    digits += d.fraction();
    double magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Adding zero turns a -0 into 0.
    return (value < 0 ? -magnitude : magnitude) / scale + 0.0;
}

QString NumberFormat::format(double value) const
{
    if (m_general)
        return generalNumber(value);
    if (value == 0 && m_sectionCount > 2)
        return formatSection(0, m_sections[2]);
    // A negative section gets the magnitude and no minus sign, so its own text has to mark the
    // sign: -5 under "0.00;(0.00)" gives "(5.00)".
    if (value < 0 && m_sectionCount > 1)
        return formatSection(-value, m_sections[1]);
    bool zero = false;
    QString shown = formatSection(std::fabs(value), m_sections[0], &zero);
    // The minus goes ahead of the section's prefix and is left out when all shown digits are zero:
    // -0.004 under "0.00" gives "0.00".
    if (value < 0 && !zero)
        shown.prepend(QLatin1Char('-'));
    return shown;
}

} // namespace vz
