/*
 * Decides key by key what an entry box accepts. The numeric and letter filters test the code
 * against their ranges and pass the verdict through keepIf(), while the text filter looks it up in
 * a list of refused characters.
 */
#include "data/KeyFilters.h"

namespace vz {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

// Backspace and Enter pass every numeric filter; "- . /" and the digits are 45..57.
bool isDateChar(int key)
{
    return key >= '-' && key <= '9';
}

int keepIf(int key, bool keep)
{
    return keep ? key : 0;
}

} // namespace

int DigitsOnly(int key)
{
    return keepIf(key, key == kBackspace || key == kEnter || isDigit(key));
}

int DecimalKey(int key)
{
    return keepIf(key, key == kBackspace || key == kEnter || key == '.' || isDigit(key));
}

int SignedDecimalKey(int key)
{
    return keepIf(key,
                  key == kBackspace || key == kEnter || key == '-' || key == '.' || isDigit(key));
}

int DateKey(int key)
{
    return keepIf(key, key == kBackspace || key == kEnter || isDateChar(key));
}

int QtyKey(int key)
{
    // Only the small letter is added to the date characters: 'k' (107) is kept, 'K' (75) gives 0.
    return keepIf(key, key == kBackspace || key == kEnter || isDateChar(key) || key == 'k');
}

int LettersOnly(int key)
{
    // Unlike the numeric filters this one does not keep Enter.
    return keepIf(key, key == kBackspace || key == ' ' || (key >= 'A' && key <= 'Z') ||
                           (key >= 'a' && key <= 'z'));
}

QString SafeTextKey(int key)
{
    static const QString unsafe = QStringLiteral("\"&'*,/:;");
    // The range is tested first because a QChar holds 16 bits; codes outside it are kept. 'A'
    // gives "65", a comma "0".
    const bool keep = key < 0 || key > 0xFFFF || !unsafe.contains(QChar(key));
    return QString::number(keep ? key : 0);
}

} // namespace vz
