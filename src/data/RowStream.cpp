#include "data/RowStream.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/ServerCursor.h"
#include "data/SqliteHandle.h"
#include "platform/UiPrompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QWaitCondition>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace vz {

namespace {

constexpr qint64 kEveryRow = std::numeric_limits<qint64>::max();
// The most rows a server's cursor is asked for at a time.
constexpr int kLargestFetch = 8192;
// How long the window's thread waits for rows that come at once, as a streaming plan's first page
// does, before it waits with the windows served: no frame is missed, and no loop runs for them.
constexpr int kAtOnceMs = 10;

const QString kReadTitle = QStringLiteral("List");
const QString kReadText = QStringLiteral("Reading the list");

// The columns of a statement's answer, and whether each can hold a stored date (asked once per
// column, not once per value).
struct AnswerColumns {
    QStringList fields;
    std::vector<bool> dated;

    AnswerColumns(const Database& db, const QSqlRecord& record)
    {
        for (int c = 0; c < record.count(); ++c) {
            fields << record.fieldName(c);
            dated.push_back(db.dialect().restoresDates(fields.last()));
        }
    }

    void takeRow(const Database& db, const QSqlQuery& query, RowStream::Page& page) const
    {
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const QVariant raw = query.value(int(c));
            page.values.push_back(dated[size_t(c)] ? db.dialect().read(raw, fields.at(c))
                                                   : Value::fromVariant(raw));
        }
        ++page.rows;
    }
};

// The end of the answer, or the failure that cut it off.
void checkEnd(const QSqlQuery& query)
{
    if (query.lastError().isValid())
        throw DbError(query.lastError().text(), query.lastError().nativeErrorCode());
}

} // namespace

struct RowStream::Shared : std::enable_shared_from_this<Shared> {
    mutable QMutex mutex;
    QWaitCondition changed;
    // The reader's side.
    bool hasColumns = false;
    QStringList fields;
    std::vector<Page> pages;
    qint64 rowsRead = 0;
    bool ended = false;
    std::exception_ptr failure;
    // The window's side.
    qint64 wanted = 0;
    bool stopped = false;
    QObject* receiver = nullptr;
    std::function<void()> arrived;
    bool noticeSent = false;
    // The reader's SQLite connection while it reads, so that a stop cuts its present step short.
    sqlite3* sqlite = nullptr;

    // With the mutex held: the window's thread hears that something came in.
    void tell()
    {
        changed.wakeAll();
        if (noticeSent || !receiver || stopped)
            return;
        noticeSent = true;
        QMetaObject::invokeMethod(
            receiver,
            [self = shared_from_this()] {
                std::function<void()> arrived;
                {
                    const QMutexLocker lock(&self->mutex);
                    self->noticeSent = false;
                    if (self->stopped)
                        return;
                    arrived = self->arrived;
                }
                if (arrived)
                    arrived();
            },
            Qt::QueuedConnection);
    }

    // With the mutex held.
    void stop()
    {
        stopped = true;
        receiver = nullptr;
        arrived = {};
        if (sqlite)
            sqlite3_interrupt(sqlite);
        changed.wakeAll();
    }

    // Waits on the reader's thread until more rows are wanted; false once stopped.
    bool awaitDemand()
    {
        const QMutexLocker lock(&mutex);
        while (!stopped && rowsRead >= wanted)
            changed.wait(&mutex);
        return !stopped;
    }

    void publish(Page page, bool last)
    {
        const QMutexLocker lock(&mutex);
        rowsRead += page.rows;
        if (page.rows > 0)
            pages.push_back(std::move(page));
        ended = ended || last;
        tell();
    }

    // With the mutex held.
    bool hasRowsOrEnded(qint64 rows) const { return ended || (hasColumns && rowsRead >= rows); }

    qint64 wantedNow() const
    {
        const QMutexLocker lock(&mutex);
        return wanted;
    }
};

