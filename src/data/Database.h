#pragma once

#include "data/DbError.h"
#include "data/Dialect.h"
#include "data/HeldWrites.h"
#include "data/Value.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vz {

class KeptWorker;
class RowReaders;
struct PromptProgress;
class StatementCache;
class WriteGate;

// Where a database lives: an SQLite file, or a PostgreSQL database reached through a libpq
// connection string (a service name; credentials stay in the user's libpq files).
struct DatabaseTarget {
    Backend backend = Backend::Sqlite;
    QString sqliteFile;
    QString pgConnectOptions; // e.g. "service=shop" or "dbname=x"; empty = libpq defaults
    // SQLite: a connection that cannot write at all, not even the switch to WAL.
    bool readOnly = false;
    // A closed period's archive. SQLite: `sqliteFile` is the archive, opened read-only as the
    // main database, and this current database file is attached for the tables that archives
    // leave out (settings, queues, work and scratch tables). PostgreSQL: the archive's schema,
    // searched before the current database's tables.
    QString currentFile;
    QString archiveSchema;
    // SQLite: the file layer the connection opens its files through; empty for SQLite's own.
    QByteArray sqliteVfs;

    bool isArchive() const { return !currentFile.isEmpty() || !archiveSchema.isEmpty(); }
    bool operator==(const DatabaseTarget&) const = default;
};

// How much of an SQLite file a connection reads through the memory map instead of by read calls:
// all of it, up to SQLite's largest map.
inline constexpr qint64 kSqliteMapBytes = 0x7fff0000;

// A statement failed because another connection held the lock it waited for: SQLite's "database
// is locked" in any of its forms, PostgreSQL's lock_not_available.
bool isBusy(const DbError& error, Backend backend);

// One open connection. Every statement goes through exec() with '?' placeholders and bound
// values: nothing from outside is ever joined into SQL text.
class Database {
public:
    // Opens the target; throws DbError when it cannot be opened.
    static std::unique_ptr<Database> open(const DatabaseTarget& target);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A second connection on the same target (the report data connection).
    std::unique_ptr<Database> openSecond() const;

    // The threads and connections kept for the statements read beside the window (RowStream),
    // made at the first call; their readers stop when this connection closes.
    RowReaders& rowReaders() const;
    // Whether a statement must run on this connection: it may write, or reads what only this
    // connection sees (a temporary table of its own, or any table while its transaction is open).
    bool needsThisConnection(const QString& sql) const;
    // The start's writes kept for this connection run now, as before any of its statements: what
    // is read beside it comes after them.
    void letHeldWritesThrough();
    // The box the window's thread waits under when rows read beside it take long
    // (RowStream::waitOnWindows): the wait as UiPrompt::waitWhile runs it. Set for the window's
    // connections (waitOnWindows); without it the windows are served without a box.
    using ReadWait = std::function<void(
        const QString& title, const std::function<std::optional<PromptProgress>()>& waiting)>;
    void waitForReadsBeside(ReadWait wait) { m_readWait = std::move(wait); }
    const ReadWait& readWait() const { return m_readWait; }

    // The thread and connection kept for the work this connection's windows hand beside their
    // thread (made at the first call); ended with this connection.
    KeptWorker& keptWorker() const;

    // Points this connection at what `fresh` is connected to, in place: everyone who holds this
    // connection works on the new target from now on; `fresh` is left with the old connection,
    // which closes with it. Not inside a transaction (throws DbError).
    void takeConnectionOf(const std::unique_ptr<Database>& fresh);

    const DatabaseTarget& target() const { return m_target; }
    Backend backend() const { return m_dialect.backend(); }
    const Dialect& dialect() const { return m_dialect; }
    Dialect& dialect() { return m_dialect; }
    QSqlDatabase qt() const;

    // Runs one statement; throws DbError with the database's message when it fails. The query is
    // forward-only: read it once from the first row to the last.
    //
    // A statement with values is prepared once per connection and kept by its text: each run
    // binds the values again by position. A statement without values runs straight; when it
    // creates, alters or drops something, the kept statements are prepared anew.
    QSqlQuery exec(const QString& sql, const QList<Value>& params = {});

    // How many prepared statements the connection keeps.
    qsizetype keptStatements() const;
    // How many statements exec has run on the connection: on a server each is a round trip.
    quint64 statementsRun() const { return m_statementsRun; }
    // How many statements that create, alter or drop something exec has run on the connection.
    quint64 schemaChanges() const { return m_schemaChanges; }

    // First column of the first row; Empty when there is no row. Throws DbError.
    Value scalar(const QString& sql, const QList<Value>& params = {});

