/*
 * Carries SQL results into the report engine and the finished report on to the presenter. A
 * statement's rows either stream through StatementRows while the pages are laid out, or are first
 * gathered into ReportRows or ReportData. Each route checks the page fit before renderReport, and
 * the routes that start from plain rows bind the text boxes to columns before that. The Show
 * functions wrap the Fill functions and call present only once the layout has succeeded.
 */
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

// A statement's rows handed to the engine as they are read, none of them kept.
class StatementRows final : public ReportRowSource {
public:
    // The statement runs while the members are initialised, so a failing one throws before any
    // layout begins. The column names come from the query's record, which is there before the
    // first next(), so binding works for an empty result too.
    StatementRows(Database& db, const QString& sql, const QList<Value>& params)
        : m_db(db), m_query(db.exec(sql, params))
    {
        const QSqlRecord record = m_query.record();
        for (int i = 0; i < record.count(); ++i)
            m_columns << record.fieldName(i);
    }
    const QStringList& columns() const override { return m_columns; }
    bool next(QVariantList& row) override
    {
        // At the end of the rows the caller's list is left as it was.
        if (!m_query.next())
            return false;
        m_db.readRow(m_query, int(m_columns.size()), row);
        return true;
    }

private:
    Database& m_db;
    QSqlQuery m_query;
    QStringList m_columns;
};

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
    // Taken from the caller and not from the children: a master-detail result without parent rows
    // has no children, yet stays grouped.
    data.grouped = masterDetail;
    // The order is kept, because children are matched to parent rows by index alone.
    for (const ReportTable& child : result.children)
        data.children.push_back(toRows(child));
    return data;
}

void FillReportHeader(ReportLayout& layout, const RunGlobals& globals, const QString& band)
{
    // The captions are set in turn on the caller's layout, so if only LbTel is missing the first
    // two have already changed when the error is thrown.
    layout.control(band, QStringLiteral("Lbcomp")).caption = globals.businessName;
    layout.control(band, QStringLiteral("Lbadd")).caption = globals.businessAddress;
    layout.control(band, QStringLiteral("LbTel")).caption = globals.businessPhone;
}

RenderedReport FillReportRows(ReportLayout layout, const ReportRows& rows, const QDate& today)
{
    ReportData data;
    data.parent = rows;
    // Works on this call's own copy of the layout, so the caller's stays unbound.
    bindByPosition(layout, data.parent.columns);
    checkPageFits(layout, layout.printableTwips());
    return renderReport(layout, data, today);
}

RenderedReport FillReport(Database& db, ReportLayout layout, const QString& sql,
                          const QList<Value>& params, const QDate& today, ReportProgress* progress)
{
    // Opened ahead of the layout checks, so when the statement and the layout are both wrong the
    // DbError is the one thrown.
    StatementRows rows(db, sql, params);
    bindByPosition(layout, rows.columns());
    checkPageFits(layout, layout.printableTwips());
    return renderReport(layout, rows, today, progress);
}

RenderedReport ShowReport(Database& db, ReportLayout layout, const QString& sql,
                          const QList<Value>& params, const QDate& today,
                          ReportPresenter& presenter)
{
    RenderedReport report =
        FillReport(db, std::move(layout), sql, params, today, presenter.buildProgress());
    presenter.present(report);
    return report;
}

RenderedReport FillReportData(const ReportLayout& layout, const ReportData& data,
                              const QDate& today, ReportProgress* progress)
{
    checkPageFits(layout, layout.printableTwips());
    return renderReport(layout, data, today, progress);
}

RenderedReport ShowReportData(const ReportLayout& layout, const ReportData& data,
                              const QDate& today, ReportPresenter& presenter)
{
    RenderedReport report = FillReportData(layout, data, today, presenter.buildProgress());
    presenter.present(report);
    return report;
}

} // namespace vz
