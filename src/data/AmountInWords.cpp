/*
 * Spells a rupee amount by cutting its decimal text into digit groups from the right and putting
 * each group's words in front of those already found. AmountInWords splits off the paisa first,
 * then takes up to three digits for the lowest group and up to two for each higher one. The
 * helpers return an empty string for zero, and the groups and the paisa rely on that to drop out
 * together with their names.
 */
#include "data/AmountInWords.h"

namespace vz {

namespace {

int textAsInt(const QString& text)
{
    return static_cast<int>(Value(text).toLong());
}

} // namespace

QString DigitToWord(int value)
{
    static const char* const words[] = {"One", "Two",   "Three", "Four", "Five",
                                        "Six", "Seven", "Eight", "Nine"};
    if (value < 1 || value > 9)
        return {};
    return QLatin1String(words[value - 1]);
}

// Expects two digits, because the first character is read as the tens: "05" gives "Five", "42"
// gives "Forty Two".
QString TensToWords(const QString& value)
{
    static const char* const teens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                        "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    static const char* const tens[] = {"Twenty ", "Thirty ",  "Forty ",  "Fifty ",
                                       "Sixty ",  "Seventy ", "Eighty ", "Ninety "};
    if (value.isEmpty())
        return {};
    if (value.at(0) == QLatin1Char('1')) {
        const int n = textAsInt(value);
        return (n >= 10 && n <= 19) ? QLatin1String(teens[n - 10]) : QString();
    }
    QString result;
    const int first = value.at(0).digitValue();
    if (first >= 2 && first <= 9)
        result = QLatin1String(tens[first - 2]);
    return result + DigitToWord(value.right(1).toInt());
}

QString HundredsToWords(const QString& value)
{
    if (textAsInt(value) == 0)
        return {};
    // Padding lets the positions be read as hundreds, tens and units: "45" becomes "045" and gets
    // no "Hundred".
    const QString text = value.rightJustified(3, QLatin1Char('0'));
    QString result;
    if (text.at(0) != QLatin1Char('0'))
        result = DigitToWord(text.at(0).digitValue()) + QStringLiteral(" Hundred ");
    if (text.at(1) != QLatin1Char('0'))
        result += TensToWords(text.right(2));
    else
        result += DigitToWord(text.right(1).toInt());
    return result;
}

QString AmountInWords(const Value& amount)
{
    static const char* const groupNames[] = {"", " Thousand ", " Lacs ", " Crores "};

    QString text = amount.toText().trimmed();
    // Nine digits fill the four groups, up to 99 crores; the loop drops whatever stands left of
    // the fourth group, so a tenth digit would vanish from the words.
    if (amount.toDouble() > 999999999.99)
        return QStringLiteral("Digit excced Maximum limit");

    QString paisa;
    const int point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // The padding makes ".5" fifty paisa, and further digits are cut, not rounded: ".999"
        // gives 99.
        paisa = TensToWords((text.mid(point + 1) + QStringLiteral("00")).left(2));
        text = text.left(point).trimmed();
    }

    QString rupees;
    int group = 1;
    while (!text.isEmpty()) {
        int width = 3;
        if (group >= 2 || text.size() == 2)
            width = 2;
        else if (text.size() == 1)
            width = 1;
        const int value = textAsInt(text.right(width));
        QString words;
        if (value >= 100)
            words = HundredsToWords(text.right(3));
        else if (value >= 10)
            words = TensToWords(QString::number(textAsInt(text.right(2))));
        else
            words = DigitToWord(textAsInt(text.right(2)));
        // A group of zeros adds neither words nor name: 100000 gives only "One Lacs ".
        if (!words.isEmpty())
            rupees = words + QLatin1String(groupNames[std::min(group, 4) - 1]) + rupees;

        // Removes the digits just spelled, so 1234567 is read as 567, then 34, then 12.
        switch (group) {
        case 1:
            text = text.size() <= 2 ? QString() : text.left(text.size() - 3);
            break;
        case 2:
            text = text.size() == 1 ? QString() : text.left(text.size() - 2);
            break;
        case 3:
            text = text.size() >= 3 ? text.left(text.size() - 2) : QString();
            break;
        default:
            text.clear();
            break;
        }
        ++group;
    }

    if (rupees.isEmpty())
        rupees = QStringLiteral("No Rupees");
    else if (rupees == QLatin1String("One"))
        rupees = QStringLiteral("One Rupee");

    if (paisa == QLatin1String("One"))
        paisa = QStringLiteral(" and One Paisa");
    else if (!paisa.isEmpty())
        paisa = QStringLiteral(" and ") + paisa + QStringLiteral(" Paisas");
    return rupees + paisa;
}

} // namespace vz
