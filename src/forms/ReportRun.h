#pragma once

#include "data/BoundQuery.h"
#include "report/ReportData.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace vz {
struct AppSession;
class Database;
class ReportLayout;
class ReportPresenter;
} // namespace vz

namespace vz::forms {

// What a window asks of one report: its layout, the bound statement of its detail rows, the
// captions it sets and whether the business name heads it.
struct ReportRequest {
    ReportRequest(QString layout, BoundQuery rows, QList<std::pair<QString, QString>> captions = {})
        : layout(std::move(layout)), rows(std::move(rows)), captions(std::move(captions))
    {
    }
    QString layout;
    BoundQuery rows;
    QList<std::pair<QString, QString>> captions;
    bool businessHeader = true;
    // Any further change of the layout before it is filled (a caption's visibility, a band).
    std::function<void(ReportLayout&)> adjust;
    // Rows read beforehand in place of the statement, bound to the fields the layout names.
    std::optional<ReportData> data;
    // What the report needs before its rows are read, whose time grows with the data: a work
    // table filled, a report command's rows read into `data`, the figures of its captions added
    // up. It runs on a worker with a connection of its own, under a box titled `preparing` under
    // which the windows repaint, and may change the request; its failure is the report's.
    std::function<void(Database& own, ReportRequest& request)> prepare;
    QString preparing = QStringLiteral("Report");
    // Runs once the window that shows the report has closed.
    std::function<void()> closed;
    // The rows read and laid out on a worker, the first page shown as soon as it is laid out
    // (ShowReportOnWorker). Only a statement that reads what the window's connection alone sees
    // (its temporary tables) is read on the window's thread.
    bool onWorker = true;
};

// The one way a window runs a report: loads the layout, runs the request's preparation, sets its
// captions, fills the business header, binds the rows and hands the report to the presenter; the
// rows are read and laid out on a worker. A failure anywhere (the request itself, reading the
// figures it needs, a layout that does not fit its page) ends in the report failure box and
// nothing is shown. A request that comes back empty was refused (it said why itself). Without a
// presenter the layout is loaded but nothing is prepared or read. The build shows on the
// presenter's progress, where the user may stop it: then nothing is shown and nothing is said.
// True when the report was shown.
bool runReport(AppSession& session, ReportPresenter* presenter,
               const std::function<std::optional<ReportRequest>()>& request);
bool runReport(AppSession& session, ReportPresenter* presenter, ReportRequest request);

// runReport for a caller that handles the failures itself: they are thrown, and a report the user
// stopped throws ReportCancelled.
void showRequestedReport(AppSession& session, ReportPresenter& presenter, ReportRequest request);

} // namespace vz::forms
