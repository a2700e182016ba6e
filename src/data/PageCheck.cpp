#include "data/PageCheck.h"

#include "data/ReadCountingVfs.h"
#include "data/SqliteHandle.h"
#include "data/WriteGate.h"
#include "platform/UiPrompt.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QThread>
#include <sqlite3.h>

namespace vz {

PageCheck::PageCheck(DatabaseTarget target, QObject* parent)
    : QObject(parent), m_target(std::move(target)), m_gate(std::make_shared<WriteGate>())
{
    m_target.readOnly = true;
    m_target.sqliteVfs = readCountingVfsName();
}

PageCheck::~PageCheck()
{
    if (!m_thread)
        return;
    {
        std::lock_guard lock(m_readerMutex);
        m_stopping = true;
        if (m_reader)
            sqlite3_interrupt(m_reader);
    }
    m_thread->wait();
}

void PageCheck::start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] { search(); }));
    m_thread->setObjectName(QStringLiteral("PageCheck"));
    m_thread->start(QThread::LowPriority);
}

void PageCheck::search()
{
    const StartupProblem found = searchPages();
    if (!m_answered)
        answer(found);
}

void PageCheck::answer(const StartupProblem& found)
{
    m_answered = true;
    std::lock_guard lock(m_readerMutex);
    if (found.fault == StartupFault::Damaged)
        m_gate->shut(found.message);
    else if (m_stopping)
        // The program is ending before the file was read through: a write still waiting (the
        // background stock check's) is refused rather than let onto a file nobody vouched for.
        m_gate->shut(QStringLiteral("The program ended before the database was searched."));
    else
        m_gate->open();
    if (m_stopping)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, found] {
            m_found = found;
            m_finished = true;
            emit finished();
        },
        Qt::QueuedConnection);
}

StartupProblem PageCheck::searchPages()
{
    StartupProblem found;
    try {
        // Qt's connections belong to the thread that opens them: this one is opened, used and
        // closed here.
        auto reader = Database::open(m_target);
        sqlite3* const handle = sqliteHandle(reader->qt());
        {
            std::lock_guard lock(m_readerMutex);
            if (m_stopping)
                return {};
            if (handle) {
                m_reader = handle;
                m_readCount = bytesReadCount(m_reader);
            }
        }
        // The reader is let go of before the connection closes, also when the search fails.
        const auto forget = qScopeGuard([this] {
            std::lock_guard lock(m_readerMutex);
            m_reader = nullptr;
            m_readCount = nullptr;
        });
        // The file is read through the map: no read call per page.
        reader->exec(QStringLiteral("PRAGMA mmap_size=%1").arg(kSqliteMapBytes));
        m_pageSize = reader->scalar(QStringLiteral("PRAGMA page_size")).toLong();
        m_pages = reader->scalar(QStringLiteral("PRAGMA page_count")).toLong();
        m_bytesBefore = bytesReadBySearch();
        if (m_beforeReading)
            m_beforeReading();
        found = findDamage(*reader, DamageSearch::WholeFile);
        m_pagesRead = m_pages.load();
        // Answered before the connection closes, which takes a while on a large file.
        answer(found);
        if (handle)
            releaseMappedPages(handle);
    } catch (const DbError& e) {
        found = problemOf(e, Backend::Sqlite);
    }
    return found;
}

namespace {

const QString kPageSearchTitle = QStringLiteral("Database Check");

QString pageSearchText(const PageCheck::Progress& progress)
{
    const QString waiting =
        QStringLiteral("Waiting for the check of the database file before anything is written "
                       "to it.");
    if (progress.total == 0)
        return waiting;
    return waiting +
           QStringLiteral("\n%1 of %2 pages read.").arg(progress.read).arg(progress.total);
}

} // namespace

Database::WindowWait PageCheck::windowWait(UiPrompt& prompt)
{
    return [&prompt,
            searching = QPointer<PageCheck>(this)](const Database::WorkWhileWaiting& meanwhile) {
        prompt.waitWhile(kPageSearchTitle, [&]() -> std::optional<PromptProgress> {
            if (!searching || searching->isFinished())
                return std::nullopt;
            const bool more = meanwhile && meanwhile();
            const Progress progress = searching->progress();
            return PromptProgress{pageSearchText(progress), progress.read, progress.total, more};
        });
    };
}

PageCheck::Progress PageCheck::progress() const
{
    const qint64 total = m_pages;
    const qint64 pageSize = m_pageSize;
    if (total > 0 && pageSize > 0 && m_pagesRead < total) {
        const qint64 bytes = bytesReadBySearch();
        if (bytes > 0) {
            const qint64 read = (bytes - m_bytesBefore) / pageSize;
            // A page may be read twice (the page cache is small): the count never goes back.
            m_pagesRead = std::max<qint64>(m_pagesRead, qBound(qint64(0), read, total));
        }
    }
    return {m_pagesRead, total};
}

qint64 PageCheck::bytesReadBySearch() const
{
    std::lock_guard lock(m_readerMutex);
    return m_readCount ? m_readCount->load(std::memory_order_relaxed) : 0;
}

} // namespace vz
