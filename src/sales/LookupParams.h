#pragma once

#include "data/LikePattern.h"
#include "data/TextNumber.h"
#include "data/Value.h"

#include <QString>
#include <cmath>

namespace vz::sales {

using vz::startsWithPattern;

// The account number a typed text stands for: its leading number (0 when it has none). A number
// with a fraction is no account: it is bound as Null, which equals nothing.
inline Value accountParam(const QString& typed)
{
    const double number = Val(typed);
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0)
        return Value::null();
    return Value(qint64(number));
}

} // namespace vz::sales
