#include "forms/ReportRun.h"

#include "data/AppSession.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "report/LayoutLoader.h"

namespace vz::forms {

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
        if (asked.data)
            ShowReportData(layout, *asked.data, session.services.clock.today(), *presenter);
        else
            ShowReport(session.db(), std::move(layout), asked.rows.sql, asked.rows.params,
                       session.services.clock.today(), *presenter);
        return true;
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
