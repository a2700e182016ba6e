#pragma once

#include "data/DbHelpers.h"
#include "data/KeptWorker.h"
#include "data/Value.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QObject;

namespace vz {

class Database;

// The rows of one statement read on a thread beside the window's, with a connection of its own
// to the same database, a stretch ahead of what the window has asked for: the reader then waits
// until it is asked for more, so that a list of years of lines costs the program the rows looked
// at, not every row. The window's thread takes the rows a page at a time, moved, never copied,
// and its connection runs nothing of the statement. The reader's connection sees what is
// committed: a statement that needs the window's own connection (Database::needsThisConnection)
// is read there instead, by the caller.
class RowStream {
public:
    // How PostgreSQL runs the statement. SQLite reads a row when asked for it either way.
    enum class Plan {
        // Through a cursor, planned for a quick first page: for lists that may hold years of
        // lines or every item.
        FirstRowsFirst,
        // As a plain query, which the server may run in several processes, its whole answer
        // sent at once: for a list of some thousand rows that the engine reads through anyway
        // (a grouped list).
        WholeAnswer,
    };
    // Rows of the statement in the order read, row after row.
    struct Page {
        std::vector<Value> values;
        int rows = 0;
    };
    // The rows of a page, and so the rows read at a time.
    static constexpr int kPageRows = 256;

    // Starts reading; the first `ahead` rows are read before the reader waits to be asked for
    // more (readUpTo). A failure of the statement comes with the rows (failed()).
    RowStream(Database& db, const QString& statement, const Params& params, Plan plan,
              qint64 ahead);
    // Stops the reading at once; the reader's connection goes back to the kept ones once its
    // present step is over. Never waits for the reader.
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // `arrived` runs on `receiver`'s thread (the window's) after rows, the end or a failure came
    // in; once until the next take().
    void notifyOn(QObject* receiver, std::function<void()> arrived);
    // Asks for `rows` rows in all to be read (the rows taken and a stretch ahead).
    void readUpTo(qint64 rows);
    void readAll();

    // The result's column names, once the statement runs (hasColumns()).
    bool hasColumns() const;
    QStringList fields() const;
    // The pages read since the last take, moved out.
    std::vector<Page> take();
    // Rows read so far, taken or not.
    qint64 rowsRead() const;
    // Every row read, or the reading failed.
    bool ended() const;
    bool failed() const;
    // Throws what the reading failed with (DbError for the statement); nothing when it did not.
    void rethrowFailure() const;
    // True once at least `rows` rows are read, or the reading ended.
    bool hasRowsOrEnded(qint64 rows) const;
    // Waits on this thread for at most `milliseconds` until hasRowsOrEnded(rows); returns it.
    bool waitForRows(qint64 rows, int milliseconds) const;
    // Waits until hasRowsOrEnded(rows): a moment on this thread, then with the windows served
    // (waitOnWindows).
    void awaitRows(Database& db, qint64 rows) const;

    // Waits with the windows served until `done` answers true, through the wait `db` keeps for
    // its reads (Database::waitForReadsBeside): the box with `title` and `text` comes up if the
    // wait lasts. `done` may wait a few milliseconds for its answer itself.
    static void waitOnWindows(Database& db, const QString& title, const QString& text,
                              const std::function<bool()>& done);
    // Whether the statement's rows are read beside the window: the caller is on the window's
    // thread, and the statement needs nothing that only `db` sees.
    static bool readsBeside(const Database& db, const QString& statement);
    // Every row of the statement read on `db` itself, on the caller's thread. Throws DbError.
    static std::vector<Page> readHere(Database& db, const QString& statement, const Params& params,
                                      QStringList* fields = nullptr);
    // Every row of the statement, read beside the window while it waits on the windows, or read
    // here where the statement needs `db` itself or the caller is not on the window's thread.
    // Throws DbError.
    static std::vector<Page> readWhole(Database& db, const QString& statement, const Params& params,
                                       QStringList* fields = nullptr);
    // Every row of the statement read as readWhole reads them, each handed to `take` in the
    // statement's order: its values in the statement's column order.
    static void forEachRow(Database& db, const QString& statement, const Params& params,
                           const std::function<void(std::span<const Value> row)>& take);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

// The threads and connections kept for the statements read beside the window, with the readers
// still at work: they are stopped when their database closes.
class RowReaders {
public:
    // Threads kept with their connections: the lists of a window at once. A reader beyond them
    // opens a connection of its own.
    static constexpr int kKept = 3;

    RowReaders();
    // Stops every reader still at work, then waits for their threads.
    ~RowReaders();
    RowReaders(const RowReaders&) = delete;
    RowReaders& operator=(const RowReaders&) = delete;

    KeptWorker& threads() { return m_threads; }
    // Keeps a reader's job until it is over.
    void watch(const std::shared_ptr<RowStream::Shared>& shared, std::shared_ptr<WorkerJob> job);

private:
    struct Reader {
        std::weak_ptr<RowStream::Shared> shared;
        std::shared_ptr<WorkerJob> job;
    };
    QMutex m_mutex;
    std::vector<Reader> m_readers;
    KeptWorker m_threads{kKept};
};

} // namespace vz
