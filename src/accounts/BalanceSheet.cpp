/*
 * Fills and prints the balance sheet from the rows that balanceSheetRows reads. Opening and the
 * refresh button share RefreshBalanceSheet, which splits one reading into the two grids and sets
 * the totals and net line; they differ only in how a failure is treated. Printing makes its own
 * reading and leaves the grids and totals alone.
 */
#include "accounts/BalanceSheet.h"

#include "data/AppSession.h"
#include "data/BalanceSheet.h"
#include "data/ReportFailure.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "report/Formatter.h"

namespace vz::accounts {

namespace {

const QString kAssetsLine = QStringLiteral("Label20");
const QString kLiabilitiesLine = QStringLiteral("Label21");
const QString kNetLine = QStringLiteral("Label22");
const QString kSheetPrint = QStringLiteral("Command2");
const QString kRefresh = QStringLiteral("Command9");
const QString kSheetClose = QStringLiteral("Command1");

// Rebuilds one side's grid from the mixed list, keeping the rows whose asset flag matches; with no
// match only the header row is left.
void fillSide(FlexGrid& grid, const std::vector<BalanceSheetRow>& rows, bool assets)
{
    grid.clear();
    grid.setCols(4);
    grid.setRows(1);
    static const char* const headers[4] = {"S.NO", "Code", "Details", "NTotal"};
    // In twips; the zero width hides the serial number column.
    static const int widths[4] = {0, 765, 8895, 1200};
    for (int c = 0; c < 4; ++c) {
        grid.setText(0, c, QLatin1String(headers[c]));
        grid.setCellBold(0, c, c > 0);
        grid.setColWidth(c, twipsToPixels(widths[c]));
    }
    // Counts the rows kept, not those read, so the numbers have no gaps: asset, liability, asset
    // gives the asset side rows 1 and 2.
    int row = 0;
    for (const BalanceSheetRow& r : rows) {
        if (r.asset != assets)
            continue;
        // The grid must grow before the row's cells are set; the extra one is the header, so the
        // first match makes two rows.
        grid.setRows(++row + 1);
        grid.setText(row, 0, QString::number(row));
        grid.setText(row, 1, QString::number(r.code));
        grid.setText(row, 2, r.details);
        grid.setText(row, 3, Formatter::money(r.amount));
    }
}

// Shared by the screen and the report so that both word the net alike.
QString netLine(const std::vector<BalanceSheetRow>& rows)
{
    return QStringLiteral("Net : ") + Formatter::money(balanceSheetNet(rows));
}

} // namespace

BalanceSheet::BalanceSheet(AppSession& session, BalanceSheetHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_assets(std::make_unique<FlexGrid>()),
      m_liabilities(std::make_unique<FlexGrid>())
{
    m_assets->setObjectName(QStringLiteral("MSAss"));
    m_liabilities->setObjectName(QStringLiteral("MSLiab"));
}

BalanceSheet::~BalanceSheet() = default;

void BalanceSheet::open()
{
    try {
        RefreshBalanceSheet();
    } catch (const std::exception&) {
        // The grids keep what was filled before the failure.
    }
}

void BalanceSheet::RefreshBalanceSheet()
{
    // Read before anything is changed: if this throws, the grids, totals and lines stay as they
    // were.
    const std::vector<BalanceSheetRow> rows = balanceSheetRows(m_session.db());
    fillSide(*m_assets, rows, true);
    AssetsTotal = balanceSheetTotal(rows, true);
    m_screen.setText(kAssetsLine, QStringLiteral("Assets : ") + Formatter::money(AssetsTotal));
    fillSide(*m_liabilities, rows, false);
    LiabilitiesTotal = balanceSheetTotal(rows, false);
    m_screen.setText(kLiabilitiesLine,
                     QStringLiteral("Liab : ") + Formatter::money(LiabilitiesTotal));
    m_screen.setText(kNetLine, netLine(rows));
}

void BalanceSheet::refreshClicked()
{
    try {
        RefreshBalanceSheet();
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

void BalanceSheet::print()
{
    // The request is built inside the callback, so the rows are read when runReport calls it.
    forms::runReport(m_session, m_hooks.reports, [this] {
        // The rows and their net are of one reading: a balance posted since the last refresh
        // shows in both.
        const std::vector<BalanceSheetRow> rows = balanceSheetRows(m_session.db());
        forms::ReportRequest request(QStringLiteral("rptBalSheet"), {},
                                     {{QStringLiteral("Label4"), netLine(rows)}});
        ReportData data;
        data.parent.columns = {"BType", "Code", "Details", "NTotal"};
        // A liability goes to the report with its sign turned, -500 as 500, whereas the grid on
        // screen shows the amount as read.
        for (const BalanceSheetRow& r : rows)
            data.parent.rows << QVariantList{r.asset ? QStringLiteral("Assets")
                                                     : QStringLiteral("Liability"),
                                             r.code, r.details, r.asset ? r.amount : -r.amount};
        request.data = std::move(data);
        return request;
    });
}

void BalanceSheet::clicked(const QString& control)
{
    // Without a close hook the close button does nothing, and other control names are ignored.
    if (control == kSheetPrint)
        print();
    else if (control == kRefresh)
        refreshClicked();
    else if (control == kSheetClose && m_hooks.close)
        m_hooks.close();
}

} // namespace vz::accounts
