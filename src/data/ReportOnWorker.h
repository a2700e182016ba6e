#pragma once

#include "data/Value.h"
#include "report/RenderedReport.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

#include <QDate>

#include <functional>

namespace vz {

class Database;
class ReportPresenter;
class ReportProgress;

// A report's build on the worker: it reads what it needs through the worker's connection and
// lays the report out, telling `progress` as it goes.
using ReportBuild = std::function<RenderedReport(Database& own, ReportProgress& progress)>;

// Runs `build` on a worker with a connection of its own to the same database, while the window's
// thread serves its events at the presenter's progress. The first page goes to the presenter as
// soon as it is laid out (unless the presenter takes whole reports only); the later pages, the
// page count and the totals of the whole report come into it as the build goes on (the presenter
// hears of them through grew()). Escape on the progress stops the build at once: a report
// already presented is withdrawn and ReportCancelled thrown. A failure withdraws it too and is
// thrown as the build threw it.
RenderedReport BuildReportOnWorker(const Database& db, const ReportBuild& build,
                                   ReportPresenter& presenter);

// ShowReport with the statement read and the report laid out on a worker (BuildReportOnWorker).
// The statement must read stored rows only: the window's connection's temporary tables and its
// open transaction are not seen from the worker.
RenderedReport ShowReportOnWorker(const Database& db, ReportLayout layout, const QString& sql,
                                  const QList<Value>& params, const QDate& today,
                                  ReportPresenter& presenter);

// ShowReportData with the rows laid out on a worker (BuildReportOnWorker).
RenderedReport ShowReportDataOnWorker(const Database& db, ReportLayout layout, ReportData data,
                                      const QDate& today, ReportPresenter& presenter);

} // namespace vz