namespace {

// Reads the statement's pages on the reader's connection as they are wanted.
void readPages(RowStream::Shared& s, Database& own, const QString& statement, const Params& params,
               RowStream::Plan plan)
{
    std::unique_ptr<ServerCursor> cursor;
    int fetched = RowStream::kPageRows; // asked of the cursor at the last fetch
    QSqlQuery query;
    if (own.backend() == Backend::Postgres && plan == RowStream::Plan::FirstRowsFirst) {
        cursor = std::make_unique<ServerCursor>(own, statement, params);
        query = cursor->fetch(fetched);
    } else {
        query = own.exec(statement, params);
    }
    const AnswerColumns columns(own, query.record());
    {
        const QMutexLocker lock(&s.mutex);
        s.fields = columns.fields;
        s.hasColumns = true;
        s.tell();
    }
    int inFetch = 0; // rows read of the cursor's last fetch
    qint64 read = 0;
    while (s.awaitDemand()) {
        RowStream::Page page;
        page.values.reserve(size_t(RowStream::kPageRows) * size_t(columns.fields.size()));
        bool last = false;
        while (page.rows < RowStream::kPageRows) {
            if (query.next()) {
                ++inFetch;
                columns.takeRow(own, query, page);
                continue;
            }
            checkEnd(query);
            if (!cursor || inFetch < fetched) {
                last = true;
                break;
            }
            // The cursor's rows asked for are through: as many more as the window wants.
            const qint64 wanted = s.wantedNow() - read - page.rows;
            fetched = int(std::clamp<qint64>(wanted, RowStream::kPageRows, kLargestFetch));
            query = cursor->fetch(fetched);
            inFetch = 0;
        }
        read += page.rows;
        s.publish(std::move(page), last);
        if (last)
            return;
    }
}

void readStatement(const std::shared_ptr<RowStream::Shared>& s, Database& own,
                   const QString& statement, const Params& params, RowStream::Plan plan)
{
    {
        const QMutexLocker lock(&s->mutex);
        if (s->stopped)
            return;
        s->sqlite = sqliteHandle(own.qt());
    }
    std::exception_ptr failure;
    try {
        readPages(*s, own, statement, params, plan);
    } catch (...) {
        failure = std::current_exception();
    }
    const QMutexLocker lock(&s->mutex);
    s->sqlite = nullptr;
    s->failure = failure;
    s->ended = true;
    s->tell();
}

} // namespace

RowStream::RowStream(Database& db, const QString& statement, const Params& params, Plan plan,
                     qint64 ahead)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->wanted = ahead;
    db.letHeldWritesThrough();
    RowReaders& readers = db.rowReaders();
    std::shared_ptr<WorkerJob> job =
        readers.threads().start(db.target(), QStringLiteral("List reader"),
                                [shared = m_shared, statement, params, plan](Database& own) {
                                    readStatement(shared, own, statement, params, plan);
                                });
    readers.watch(m_shared, std::move(job));
}

RowStream::~RowStream()
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->stop();
}

void RowStream::notifyOn(QObject* receiver, std::function<void()> arrived)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->receiver = receiver;
    m_shared->arrived = std::move(arrived);
    if (m_shared->hasColumns || m_shared->ended)
        m_shared->tell();
}

void RowStream::readUpTo(qint64 rows)
{
    const QMutexLocker lock(&m_shared->mutex);
    if (rows > m_shared->wanted) {
        m_shared->wanted = rows;
        m_shared->changed.wakeAll();
    }
}

void RowStream::readAll()
{
    readUpTo(kEveryRow);
}

bool RowStream::hasColumns() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->hasColumns;
}

QStringList RowStream::fields() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->fields;
}

std::vector<RowStream::Page> RowStream::take()
{
    const QMutexLocker lock(&m_shared->mutex);
    return std::exchange(m_shared->pages, {});
}

qint64 RowStream::rowsRead() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->rowsRead;
}

bool RowStream::ended() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->ended;
}

bool RowStream::failed() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->failure != nullptr;
}

void RowStream::rethrowFailure() const
{
    std::exception_ptr failure;
    {
        const QMutexLocker lock(&m_shared->mutex);
        failure = m_shared->failure;
    }
    if (failure)
        std::rethrow_exception(failure);
}

bool RowStream::hasRowsOrEnded(qint64 rows) const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->hasRowsOrEnded(rows);
}

