#pragma once

#include "data/BoundQuery.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QDate>
#include <memory>
#include <optional>

namespace vz {
struct AppSession;
class Database;
class QueryGrid;
struct ReportData;
} // namespace vz

namespace vz::stock {

// What narrows the batches listed: each criterion applies only when it is set.
struct ExpiryCriteria {
    std::optional<QDate> upTo; // expiring on or before this day
    std::optional<QString> batch;
    std::optional<qint32> company;  // the item's company code
    std::optional<qint32> supplier; // the item's supplier account
    std::optional<QString> itemCode;
};

// The batches of items that have a `stock` row, as the list and the report show them: item code,
// item name, batch, quantity left, expiry date (`Exp`) and the batch's serial number. The rows
// come in the database's order.
BoundQuery expiryRows(const ExpiryCriteria& criteria);
// The same rows for the report, the expiry read as a date on either database. Throws DbError.
ReportData expiryReportData(Database& db, const ExpiryCriteria& criteria);

// What the window `frmExp` does: the batches that expire up to a month, narrowed by the ticked
// criteria, listed in the grid `MSG` or shown as `rptExpiry`. It only reads.
class ExpiryReport : public forms::WindowLogic {
public:
    ExpiryReport(AppSession& session, forms::WindowHooks hooks);
    ~ExpiryReport() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    QueryGrid& grid() { return *m_grid; } // `MSG`

    // The picker six months on, the company and supplier lists, the frames of the unticked
    // criteria disabled.
    void open();
    // The criteria the ticked boxes set, read from their inputs.
    ExpiryCriteria criteria() const;
    // "Show List" and "Report".
    void showList();
    void showExpiryReport();

    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;

private:
    void showItemName();

    AppSession& m_session;
    forms::WindowHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<QueryGrid> m_grid;
};

} // namespace vz::stock
