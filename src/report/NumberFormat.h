#pragma once

#include <QString>

#include <array>

namespace vz {

// How a number is rounded to the digits a format shows. Formats of reports and windows round
// halves away from zero; the numbering and money rules of some windows round halves to even.
enum class Rounding { HalfAwayFromZero, HalfEven };

// A number format text ("0.00", "#,##0.00", ".00", "000", "0.00%", "0;(0);\"nil\"", "Fixed",
// "General Number", "") taken apart once, to format many numbers. Up to three sections
// "positive;negative;zero"; text in double quotes and a character after "\" are literal.
// Numbers are rounded from their 15 significant decimal digits, so 2.675 shows as "2.68" with
// "0.00"; "-0" is never shown. The general form (an empty text or "General Number") shows up to
// ten decimals within 15 significant digits.
//
// Nothing changes after it is made: one may serve several threads at once.
class NumberFormat {
public:
    explicit NumberFormat(const QString& format = QString(),
                          Rounding rounding = Rounding::HalfAwayFromZero);

    QString format(double value) const;
    // The number `value` reads as once formatted: rounded to the decimals its section shows
    // (a percent to those of its hundredths), as format() rounds it, the sign kept. A total of
    // figures shown in this format adds these. The general form shows the value as it is.
    double shown(double value) const;

private:
    // The parts of one section.
    struct Section {
        QString prefix;
        QString suffix;
        int minInteger = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool point = false;
        bool grouping = false;
        bool percent = false;
    };
    static Section parseSection(const QString& format);
    const Section& sectionOf(double value) const;
    QString formatSection(double magnitude, const Section& section, bool* zero = nullptr) const;

    Rounding m_rounding;
    bool m_general = false;
    int m_sectionCount = 0;
    std::array<Section, 3> m_sections;
};

} // namespace vz
