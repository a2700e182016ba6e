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

} // namespace vz
