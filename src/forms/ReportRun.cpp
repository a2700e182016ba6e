#include "forms/ReportRun.h"

#include "data/AppSession.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/ReportOnWorker.h"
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
        m_presenter.presentUntilClosed(report, m_closed);
    }
    void printDirect(const RenderedReport& report, int copies) override
    {
        m_presenter.printDirect(report, copies);
    }
    ReportProgress* buildProgress() override { return m_presenter.buildProgress(); }
    void grew(bool complete) override { m_presenter.grew(complete); }
    void withdraw() override { m_presenter.withdraw(); }
    void builtPages(int pages) override { m_presenter.builtPages(pages); }

private:
    ReportPresenter& m_presenter;
    std::function<void()> m_closed;
};

} // namespace

bool runReport(AppSession& session, ReportPresenter* presenter,
               const std::function<std::optional<ReportRequest>()>& request)
{
    try {
        const std::optional<ReportRequest> refusedOrAsked = request();
        if (!refusedOrAsked)
            return false;
        const ReportRequest& asked = *refusedOrAsked;
        ReportLayout layout = LayoutLoader::load(asked.layout);
        for (const auto& [label, caption] : asked.captions)
            layout.setCaption(label, caption);
        if (asked.adjust)
            asked.adjust(layout);
        if (asked.businessHeader)
            FillReportHeader(layout, session.globals);
        if (!presenter)
            return false;
        ShownUntilClosed untilClosed(*presenter, asked.closed);
        ReportPresenter& shown = asked.closed ? untilClosed : *presenter;
        if (asked.data)
            ShowReportData(layout, *asked.data, session.services.clock.today(), shown);
        else if (asked.onWorker)
            ShowReportOnWorker(session.db(), std::move(layout), asked.rows.sql, asked.rows.params,
                               session.services.clock.today(), shown);
        else
            ShowReport(session.db(), std::move(layout), asked.rows.sql, asked.rows.params,
                       session.services.clock.today(), shown);
        return true;
    } catch (const ReportCancelled&) {
        return false; // the user stopped it
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
        return false;
    }
}

bool runReport(AppSession& session, ReportPresenter* presenter, const ReportRequest& request)
{
    return runReport(session, presenter,
                     [&request] { return std::optional<ReportRequest>(request); });
}

} // namespace vz::forms
