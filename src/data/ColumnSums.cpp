#include "data/DbHelpers.h"
#include "data/TextNumber.h"

#include "report/Formatter.h"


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

} // namespace

Value SumColumn(Database& db, const QString& statement, const Params& params)
{
    return Value(static_cast<double>(sumFirstColumn(db, statement, params)));
}

QString SumColumnText(Database& db, const QString& statement, const Params& params)
{
    return singleAmountText(sumFirstColumn(db, statement, params));
}

QString singleAmountText(float value)
{
    // The float is taken as it reads in its shortest decimal form (0.335f reads 0.335, not
    // 0.33499...), so halves round away from zero as the text shows them.
    return Formatter::formatNumber(shortestDecimal(value), QStringLiteral("0.00"), Rounding::HalfAwayFromZero);
}

} // namespace vz