    // Column `column` of the query's current row, as a Value (dates restored on SQLite).
    Value read(const QSqlQuery& query, int column) const;
    Value read(const QSqlQuery& query, const QString& column) const;
    // The first `columns` columns of the query's current row as read() reads them, as variants
    // (Empty and Null both a null variant), into `row`: for readers of many rows, which learn
    // the result's columns once a row rather than once a value.
    void readRow(const QSqlQuery& query, int columns, QVariantList& row) const;

    bool tableExists(const QString& table) const;
    bool viewExists(const QString& view) const;

    // How long a statement waits for a lock that another connection holds before it fails as
    // busy. Both engines normally wait 10 s.
    void setLockWait(int milliseconds);
    void restoreLockWait();
    // The wait in force, in milliseconds.
    int lockWait() const { return m_lockWaitMs; }

    // While one lives, a statement waits at most `milliseconds` for another connection's lock
    // (0: not at all; PostgreSQL waits its least, a millisecond, as 0 would mean no limit there)
    // and then fails as busy. For the window thread's own polls, which try again at their next
    // turn rather than hold the window. The wait in force before comes back at the end.
    class ShortLockWait {
    public:
        ShortLockWait(Database& db, int milliseconds);
        ~ShortLockWait();
        ShortLockWait(const ShortLockWait&) = delete;
        ShortLockWait& operator=(const ShortLockWait&) = delete;

    private:
        Database& m_db;
        int m_before;
    };

    // While true, work run through ignoringErrors passes a busy failure on instead of swallowing
    // it (see LockFailuresRaised).
    bool& raisesBusy() { return m_raisesBusy; }

    // A statement with its values, as exec takes them.
    struct Statement {
        QString sql;
        QList<Value> params;
    };
    // The statement that last failed as busy on this connection (another connection held the lock
    // it waited for), until forgotten: what a wait for that lock can try again to learn whether
    // the lock is free. A table held by another connection keeps out only the statements that
    // touch it, whatever locks the connection may take otherwise.
    const std::optional<Statement>& lastKeptOut() const { return m_lastKeptOut; }
    void forgetKeptOut() { m_lastKeptOut.reset(); }

    // Called by exec() before each statement while set (see WindowsServedDuringStatements), not
    // for the statements that it runs itself. Gives back the one set before.
    std::function<void()> serveBetweenStatements(std::function<void()> serve)
    {
        return std::exchange(m_betweenStatements, std::move(serve));
    }

    // How long the window's thread waits at a time for another connection's lock: a try that
    // waits longer holds the window past a frame.
    static constexpr int kLockTryMs = 20;

    // The window's connection on a server: a statement outside a transaction that finds a table
    // or row held by another connection (a save, a VACUUM FULL, a REINDEX, an ALTER TABLE) does
    // not wait for it in the server, which holds the window's thread, but through `wait`, which
    // keeps the windows alive while it tries the statement again (with `tryAgain`, true once it
    // ran) for at most `allowedMs`; true when it ran. A statement still kept out then fails as
    // busy, after as long in all as the lock wait in force. The server waits kLockTryMs at a time
    // then. Statements inside a transaction wait in the server as before: their failure would
    // end the transaction. Nothing changes on SQLite, whose readers never wait for a writer.
    // While `wait` runs, a statement that other work runs on the connection (a timer's) does not
    // wait again inside it: it fails as busy after its try.
    using LockWaitBeside =
        std::function<bool(qint64 allowedMs, const std::function<bool()>& tryAgain)>;
    void waitForLocksBeside(LockWaitBeside wait);
    bool waitsForLocksBeside() const;
    // A Transaction has begun on the connection (told by the guard, before its first statement):
    // its statements wait in the server for as long as the lock wait in force.
    void transactionBegun();
    // A Transaction has ended on the connection (told by the guard).
    void transactionEnded();

