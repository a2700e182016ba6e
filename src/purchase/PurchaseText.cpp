#include "purchase/PurchaseText.h"

#include "data/TextNumber.h"
#include "data/Value.h"
#include "forms/ControlNames.h"
#include "report/Formatter.h"

#include <cmath>
#include <limits>

namespace vz::purchase {

QString fixed2(const QString& text)
{
    const std::optional<double> n = parseNumber(text);
    return n ? money(*n) : text;
}

QString wholeText(double amount)
{
    return plainNumberText(std::nearbyint(amount));
}

double num(const QString& text)
{
    return Val(text);
}

std::optional<qint32> whole32(double amount)
{
    const double whole = std::nearbyint(amount);
    if (!(whole >= double(std::numeric_limits<qint32>::min()) &&
          whole <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return qint32(whole);
}

QDate readExpiry(const QString& text)
{
    for (const char* format : {"MMM-yyyy", "dd-MMM-yyyy", "yyyy-MM-dd", "d/M/yyyy", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

QString sb1(int panel)
{
    return forms::indexed(QStringLiteral("SB1"), panel);
}

} // namespace vz::purchase
