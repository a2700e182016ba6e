#include "data/ServerCursor.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/NamedParameters.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>

namespace vz {

namespace {

const QString kCursor = QStringLiteral("vz_rows");

// A DECLARE cannot be prepared, so its values are written into the statement as literals, quoted
// by the driver exactly as it quotes them for the EXECUTE of its own prepared statements.
QString withLiterals(const QSqlDriver& driver, const Dialect& dialect, const QString& sql,
                     const Params& params)
{
    const QList<qsizetype> places = placeholderPositions(sql);
    if (places.size() != params.size())
        throw DbError(QStringLiteral("The statement's parameters and values differ in number."));
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < places.size(); ++i) {
        out += QStringView(sql).mid(from, places.at(i) - from);
        const QVariant value = dialect.bindable(params.at(i));
        QSqlField field(QString(), value.metaType());
        if (!value.isNull())
            field.setValue(value);
        out += driver.formatValue(field);
        from = places.at(i) + 1;
    }
    out += QStringView(sql).mid(from);
    return out;
}

} // namespace

ServerCursor::ServerCursor(Database& db, const QString& statement, const Params& params) : m_db(db)
{
    const QString declared = QStringLiteral("DECLARE ") + kCursor +
                             QStringLiteral(" NO SCROLL CURSOR FOR ") +
                             withLiterals(*db.qt().driver(), db.dialect(), statement, params);
    db.exec(QStringLiteral("START TRANSACTION READ ONLY"));
    try {
        db.exec(declared);
    } catch (const DbError&) {
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

ServerCursor::~ServerCursor()
{
    try {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // The connection broke: its transaction went with it.
    }
}

QSqlQuery ServerCursor::fetch(int count)
{
    return m_db.exec(QStringLiteral("FETCH FORWARD %1 FROM ").arg(std::max(count, 1)) + kCursor);
}

} // namespace vz