    // Every commit of this connection passes `gate` from now on (SQLite): it waits for the gate's
    // answer and is rolled back when the gate is shut; a statement so refused throws DbError with
    // the gate's account of the damage and SQLite's code for a damaged file. With `windowWait`,
    // a statement that may write and begins no work of an open transaction (a BEGIN, or a write
    // on its own) first calls it while the gate has not answered: the window's thread waits there
    // with its windows alive rather than in the commit, and takes no lock before the answer.
    // `windowWait` returns once the answer is there; it is given the work its caller goes on with
    // meanwhile (see awaitPageSearch), an empty function when there is none.
    using WorkWhileWaiting = std::function<bool()>;
    using WindowWait = std::function<void(const WorkWhileWaiting&)>;
    void passWritesThrough(std::shared_ptr<WriteGate> gate, WindowWait windowWait = {});
    // Every statement of this connection lets `held` run the work it keeps first (see HeldWrites).
    void shareHeldWrites(std::shared_ptr<HeldWrites> held);
    // Waits while the file's pages are searched behind the gate of passWritesThrough; throws
    // DbError with the gate's account of the damage (and SQLite's code for a damaged file) once
    // the search found any. What keeps a copy of the file waits here: a copy of a file that
    // nobody vouched for would be kept as a good one. `meanwhile`, when given, is called again and
    // again on the window's thread while the window waits, in parts that each return soon: true
    // while it has more to do at once, false when it has nothing for now (it is asked again a
    // little later).
    void awaitPageSearch(const WorkWhileWaiting& meanwhile = {}) const;
    // True while this connection's writes are held for the search of the file's pages (see
    // passWritesThrough): a write made now waits for its answer.
    bool writesWaitForPageSearch() const;
    // True once the search found the file damaged: no write of this connection goes through.
    bool writesRefusedForDamage() const;

    // Held while SQLite's backup copies the file on this connection, from one read snapshot that
    // the copy keeps open (DatabaseCopy). Meanwhile no statement reaches the connection: each
    // fails at once as busy ("database is locked"), so a Transaction begins nothing. A statement
    // run inside the snapshot would take the write lock there, keep it from every other
    // workstation and stop the copy, which cannot go on while its own connection writes. The
    // writes the start keeps (HeldWrites) run before the hold: nothing reads the file before
    // them. The windows served between the statements of the connection's own work hold it too
    // (WindowsServedDuringStatements): on a server, where no copy is made, that is its only use.
    class CopyHold {
    public:
        explicit CopyHold(Database& db);
        ~CopyHold() { --m_db.m_copyHolds; }
        CopyHold(const CopyHold&) = delete;
        CopyHold& operator=(const CopyHold&) = delete;

    private:
        Database& m_db;
    };

    // While one lives, this connection's statements run ahead of the writes the start keeps
    // (HeldWrites::Collecting): only for reads of what those writes leave alone, made before the
    // window waits for the search that holds them.
    class AheadOfKeptWrites {
    public:
        explicit AheadOfKeptWrites(const Database& db) : m_collecting(db.m_heldWrites.get()) {}

    private:
        HeldWrites::Collecting m_collecting;
    };

    // While one lives, the search's answer leaves the start's kept writes for the next statement
    // of a sharing connection (HeldWrites::Postponing).
    class KeptWritesPostponed {
    public:
        explicit KeptWritesPostponed(const Database& db) : m_postponing(db.m_heldWrites.get()) {}

    private:
        HeldWrites::Postponing m_postponing;
    };

    // Transaction nesting, kept by the Transaction guard.
    int& transactionDepth() { return m_transactionDepth; }
    bool& rollbackOnly() { return m_rollbackOnly; }

private:
    Database(DatabaseTarget target, QString connectionName);
    DbError failure(const QSqlError& error) const;
    // failure(), kept as the last statement kept out when it failed as busy.
    DbError failureOf(const QString& sql, const QList<Value>& params, const QSqlError& error);
    QSqlQuery run(const QString& sql, const QList<Value>& params);
    // Keeps the names of the temporary tables a statement makes or drops.
    void noteTemporaryTable(const QString& sql);
    bool waitsBesideFor(const QString& sql) const;
    // The lock wait the server is told to keep outside a transaction.
    int serverLockWait() const;
    DatabaseTarget m_target;
    QString m_connectionName;
    Dialect m_dialect;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    bool m_raisesBusy = false;
    std::optional<Statement> m_lastKeptOut;
    std::function<void()> m_betweenStatements;
    bool m_servingBetweenStatements = false;
    int m_lockWaitMs;
    LockWaitBeside m_lockWaitBeside;
    bool m_waitingBeside = false;
    // The wait was changed inside a transaction, for that transaction alone: the server's wait
    // outside one is set again at its end.
    bool m_serverLockWaitStale = false;
    int m_copyHolds = 0;
    std::shared_ptr<WriteGate> m_writeGate;
    WindowWait m_windowWait;
    std::shared_ptr<HeldWrites> m_heldWrites;
    std::unique_ptr<StatementCache> m_statements;
    quint64 m_statementsRun = 0;
    quint64 m_schemaChanges = 0;
    // The temporary tables made through exec, by their lower-case names.
    QSet<QString> m_temporaryTables;
    ReadWait m_readWait;
    mutable std::unique_ptr<KeptWorker> m_keptWorker;
    mutable std::unique_ptr<RowReaders> m_rowReaders;
};

} // namespace vz
