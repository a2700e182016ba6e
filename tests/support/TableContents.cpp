#include "support/TableContents.h"

#include "data/Schema.h"

#include <QCryptographicHash>
#include <QSqlRecord>

#include <algorithm>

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

// The rows of one table, each value with its type, as text to digest; the rows as read, or
// sorted when `sorted`.
QByteArray sqliteRowsText(Database& db, const QString& select, bool sorted)
{
    QSqlQuery rows = db.exec(select);
    const int columns = rows.record().count();
    QList<QByteArray> lines;
    while (rows.next()) {
        QByteArray line;
        for (int column = 0; column < columns; ++column) {
            const QVariant value = rows.value(column);
            line += QByteArray::number(value.isNull() ? -1 : value.typeId()) + ':' +
                    value.toByteArray().toBase64() + ',';
        }
        lines << line;
    }
    if (sorted)
        std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

// A table's name as the statements of the schema write it: bare, but for "return".
QString tableInStatement(const QString& table)
{
    if (table.compare(QLatin1String("return"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"return\"");
    return table;
}

// The statement that reads a table for its digest: every column, or all but those left out.
QString digestSelect(Database& db, const QString& table, const QStringList& leftOut)
{
    const QString from = tableInStatement(table);
    if (leftOut.isEmpty())
        return QStringLiteral("SELECT * FROM ") + from;
    const QSqlRecord record =
        db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(from)).record();
    QStringList kept;
    for (int i = 0; i < record.count(); ++i) {
        const QString column = record.fieldName(i);
        bool dropped = false;
        for (const QString& out : leftOut)
            dropped = dropped || column.compare(out, Qt::CaseInsensitive) == 0;
        if (!dropped)
            kept << column;
    }
    return QStringLiteral("SELECT %1 FROM %2").arg(kept.join(QStringLiteral(", ")), from);
}

} // namespace

QMap<QString, QByteArray> tableDigests(Database& db, const QStringList& tables,
                                       const QHash<QString, QStringList>& leftOut)
{
    QMap<QString, QByteArray> digests;
    QStringList present;
    for (const QString& table : tables) {
        if (db.tableExists(table))
            present << table;
        else
            digests.insert(table, QByteArray());
    }
    if (db.dialect().isSqlite()) {
        for (const QString& table : std::as_const(present)) {
            const QStringList out = leftOut.value(table);
            digests.insert(table,
                           QCryptographicHash::hash(
                               sqliteRowsText(db, digestSelect(db, table, out), !out.isEmpty()),
                               QCryptographicHash::Sha256)
                               .toHex());
        }
        return digests;
    }
    if (present.isEmpty())
        return digests;
    // The server lays each table's rows out as XML, in the order read or sorted by every
    // column, all tables in one round trip.
    QStringList selects;
    QList<Value> params;
    for (const QString& table : std::as_const(present)) {
        const QStringList out = leftOut.value(table);
        const QString select = digestSelect(db, table, out);
        selects << QStringLiteral("SELECT CAST(? AS text), md5(query_to_xml(CAST(? AS text), true, "
                                  "false, '')::text)");
        params << Value(table)
               << Value(out.isEmpty()
                            ? select
                            : QStringLiteral("SELECT * FROM (%1) r ORDER BY r::text").arg(select));
    }
    QSqlQuery rows = db.exec(selects.join(QStringLiteral(" UNION ALL ")), params);
    while (rows.next())
        digests.insert(db.read(rows, 0).toText(), db.read(rows, 1).toText().toUtf8());
    return digests;
}

QStringList changedTables(const QMap<QString, QByteArray>& before,
                          const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            changed << it.key();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            changed << it.key();
    }
    return changed;
}

QStringList businessTables()
{
    // The settings rows and the remote print queue belong to the shop as its documents do; the
    // work and scratch tables are each workstation's own room for what it prints and reports.
    static const QStringList kept = {QStringLiteral("info"), QStringLiteral("DefaultPrinter"),
                                     QStringLiteral("BCSetting"), QStringLiteral("RemPrint")};
    QStringList tables;
    for (const TableDef& table : schemaTables()) {
        if (!tablesKeptOutOfArchive().contains(table.name) || kept.contains(table.name))
            tables << table.name;
    }
    return tables;
}

QByteArray tableContentsDigest(Database& db)
{
    if (db.dialect().isSqlite())
        return sqliteDigest(db);
    return db.scalar(kPgDigest).toText().toUtf8();
}

} // namespace vz::test
