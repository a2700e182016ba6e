#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <variant>

namespace vz {

// A loosely typed value as the database helpers return it. Empty (no value at all: no row, a
// missing settings row) is kept apart from Null (a column holding no value): Empty reads as 0 and
// as "", while Null must be tested for before it can be used as a number or a text.
class Value {
public:
    enum class Kind { Empty, Null, Integer, Real, Text, Date, DateTime, Time, Bytes };

    Value() = default; // Empty
    Value(int v) : m_data(qint64(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}
    Value(const QDate& v) : m_data(v) {}
    Value(const QDateTime& v) : m_data(v) {}
    Value(const QTime& v) : m_data(v) {}
    Value(const QByteArray& v) : m_data(v) {}
    Value(bool) = delete; // yes/no values are stored as -1 and 0: say which

    static Value null();
    static Value yesNo(bool v) { return Value(v ? -1 : 0); }

    Kind kind() const;
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }
    bool isDate() const { return kind() == Kind::Date || kind() == Kind::DateTime; }

    // True when the value can be read as a number: Empty, a number, or a text that holds one.
    bool readsAsNumber() const;

    // Number conversions. Empty reads as 0; a numeric text reads as its number. Null, a text
    // that is no number, dates and bytes throw ValueError.
    double toDouble() const;
    // Whole number rounded to the nearest, halves to even (as the numbering rule converts).
    qint64 toLong() const;
    // Text: Empty reads as ""; numbers in their plain decimal form; dates as ISO text.
    // Null throws ValueError.
    QString toText() const;

    // The same conversions with a fallback where the value is Null or cannot be converted.
    double numberOr(double fallback) const;
    QString textOr(const QString& fallback) const;

    QDate toDate() const; // invalid date when the value holds none
    QDateTime toDateTime() const;
    QTime toTime() const;
    QByteArray toBytes() const;

    QVariant toVariant() const; // Empty and Null both become a null QVariant
    static Value fromVariant(const QVariant& v);

    bool operator==(const Value& other) const;
    QString debugText() const; // kind and value, for test output

private:
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    using Data = std::variant<std::monostate, NullTag, qint64, double, QString, QDate, QDateTime,
                              QTime, QByteArray>;
    Data m_data;
};

class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a number as the system reads typed numbers: blanks around it allowed, '.' decimal point.
std::optional<double> parseNumber(const QString& text);

// The plain decimal form of a number: no exponent, no thousands separator, no trailing zeros.
QString plainNumberText(double v);

} // namespace vz

Q_DECLARE_METATYPE(vz::Value)
