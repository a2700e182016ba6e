#include "accounts/CRD.h"

#include "accounts/CashShared.h"
#include "data/AppSession.h"
#include "data/BalanceSheet.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "report/LayoutLoader.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vz::accounts {

namespace {

void fillSide(FlexGrid& grid, const std::vector<BalanceSheetRow>& rows, bool assets)
{
    grid.clear();
    grid.setCols(4);
    grid.setRows(1);
    static const char* const headers[4] = {"S.NO", "Code", "Details", "NTotal"};
    static const int widths[4] = {0, 765, 8895, 1200};
    for (int c = 0; c < 4; ++c) {
        grid.setText(0, c, QLatin1String(headers[c]));
        grid.setCellBold(0, c, c > 0);
        grid.setColWidth(c, twipsToPixels(widths[c]));
    }
    int row = 0;
    for (const BalanceSheetRow& r : rows) {
        if (r.asset != assets)
            continue;
        grid.setRows(++row + 1);
        grid.setText(row, 0, QString::number(row));
        grid.setText(row, 1, QString::number(r.code));
        grid.setText(row, 2, r.details);
        grid.setText(row, 3, Value(r.amount).toText());
    }
}

QWidget* side(QLabel* heading, FlexGrid* grid, QLabel* total)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addWidget(grid, 1);
    layout->addWidget(total, 0, Qt::AlignRight);
    return page;
}

} // namespace

CRD::CRD(AppSession& session, BalanceSheetHooks hooks, QWidget* parent)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("CRD"));
    setWindowTitle(QStringLiteral("Balance Sheet"));
    auto* frame = named(new QGroupBox(this), "Frame1");
    auto* tabs = named(new QTabWidget(frame), "SST");
    m_assets = named(new FlexGrid, "MSAss");
    m_liabilities = named(new FlexGrid, "MSLiab");
    m_assetsLine = named(new QLabel(QStringLiteral(" Assets  :")), "Label20");
    m_liabilitiesLine = named(new QLabel(QStringLiteral(" Liabilities     :")), "Label21");
    m_netLine = named(new QLabel(QStringLiteral(" Net :"), frame), "Label22");
    tabs->addTab(
        side(named(new QLabel(QStringLiteral("ASSETS")), "Label1"), m_assets, m_assetsLine),
        QStringLiteral("Assets"));
    tabs->addTab(side(named(new QLabel(QStringLiteral("LIABILITIES")), "Label2"), m_liabilities,
                      m_liabilitiesLine),
                 QStringLiteral("Liabilities"));
    auto* print = named(new QPushButton(QStringLiteral("Print"), frame), "Command2");
    auto* refresh = named(new QPushButton(QStringLiteral("Refresh"), frame), "Command9");
    auto* close = named(new QPushButton(QStringLiteral("C&lose"), frame), "Command1");
    connect(print, &QPushButton::clicked, this, &CRD::print);
    connect(refresh, &QPushButton::clicked, this, &CRD::refreshClicked);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_hooks.close)
            m_hooks.close();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_netLine, 1);
    buttons->addWidget(print);
    buttons->addWidget(refresh);
    buttons->addWidget(close);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(tabs, 1);
    frameLayout->addLayout(buttons);
    // The frame stands in the middle of the window's width.
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(frame, 8);
    outer->addStretch(1);
}

void CRD::open()
{
    try {
        RefreshBalanceSheet();
    } catch (const std::exception&) {
        // The grids keep what was filled before the failure.
    }
}

void CRD::RefreshBalanceSheet()
{
    const std::vector<BalanceSheetRow> rows = balanceSheetRows(m_session.db());
    fillSide(*m_assets, rows, true);
    AssetsTotal = balanceSheetTotal(rows, true);
    m_assetsLine->setText(QStringLiteral("Assets : ") + QString::number(AssetsTotal));
    fillSide(*m_liabilities, rows, false);
    LiabilitiesTotal = balanceSheetTotal(rows, false);
    m_liabilitiesLine->setText(QStringLiteral("Liab : ") + QString::number(LiabilitiesTotal));
    m_netLine->setText(QStringLiteral("Net : ") + QString::number(AssetsTotal - LiabilitiesTotal));
}

void CRD::refreshClicked()
{
    try {
        RefreshBalanceSheet();
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

void CRD::print()
{
    try {
        ReportData data;
        data.parent.columns = {"BType", "Code", "Details", "NTotal"};
        for (const BalanceSheetRow& r : balanceSheetRows(m_session.db()))
            data.parent.rows << QVariantList{r.asset ? QStringLiteral("Assets")
                                                     : QStringLiteral("Liability"),
                                             r.code, r.details, r.asset ? r.amount : -r.amount};
        ReportLayout layout = LayoutLoader::load(QStringLiteral("rptBalSheet"));
        FillReportHeader(layout, m_session.globals);
        layout.setCaption(QStringLiteral("Label4"),
                          QStringLiteral("Net : ") +
                              QString::number(AssetsTotal - LiabilitiesTotal));
        if (m_hooks.reports)
            ShowReportData(layout, data, m_session.services.clock.today(), *m_hooks.reports);
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

} // namespace vz::accounts
