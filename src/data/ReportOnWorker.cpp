#include "data/ReportOnWorker.h"

#include "data/Database.h"
#include "data/KeptWorker.h"
#include "data/ReportFilling.h"
#include "report/ReportEngine.h"
#include "report/ReportError.h"
#include "report/ReportPresenter.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <memory>
#include <optional>

namespace vz {

namespace {

// How long the window's thread waits for the worker before it serves its events again.
constexpr int kTickMs = 20;

// What the worker tells the window's thread of the build, and the window's word to stop.
class BuildOnWorker final : public ReportProgress {
public:
    explicit BuildOnWorker(ReportPresenter& presenter) : m_presenter(presenter) {}

    void started(int) override {}
    void advanced(int done) override
    {
        rows = done;
        if (stop)
            throw ReportCancelled();
    }
    void finished() override {}
    void pageLaidOut(const RenderedReport& report) override
    {
        const int pages = report.pageCount();
        if (!m_first) {
            const QMutexLocker lock(&m_mutex);
            m_first = report;
        }
        laidOut = pages;
        m_presenter.builtPages(pages);
        if (stop)
            throw ReportCancelled();
    }

    // The report once its first page is laid out; it takes the later pages as they come.
    std::optional<RenderedReport> firstPages() const
    {
        if (laidOut == 0)
            return std::nullopt;
        const QMutexLocker lock(&m_mutex);
        return m_first;
    }

    std::atomic<int> rows = 0;
    std::atomic<int> laidOut = 0;
    std::atomic<bool> stop = false;
    RenderedReport result;

private:
    ReportPresenter& m_presenter;
    mutable QMutex m_mutex;
    std::optional<RenderedReport> m_first;
};

// The window's side of the build: its progress shown and told of the end however it ends, and a
// report presented early withdrawn when the build does not end in it.
class WindowSide {
public:
    explicit WindowSide(ReportPresenter& presenter)
        : m_presenter(presenter), m_progress(presenter.buildProgress())
    {
        if (m_progress)
            m_progress->started(-1);
    }
    ~WindowSide()
    {
        if (m_presented && !m_complete)
            m_presenter.withdraw();
        if (m_progress)
            m_progress->finished();
    }
    WindowSide(const WindowSide&) = delete;
    WindowSide& operator=(const WindowSide&) = delete;

    // Shows what the worker has laid out so far and serves the window's events; throws
    // ReportCancelled when the user stopped the build.
    void look(const BuildOnWorker& build)
    {
        // The keys first: a report stopped is not shown.
        if (m_progress)
            m_progress->advanced(build.rows);
        const int pages = build.laidOut;
        if (pages != m_pages) {
            m_pages = pages;
            const std::optional<RenderedReport> first = build.firstPages();
            if (m_presented) {
                m_presenter.grew(false);
            } else if (first && m_presenter.presentsWhileBuilding()) {
                m_presented = true;
                m_presenter.present(*first);
            }
            if (m_progress && first)
                m_progress->pageLaidOut(*first);
        }
    }

    // The build ended in `report`.
    void complete(const RenderedReport& report)
    {
        if (m_progress) {
            m_progress->finished();
            m_progress = nullptr;
        }
        m_complete = true;
        if (m_presented)
            m_presenter.grew(true);
        else
            m_presenter.present(report);
    }

private:
    ReportPresenter& m_presenter;
    ReportProgress* m_progress;
    int m_pages = 0;
    bool m_presented = false;
    bool m_complete = false;
};

} // namespace

RenderedReport BuildReportOnWorker(const Database& db, const ReportBuild& build,
                                   ReportPresenter& presenter)
{
    auto built = std::make_shared<BuildOnWorker>(presenter);
    const int lockWaitMs = db.lockWait();
    const std::shared_ptr<WorkerJob> job = db.keptWorker().start(
        db.target(), QStringLiteral("Report build"), [&, built](Database& own) {
            own.setLockWait(lockWaitMs);
            built->result = build(own, *built);
        });
    WindowSide window(presenter);
    try {
        // The events are served once more after the end: an Escape pressed meanwhile counts.
        for (bool ended = false; !ended;) {
            ended = job->wait(QDeadlineTimer(kTickMs));
            window.look(*built);
        }
        job->rethrow();
    } catch (...) {
        built->stop = true;
        job->wait();
        throw;
    }
    window.complete(built->result);
    return built->result;
}

RenderedReport ShowReportOnWorker(const Database& db, ReportLayout layout, const QString& sql,
                                  const QList<Value>& params, const QDate& today,
                                  ReportPresenter& presenter)
{
    return BuildReportOnWorker(
        db,
        [&](Database& own, ReportProgress& progress) {
            return FillReport(own, std::move(layout), sql, params, today, &progress);
        },
        presenter);
}

RenderedReport ShowReportDataOnWorker(const Database& db, ReportLayout layout, ReportData data,
                                      const QDate& today, ReportPresenter& presenter)
{
    // The rows go on the worker too, however the build ends: freeing a long report's values
    // takes as long as a copy of them.
    struct FreedWhenLaidOut {
        std::optional<ReportData>& rows;
        ~FreedWhenLaidOut() { rows.reset(); }
    };
    auto rows = std::make_shared<std::optional<ReportData>>(std::move(data));
    return BuildReportOnWorker(
        db,
        [&, rows](Database&, ReportProgress& progress) {
            const FreedWhenLaidOut freed{*rows};
            return FillReportData(layout, **rows, today, &progress);
        },
        presenter);
}

} // namespace vz