bool RowStream::waitForRows(qint64 rows, int milliseconds) const
{
    const QDeadlineTimer deadline(milliseconds);
    const QMutexLocker lock(&m_shared->mutex);
    while (!m_shared->hasRowsOrEnded(rows)) {
        if (!m_shared->changed.wait(&m_shared->mutex, deadline))
            return m_shared->hasRowsOrEnded(rows);
    }
    return true;
}

void RowStream::awaitRows(Database& db, qint64 rows) const
{
    if (waitForRows(rows, kAtOnceMs))
        return;
    // Each look waits a moment for the rows itself: they show as soon as they are read.
    waitOnWindows(db, kReadTitle, kReadText, [this, rows] { return waitForRows(rows, kAtOnceMs); });
}

void RowStream::waitOnWindows(Database& db, const QString& title, const QString& text,
                              const std::function<bool()>& done)
{
    const auto waiting = [&]() -> std::optional<PromptProgress> {
        if (done())
            return std::nullopt;
        PromptProgress progress{text};
        // A timer's work could load the list that waits here again.
        progress.timersWait = true;
        // `done` waits a moment for its answer itself.
        progress.askAgainAtOnce = true;
        return progress;
    };
    // Most reads are over before a box would show: they go through no prompt.
    QElapsedTimer waited;
    waited.start();
    UiPrompt::waitWithoutBox([&]() -> std::optional<PromptProgress> {
        if (waited.elapsed() >= kWaitBoxAfterMs)
            return std::nullopt;
        return waiting();
    });
    if (done())
        return;
    if (db.readWait())
        db.readWait()(title, waiting);
    else
        UiPrompt::waitWithoutBox(waiting);
}

bool RowStream::readsBeside(const Database& db, const QString& statement)
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && !db.needsThisConnection(statement);
}

std::vector<RowStream::Page> RowStream::readHere(Database& db, const QString& statement,
                                                 const Params& params, QStringList* fields)
{
    QSqlQuery query = db.exec(statement, params);
    const AnswerColumns columns(db, query.record());
    if (fields)
        *fields = columns.fields;
    std::vector<Page> pages;
    for (bool more = true; more;) {
        Page page;
        page.values.reserve(size_t(kPageRows) * size_t(columns.fields.size()));
        while (page.rows < kPageRows && (more = query.next()))
            columns.takeRow(db, query, page);
        if (!more)
            checkEnd(query);
        if (page.rows > 0)
            pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<RowStream::Page> RowStream::readWhole(Database& db, const QString& statement,
                                                  const Params& params, QStringList* fields)
{
    if (!readsBeside(db, statement))
        return readHere(db, statement, params, fields);
    RowStream stream(db, statement, params, Plan::WholeAnswer, kEveryRow);
    stream.awaitRows(db, kEveryRow);
    stream.rethrowFailure();
    if (fields)
        *fields = stream.fields();
    return stream.take();
}

void RowStream::forEachRow(Database& db, const QString& statement, const Params& params,
                           const std::function<void(std::span<const Value> row)>& take)
{
    QStringList fields;
    const std::vector<Page> pages = readWhole(db, statement, params, &fields);
    const size_t columns = size_t(fields.size());
    for (const Page& page : pages) {
        for (size_t at = 0; at < page.values.size(); at += columns)
            take(std::span<const Value>(page.values).subspan(at, columns));
    }
}

RowReaders::RowReaders() = default;

RowReaders::~RowReaders()
{
    const QMutexLocker lock(&m_mutex);
    for (const Reader& reader : m_readers) {
        if (const std::shared_ptr<RowStream::Shared> shared = reader.shared.lock()) {
            const QMutexLocker stopping(&shared->mutex);
            shared->stop();
        }
    }
    // The jobs go with their threads once the kept ones are waited for.
}

void RowReaders::watch(const std::shared_ptr<RowStream::Shared>& shared,
                       std::shared_ptr<WorkerJob> job)
{
    const QMutexLocker lock(&m_mutex);
    // A reader whose job is over is forgotten; a job of a thread of its own waits for it then,
    // which has ended with the job.
    std::erase_if(m_readers,
                  [](const Reader& reader) { return reader.job->wait(QDeadlineTimer(0)); });
    m_readers.push_back({shared, std::move(job)});
}

} // namespace vz
