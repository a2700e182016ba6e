#include "sales/SalesText.h"

#include "report/Formatter.h"

namespace vz::sales {

QString wholeText(double value)
{
    return Formatter::formatNumber(value, QStringLiteral("0"));
}

QString shownText(const Value& value)
{
    return value.textOr(QString());
}

} // namespace vz::sales
