/*
 * Holds one value of a varying kind and converts it on demand to a number, text, date, time or
 * bytes. The variant's active alternative is the kind, and the conversions branch on it. The
 * number and text conversions are strict and throw ValueError where they have no answer, which
 * numberOr and textOr turn into a fallback. The date, time and byte conversions give an invalid or
 * empty result instead. fromVariant and toVariant carry values from and to Qt's own variant.
 */
#include "data/Value.h"

#include <QLocale>
#include <cmath>

namespace vz {

Value Value::null()
{
    Value v;
    v.m_data = NullTag{};
    return v;
}

Value::Kind Value::kind() const
{
    // The index is cast straight to Kind, so the enum and the variant's alternatives must keep the
    // same order: qint64 has index 2, which is Integer.
    return static_cast<Kind>(m_data.index());
}

std::optional<double> parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Qt also parses "inf" and "nan"; they are refused here, so a parsed number is finite.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString plainNumberText(double v)
{
    // Whole numbers go through qint64, so 1200.0 gives "1200". The limit keeps the cast within
    // range; larger ones take the decimal form below.
    if (v == std::floor(v) && std::fabs(v) < 9.0e15)
        return QString::number(static_cast<qint64>(v));
    // The shortest plain decimal that reads back as the same number: 9999999.99 is stored as
    // 9999999.9900000002..., which ten fixed decimals would show.
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

bool Value::readsAsNumber() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Integer:
    case Kind::Real:
        return true;
    case Kind::Text:
        return parseNumber(std::get<QString>(m_data)).has_value();
    default:
        return false;
    }
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Empty:
        return 0.0;
    case Kind::Integer:
        return static_cast<double>(std::get<qint64>(m_data));
    case Kind::Real:
        return std::get<double>(m_data);
    case Kind::Text: {
        const auto n = parseNumber(std::get<QString>(m_data));
        if (!n)
            throw ValueError("Type mismatch: '" + std::get<QString>(m_data).toStdString() +
                             "' is not a number");
        return *n;
    }
    case Kind::Null:
        throw ValueError("Invalid use of Null");
    default:
        throw ValueError("Type mismatch: the value is not a number");
    }
}

qint64 Value::toLong() const
{
    // A stored integer is returned as it is: on the way through a double it could lose digits
    // above 2^53.
    if (kind() == Kind::Integer)
        return std::get<qint64>(m_data);
    return static_cast<qint64>(std::nearbyint(toDouble())); // default rounding: halves to even
}

QString Value::toText() const
{
    switch (kind()) {
    case Kind::Empty:
        return {};
    case Kind::Null:
        throw ValueError("Invalid use of Null");
    case Kind::Integer:
        return QString::number(std::get<qint64>(m_data));
    case Kind::Real:
        return plainNumberText(std::get<double>(m_data));
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::Date:
        return std::get<QDate>(m_data).toString(Qt::ISODate);
    case Kind::DateTime:
        // Fractions of a second are dropped from the text.
        return std::get<QDateTime>(m_data).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Kind::Time:
        return std::get<QTime>(m_data).toString(QStringLiteral("HH:mm:ss"));
    case Kind::Bytes:
        return QString::fromUtf8(std::get<QByteArray>(m_data));
    }
    return {};
}

double Value::numberOr(double fallback) const
{
    try {
        return toDouble();
    } catch (const ValueError&) {
        return fallback;
    }
}

QString Value::textOr(const QString& fallback) const
{
    // Null is the one kind on which toText throws, so no catch is needed. Empty gives "", not the
    // fallback.
    if (isNull())
        return fallback;
    return toText();
}

QDate Value::toDate() const
{
    switch (kind()) {
    case Kind::Date:
        return std::get<QDate>(m_data);
    case Kind::DateTime:
        return std::get<QDateTime>(m_data).date();
    case Kind::Text: {
        const QString& t = std::get<QString>(m_data);
        // The first ten characters are the date part, so "2024-03-05 14:30:00" gives 5 March 2024.
        // A text that does not parse gives an invalid date.
        QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d;
    }
    default:
        return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::DateTime:
        return std::get<QDateTime>(m_data);
    case Kind::Date:
        return QDateTime(std::get<QDate>(m_data), QTime(0, 0));
    case Kind::Text:
        return QDateTime::fromString(std::get<QString>(m_data), Qt::ISODate);
    default:
        return {};
    }
}

QTime Value::toTime() const
{
    switch (kind()) {
    case Kind::Time:
        return std::get<QTime>(m_data);
    case Kind::DateTime:
        return std::get<QDateTime>(m_data).time();
    case Kind::Text:
        return QTime::fromString(std::get<QString>(m_data), Qt::ISODate);
    default:
        return {};
    }
}

QByteArray Value::toBytes() const
{
    if (kind() == Kind::Bytes)
        return std::get<QByteArray>(m_data);
    // Text goes out as UTF-8, the encoding in which toText reads bytes back.
    if (kind() == Kind::Text)
        return std::get<QString>(m_data).toUtf8();
    return {};
}

QVariant Value::toVariant() const
{
    switch (kind()) {
    // Empty and Null can no longer be told apart after this: fromVariant turns the null variant
    // into Null.
    case Kind::Empty:
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        return QVariant::fromValue(std::get<qint64>(m_data));
    case Kind::Real:
        return std::get<double>(m_data);
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::Date:
        return std::get<QDate>(m_data);
    case Kind::DateTime:
        return std::get<QDateTime>(m_data);
    case Kind::Time:
        return std::get<QTime>(m_data);
    case Kind::Bytes:
        return std::get<QByteArray>(m_data);
    }
    return {};
}

Value Value::fromVariant(const QVariant& v)
{
    // A variant can have a type and still be null. It must be caught before the switch, where a
    // null integer would become 0.
    if (!v.isValid() || v.isNull())
        return Value::null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value::yesNo(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QTime:
        return Value(v.toTime());
    case QMetaType::QByteArray:
        return Value(v.toByteArray());
    default:
        return Value(v.toString());
    }
}

bool Value::operator==(const Value& other) const
{
    // Integer 3 equals Real 3.0 here, while the variant's own comparison would call different
    // alternatives unequal. Text "3" and Integer 3 stay different, as do Empty and 0. Two Nulls
    // are equal, unlike in SQL.
    if (isNumber() && other.isNumber())
        return toDouble() == other.toDouble();
    return m_data == other.m_data;
}

QString Value::debugText() const
{
    switch (kind()) {
    case Kind::Empty:
        return QStringLiteral("Empty");
    case Kind::Null:
        return QStringLiteral("Null");
    case Kind::Integer:
        return QStringLiteral("Integer(%1)").arg(toText());
    case Kind::Real:
        return QStringLiteral("Real(%1)").arg(toText());
    case Kind::Text:
        return QStringLiteral("Text(\"%1\")").arg(toText());
    case Kind::Date:
        return QStringLiteral("Date(%1)").arg(toText());
    case Kind::DateTime:
        return QStringLiteral("DateTime(%1)").arg(toText());
    case Kind::Time:
        return QStringLiteral("Time(%1)").arg(toText());
    case Kind::Bytes:
        // Bytes show their count, not their content.
        return QStringLiteral("Bytes(%1)").arg(std::get<QByteArray>(m_data).size());
    }
    return {};
}

} // namespace vz
