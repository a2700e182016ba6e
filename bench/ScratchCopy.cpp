/*
 * Makes scratch copies of the generated database, by copying the file for SQLite and by CREATE
 * DATABASE with a template for PostgreSQL. ScratchCopies settles the backend when it is built, and
 * each call of fresh() then returns a copy that owns an open connection until takeDb() hands it
 * over.
 */
#include "ScratchCopy.h"

#include "BenchOptions.h"

#include "data/DatabaseCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace vz::bench {

namespace {

// libpq options with the database name replaced (or added).
QString withDatabaseName(const QString& options, const QString& name)
{
    // The first group keeps the space before the option, so "host=h dbname=a" becomes "host=h
    // dbname=b".
    static const QRegularExpression dbname(QStringLiteral("(^|\\s)dbname\\s*=\\s*\\S+"));
    QString result = options;
    if (result.contains(dbname))
        result.replace(dbname, QStringLiteral("\\1dbname=") + name);
    else
        result += QStringLiteral(" dbname=") + name;
    return result.trimmed();
}

QString databaseName(const QString& options)
{
    static const QRegularExpression dbname(QStringLiteral("(?:^|\\s)dbname\\s*=\\s*(\\S+)"));
    const QRegularExpressionMatch match = dbname.match(options);
    if (!match.hasMatch())
        throw DbError(QStringLiteral("--pg needs the generated database's name (dbname=...): it "
                                     "is the template of every copy."));
    return match.captured(1);
}

// Quotes inside the name are doubled, so a"b becomes "a""b"; quoting also keeps PostgreSQL from
// folding capitals to lower case.
QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

class SqliteCopy final : public ScratchCopy {
public:
    explicit SqliteCopy(Database& source)
    {
        const QString folder = m_roots.filePath(QStringLiteral("copy"));
        copyDatabaseInto(source, folder);
        DatabaseTarget target;
        target.backend = Backend::Sqlite;
        target.sqliteFile = QDir(folder).filePath(QFileInfo(source.target().sqliteFile).fileName());
        m_db = Database::open(target);
    }
    Database& db() override { return *m_db; }
    // Leaves m_db empty, so db() must not be called afterwards.
    std::unique_ptr<Database> takeDb() override { return std::move(m_db); }

private:
    std::unique_ptr<Database> m_db;
};

class PostgresCopy final : public ScratchCopy {
public:
    PostgresCopy(Database& admin, const QString& options, const QString& templateName,
                 const QString& scratchName)
        : m_admin(admin), m_scratchName(scratchName)
    {
        // A scratch database left under this name would make the CREATE below fail.
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_scratchName));
        // The template may not have other connections while it is copied: a moment's wait for
        // one that is closing.
        for (int attempt = 0;; ++attempt) {
            try {
                m_admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                 .arg(m_scratchName, quotedName(templateName)));
                break;
            } catch (const DbError&) {
                // Any DbError is retried after half a second; after 20 waits, about 10 seconds,
                // the last error goes to the caller.
                if (attempt >= 20)
                    throw;
                QThread::msleep(500);
            }
        }
        DatabaseTarget target;
        target.backend = Backend::Postgres;
        target.pgConnectOptions = withDatabaseName(options, m_scratchName);
        m_db = Database::open(target);
    }
    ~PostgresCopy() override
    {
        // PostgreSQL refuses to drop a database that is in use, so the connection closes first.
        // One handed out by takeDb() must be closed by its holder before this runs.
        m_db.reset();
        try {
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_scratchName));
        } catch (const DbError& error) {
            // Logged, not thrown, because an exception leaving a destructor ends the program.
            logLine(QStringLiteral("The scratch database was not dropped: ") + error.message());
        }
    }
    Database& db() override { return *m_db; }
    std::unique_ptr<Database> takeDb() override { return std::move(m_db); }

private:
    Database& m_admin;
    QString m_scratchName;
    std::unique_ptr<Database> m_db;
};

} // namespace

ScratchCopies::ScratchCopies(const DatabaseTarget& generated, std::unique_ptr<Database>& source,
                             QString scratchName)
    : m_generated(generated), m_scratchName(std::move(scratchName))
{
    // For SQLite the source is only borrowed: the caller keeps it, and it must stay open as long
    // as fresh() is called.
    if (generated.backend != Backend::Postgres) {
        m_source = source.get();
        return;
    }
    // The caller's own connection would block copying the template, so it is closed here and the
    // caller's pointer is null afterwards.
    source.reset();
    m_templateName = databaseName(generated.pgConnectOptions);
    DatabaseTarget admin = generated;
    admin.pgConnectOptions =
        withDatabaseName(generated.pgConnectOptions, QStringLiteral("postgres"));
    m_admin = Database::open(admin);
}

ScratchCopies::~ScratchCopies() = default;

// PostgreSQL copies share one scratch name and the admin connection, so each must be destroyed
// before the next is made and before this object goes.
std::unique_ptr<ScratchCopy> ScratchCopies::fresh()
{
    if (m_admin)
        return std::make_unique<PostgresCopy>(*m_admin, m_generated.pgConnectOptions,
                                              m_templateName, m_scratchName);
    return std::make_unique<SqliteCopy>(*m_source);
}

} // namespace vz::bench
