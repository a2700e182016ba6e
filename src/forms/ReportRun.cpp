/*
 * Turns a window's request into a loaded and dressed layout and hands it, with its rows, to one of
 * three report routines. The optional preparation runs on a worker between loading and dressing,
 * so the captions it writes into the request still count. showRequestedReport lets failures
 * through; runReport wraps it, from the making of the request on, and turns the outcome into true
 * or false.
 */
#include "forms/ReportRun.h"

#include "data/AppSession.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/ReportOnWorker.h"
#include "data/WorkerRun.h"
#include "report/LayoutLoader.h"
#include "report/ReportError.h"
#include "report/ReportPresenter.h"

namespace vz::forms {

namespace {

// Shows the report until its window closes, then runs what the request asked for.
class ShownUntilClosed final : public ReportPresenter {
public:
    ShownUntilClosed(ReportPresenter& presenter, std::function<void()> closed)
        : m_presenter(presenter), m_closed(std::move(closed))
    {
    }
    void present(const RenderedReport& report) override
    {
        // Only this call adds to the wrapped presenter. printDirect does not pass m_closed on, so
        // a direct print does not run it from here.
        m_presenter.presentUntilClosed(report, m_closed);
    }
    void printDirect(const RenderedReport& report, int copies) override
    {
        m_presenter.printDirect(report, copies);
    }
    ReportProgress* buildProgress() override { return m_presenter.buildProgress(); }
    bool presentsWhileBuilding() const override { return m_presenter.presentsWhileBuilding(); }
    void grew(bool complete) override { m_presenter.grew(complete); }
    void withdraw() override { m_presenter.withdraw(); }
    void builtPages(int pages) override { m_presenter.builtPages(pages); }

private:
    ReportPresenter& m_presenter;
    std::function<void()> m_closed;
};

// Gives the layout the request's captions and the business header.
void dress(AppSession& session, const ReportRequest& asked, ReportLayout& layout)
{
    for (const auto& [label, caption] : asked.captions)
        layout.setCaption(label, caption);
    // Runs after the captions, so it may override them, and before the header, which goes into the
    // layout as adjusted.
    if (asked.adjust)
        asked.adjust(layout);
    if (asked.businessHeader)
        FillReportHeader(layout, session.globals);
}

} // namespace

void showRequestedReport(AppSession& session, ReportPresenter& presenter, ReportRequest asked)
{
    // A layout that cannot be loaded fails before the preparation.
    ReportLayout layout = LayoutLoader::load(asked.layout);
    if (asked.prepare) {
        // The request goes in by reference: captions, statement or data changed by the preparation
        // are what the steps below read. A changed layout name has no effect, as the layout is
        // already loaded.
        runOnWorker(session, asked.preparing, QStringLiteral("The report is being prepared."),
                    [&](Database& own, WorkerProgress&) { asked.prepare(own, asked); });
    }
    dress(session, asked, layout);
    ShownUntilClosed untilClosed(presenter, asked.closed);
    ReportPresenter& shown = asked.closed ? untilClosed : presenter;
    const QDate today = session.services.clock.today();
    // Rows read beforehand win over the statement, whatever onWorker says. They are looked for
    // only now because the preparation may have filled them.
    if (asked.data)
        ShowReportDataOnWorker(session.db(), std::move(layout), std::move(*asked.data), today,
                               shown);
    else if (asked.onWorker)
        ShowReportOnWorker(session.db(), std::move(layout), asked.rows.sql, asked.rows.params,
                           today, shown);
    else
        ShowReport(session.db(), std::move(layout), asked.rows.sql, asked.rows.params, today,
                   shown);
}

bool runReport(AppSession& session, ReportPresenter* presenter,
               const std::function<std::optional<ReportRequest>()>& request)
{
    try {
        std::optional<ReportRequest> refusedOrAsked = request();
        if (!refusedOrAsked)
            return false;
        // Loading and dressing still run, so a layout that fails in either ends in the failure
        // box. The answer is false even when both succeed, as nothing was shown.
        if (!presenter) {
            ReportLayout layout = LayoutLoader::load(refusedOrAsked->layout);
            dress(session, *refusedOrAsked, layout);
            return false;
        }
        showRequestedReport(session, *presenter, std::move(*refusedOrAsked));
        return true;
    } catch (const ReportCancelled&) {
        return false; // the user stopped it
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
        return false;
    }
}

bool runReport(AppSession& session, ReportPresenter* presenter, ReportRequest request)
{
    // The request is moved out, so this function is good for one call, which is all the overload
    // above makes.
    return runReport(session, presenter,
                     [&request] { return std::optional<ReportRequest>(std::move(request)); });
}

} // namespace vz::forms
