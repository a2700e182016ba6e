#include "data/ReportFilling.h"

#include "data/Database.h"
#include "report/ReportEngine.h"
#include "report/ReportPresenter.h"

#include <QSqlRecord>

namespace vz {

namespace {

ReportRows toRows(const ReportTable& table)
{
    ReportRows rows;
    rows.columns = table.columns;
    rows.rows.reserve(table.rows.size());
    for (const QList<Value>& row : table.rows) {
        QVariantList values;
        values.reserve(row.size());
        for (const Value& v : row)
            values << v.toVariant();
        rows.rows << values;
    }
    return rows;
}

} // namespace

ReportRows readReportRows(Database& db, const QString& sql, const QList<Value>& params)
{
    QSqlQuery query = db.exec(sql, params);
    ReportRows rows;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        rows.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList values;
        values.reserve(rows.columns.size());
        for (int i = 0; i < rows.columns.size(); ++i)
            values << db.read(query, i).toVariant();
        rows.rows << values;
    }
    return rows;
}

ReportData toReportData(const ReportResult& result, bool masterDetail)
{
    ReportData data;
    data.parent = toRows(result.parent);
    data.grouped = masterDetail;
    for (const ReportTable& child : result.children)
        data.children.push_back(toRows(child));
    return data;
}

void FillReportHeader(ReportLayout& layout, const RunGlobals& globals, const QString& band)
{
    layout.control(band, QStringLiteral("Lbcomp")).caption = globals.businessName;
    layout.control(band, QStringLiteral("Lbadd")).caption = globals.businessAddress;
    layout.control(band, QStringLiteral("LbTel")).caption = globals.businessPhone;
}

RenderedReport FillReportRows(ReportLayout layout, const ReportRows& rows, const QDate& today)
{
    ReportData data;
    data.parent = rows;
    bindByPosition(layout, data.parent.columns);
    checkPageFits(layout, layout.printableTwips());
    return renderReport(layout, data, today);
}

RenderedReport FillReport(Database& db, ReportLayout layout, const QString& sql,
                          const QList<Value>& params, const QDate& today)
{
    return FillReportRows(std::move(layout), readReportRows(db, sql, params), today);
}

RenderedReport ShowReport(Database& db, ReportLayout layout, const QString& sql,
                          const QList<Value>& params, const QDate& today,
                          ReportPresenter& presenter)
{
    RenderedReport report = FillReport(db, std::move(layout), sql, params, today);
    presenter.present(report);
    return report;
}

RenderedReport ShowReportData(const ReportLayout& layout, const ReportData& data,
                              const QDate& today, ReportPresenter& presenter)
{
    checkPageFits(layout, layout.printableTwips());
    RenderedReport report = renderReport(layout, data, today);
    presenter.present(report);
    return report;
}

} // namespace vz
