#pragma once

#include <QString>
#include <stdexcept>

namespace vz {

// A statement that failed, with the database's own message and, where it gives one, its error
// code.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, QString code = {})
        : std::runtime_error(message.toStdString()), m_code(std::move(code))
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    const QString& code() const { return m_code; }

private:
    QString m_code;
};

// A statement named a table the database does not have (SQLite says "no such table",
// PostgreSQL reports undefined_table). A missing column is no missing table, although
// PostgreSQL's message for it names the relation too.
inline bool isMissingTable(const DbError& error)
{
    const QString text = error.message();
    return text.contains(QLatin1String("no such table"), Qt::CaseInsensitive) ||
           error.code() == QLatin1String("42P01") ||
           (text.contains(QLatin1String("relation"), Qt::CaseInsensitive) &&
            text.contains(QLatin1String("does not exist"), Qt::CaseInsensitive) &&
            !text.contains(QLatin1String("column"), Qt::CaseInsensitive));
}

} // namespace vz
