#include "data/DbHelpers.h"

#include <charconv>

namespace vz {

namespace {

// The sum is kept in single precision, as the totals it feeds have always been: it is rounded to
// float after every addition.
float sumFirstColumn(Database& db, const QString& statement, const Params& params)
{
    QSqlQuery query = db.exec(statement, params);
    if (!query.next())
        return 0.0f;
    const Value first = db.read(query, 0);
    if (!query.next()) {
        // A lone value is converted as it stands: a text that is no number fails.
        return first.isNull() ? 0.0f : static_cast<float>(first.toDouble());
    }
    float sum = 0.0f;
    const auto add = [&sum](const Value& v) {
        if (v.readsAsNumber())
            sum = static_cast<float>(static_cast<double>(sum) + v.toDouble());
    };
    add(first);
    do {
        add(db.read(query, 0));
    } while (query.next());
    return sum;
}

// Adds one to the last digit of a run of decimal digits, carrying to the left.
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// "0.00" of a float as it reads in its shortest decimal form (0.335f reads 0.335, not
// 0.33499...), halves rounded away from zero.
QString twoDecimals(float value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.resize(3, '0');
    std::string digits = whole + fraction.substr(0, 2);
    if (fraction[2] >= '5')
        incrementDigits(digits);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero ? "-" : "") + digits.substr(0, digits.size() - 2) + '.' +
                      digits.substr(digits.size() - 2);
    return QString::fromStdString(out);
}

} // namespace

Value SumColumn(Database& db, const QString& statement, const Params& params)
{
    return Value(static_cast<double>(sumFirstColumn(db, statement, params)));
}

QString SumColumnText(Database& db, const QString& statement, const Params& params)
{
    return twoDecimals(sumFirstColumn(db, statement, params));
}

} // namespace vz
