#pragma once

#include "data/ReportCommands.h"
#include "data/RunGlobals.h"
#include "data/Value.h"
#include "report/RenderedReport.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

#include <QDate>

namespace vz {

class Database;
class ReportPresenter;
class ReportProgress;

// Rows of a statement as the report engine reads them. Throws DbError.
ReportRows readReportRows(Database& db, const QString& sql, const QList<Value>& params = {});
// The result of a report command; a master-detail result becomes grouped data.
ReportData toReportData(const ReportResult& result, bool masterDetail);

// Puts the business name, address and phone into the labels Lbcomp, Lbadd and LbTel of the
// report header (or of the band named). Throws ReportError when the band lacks one of them.
void FillReportHeader(ReportLayout& layout, const RunGlobals& globals,
                      const QString& band = QStringLiteral("Section4"));

// Binds the k-th text box of the detail band to the k-th column of rows already read, checks
// the layout fits its page and lays it out. Throws ReportError as ShowReport does.
RenderedReport FillReportRows(ReportLayout layout, const ReportRows& rows, const QDate& today);

// Runs the statement, binds the k-th text box of the detail band to its k-th column, checks the
// layout fits its page and lays it out row by row as the rows are read, without showing it.
// Throws as ShowReport does; `progress` may stop it (ReportCancelled).
RenderedReport FillReport(Database& db, ReportLayout layout, const QString& sql,
                          const QList<Value>& params, const QDate& today,
                          ReportProgress* progress = nullptr);

// Runs the statement, binds the k-th text box of the detail band to its k-th column, checks the
// layout fits its page, lays it out and hands it to the presenter. Throws DbError when the
// statement fails and ReportError (nothing shown) when the layout does not fit the data or its
// page. The build shows on the presenter's progress, which may stop it (ReportCancelled, nothing
// shown). Returns what was shown.
RenderedReport ShowReport(Database& db, ReportLayout layout, const QString& sql,
                          const QList<Value>& params, const QDate& today,
                          ReportPresenter& presenter);

// Checks the layout fits its page and lays out given data (a report command's rows), without
// showing it; fields are taken as the layout names them. `progress` may stop it.
RenderedReport FillReportData(const ReportLayout& layout, const ReportData& data,
                              const QDate& today, ReportProgress* progress = nullptr);

// Lays out given data (a report command's rows) and hands it to the presenter; fields are taken
// as the layout names them.
RenderedReport ShowReportData(const ReportLayout& layout, const ReportData& data,
                              const QDate& today, ReportPresenter& presenter);

} // namespace vz
