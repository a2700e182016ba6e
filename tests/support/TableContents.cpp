#include "support/TableContents.h"

#include <QCryptographicHash>
#include <QSqlRecord>

namespace vz::test {

namespace {

// Every table of the schemas a test may fill (the public one, an archive's, the connection's own
// temporary one), each as its name and its rows as XML, in one round trip.
const QString kPgDigest = QStringLiteral(
    "SELECT md5(coalesce(string_agg(n.nspname || '.' || c.relname || E'\\n' || "
    "query_to_xml(format('SELECT * FROM %I.%I', n.nspname, c.relname), true, false, '')::text, "
    "E'\\n' ORDER BY n.nspname, c.relname), '')) FROM pg_class c JOIN pg_namespace n ON n.oid = "
    "c.relnamespace WHERE c.relkind = 'r' AND ((n.nspname NOT IN ('information_schema') AND "
    "n.nspname NOT LIKE 'pg\\_%') OR n.oid = pg_my_temp_schema())");

QByteArray sqliteDigest(Database& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    QSqlQuery names = db.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (names.next())
        tables << names.value(0).toString();
    names.finish();
    for (const QString& table : std::as_const(tables)) {
        hash.addData(table.toUtf8() + '\n');
        QSqlQuery rows =
            db.exec(QStringLiteral("SELECT * FROM \"%1\"")
                        .arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
        const int columns = rows.record().count();
        while (rows.next()) {
            for (int column = 0; column < columns; ++column) {
                const QVariant value = rows.value(column);
                hash.addData(QByteArray::number(value.isNull() ? -1 : value.typeId()) + ':' +
                             value.toByteArray().toBase64() + ',');
            }
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

} // namespace

QByteArray tableContentsDigest(Database& db)
{
    if (db.dialect().isSqlite())
        return sqliteDigest(db);
    return db.scalar(kPgDigest).toText().toUtf8();
}

} // namespace vz::test
