#include "data/DbHelpers.h"
#include "data/Money.h"

#include <cmath>

namespace vz {

namespace {

// Adds in double precision with a running compensation (Neumaier's), so that the sum is the
// double nearest the exact sum of the values rather than carrying one rounding per row: 1,000
// values of 0.10 give 100 and not 99.99999999999986. The sum is no money figure of its own
// (callers sum quantities too), so it is not rounded to cents here.
class CompensatedSum {
public:
    void add(double v)
    {
        const double t = m_sum + v;
        m_compensation += std::fabs(m_sum) >= std::fabs(v) ? (m_sum - t) + v : (v - t) + m_sum;
        m_sum = t;
    }
    double value() const { return m_sum + m_compensation; }

private:
    double m_sum = 0.0;
    double m_compensation = 0.0;
};

double sumFirstColumn(Database& db, const QString& statement, const Params& params)
{
    QSqlQuery query = db.exec(statement, params);
    if (!query.next())
        return 0.0;
    const Value first = db.read(query, 0);
    if (!query.next()) {
        // A lone value is converted as it stands: a text that is no number fails.
        return first.isNull() ? 0.0 : first.toDouble();
    }
    CompensatedSum sum;
    const auto add = [&sum](const Value& v) {
        if (v.readsAsNumber())
            sum.add(v.toDouble());
    };
    add(first);
    do {
        add(db.read(query, 0));
    } while (query.next());
    return sum.value();
}

} // namespace

Value SumColumn(Database& db, const QString& statement, const Params& params)
{
    return Value(sumFirstColumn(db, statement, params));
}

QString SumColumnText(Database& db, const QString& statement, const Params& params)
{
    return centsText(sumFirstColumn(db, statement, params));
}

} // namespace vz
