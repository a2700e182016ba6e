#include "accounts/CashnHand.h"

#include "accounts/CashScratch.h"
#include "accounts/CashShared.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "platform/KeyFilterInstaller.h"
#include "platform/Twips.h"
#include "report/LayoutLoader.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vz::accounts {

namespace {

const QString kGridDate = QStringLiteral("dd-MMM-yyyy");

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QLabel(caption, parent), name);
}

} // namespace

CashnHand::CashnHand(AppSession& session, CashHooks hooks, QWidget* parent)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("CashnHand"));
    setWindowTitle(QStringLiteral("Cash Transactions"));

    auto* banner = label(this, "Label1(0)", QStringLiteral("Cash Transactions"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("background: blue; color: lime; font: bold 14pt Arial;"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    // "&Summary": the period and the reports.
    auto* summary = new QWidget;
    auto* duration = new QGroupBox(QStringLiteral("Duration"), summary);
    duration->setObjectName(QStringLiteral("Frame1"));
    auto* durationLayout = new QGridLayout(duration);
    static const char* const periods[3] = {"&Today", "This &Month", "Date &wise"};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(periods[i]), duration);
        m_options[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        durationLayout->addWidget(m_options[i], i, 0);
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
    }
    m_fromLabel = label(duration, "Label1(2)", QStringLiteral("From"));
    m_toLabel = label(duration, "Label1(1)", QStringLiteral("To"));
    m_from = datePicker(duration, "DTP1", "dd - MMM - yyyy");
    m_to = datePicker(duration, "DtP2", "dd - MMM - yyyy");
    durationLayout->addWidget(m_fromLabel, 3, 0);
    durationLayout->addWidget(m_from, 3, 1);
    durationLayout->addWidget(m_toLabel, 4, 0);
    durationLayout->addWidget(m_to, 4, 1);

    auto* reports = new QGroupBox(QStringLiteral("Reports"), summary);
    reports->setObjectName(QStringLiteral("Frame2"));
    auto* reportsLayout = new QVBoxLayout(reports);
    const struct {
        const char* name;
        const char* caption;
        Report report;
    } reportButtons[] = {{"Command3", "Cash Income", CashIncome},
                         {"Command4", "Cash Payments", CashPayments},
                         {"Command5", "Expences", Expences},
                         {"Command6", "All", All}};
    for (const auto& r : reportButtons) {
        QPushButton* b = button(reports, r.name, r.caption);
        reportsLayout->addWidget(b);
        const Report which = r.report;
        connect(b, &QPushButton::clicked, this, [this, which] { showCashReport(which); });
    }
    QPushButton* printButton = button(reports, "Command7", "Print Form");
    reportsLayout->addWidget(printButton);
    connect(printButton, &QPushButton::clicked, this, &CashnHand::printForm);
    QPushButton* close1 = button(summary, "Command1", "Close");

    auto* summaryLayout = new QHBoxLayout(summary);
    summaryLayout->addWidget(duration);
    summaryLayout->addWidget(reports);
    summaryLayout->addWidget(close1, 0, Qt::AlignBottom);

    // "&Details": the list, the balances and the correction.
    auto* details = new QWidget;
    m_grid = new FlexGrid(details);
    m_grid->setObjectName(QStringLiteral("MSF"));
    m_opening = label(details, "Label4", QStringLiteral("0.00"));
    m_closing = label(details, "Label5", QStringLiteral("0.00"));
    m_correction = new QLineEdit(QStringLiteral("0"), details);
    m_correction->setObjectName(QStringLiteral("Text1"));
    m_correction->setAlignment(Qt::AlignCenter);
    m_correction->setFont(QFont(QStringLiteral("Arial"), 10));
    installKeyFilter(m_correction, DateKey);
    m_save = button(details, "Command2", "Save");
    QPushButton* close8 = button(details, "Command8", "Close");
    connect(m_correction, &QLineEdit::returnPressed, m_save, [this] { m_save->setFocus(); });
    connect(m_save, &QPushButton::clicked, this, &CashnHand::saveCorrection);

    auto* figures = new QGridLayout;
    figures->addWidget(label(details, "Label3(0)", QStringLiteral("Today Opening Balance :")), 0,
                       0);
    figures->addWidget(m_opening, 0, 1);
    figures->addWidget(label(details, "Label3(1)", QStringLiteral("Today Closing Balance :")), 1,
                       0);
    figures->addWidget(m_closing, 1, 1);
    figures->addWidget(label(details, "Label6", QStringLiteral("Correct Todays Opening Balance :")),
                       2, 0);
    figures->addWidget(m_correction, 2, 1);
    figures->addWidget(m_save, 2, 2);
    figures->addWidget(close8, 2, 3);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(m_grid, 1);
    detailsLayout->addLayout(figures);

    m_tabs->addTab(summary, QStringLiteral("&Summary"));
    m_tabs->addTab(details, QStringLiteral("&Details"));
    m_tabs->setCurrentIndex(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_tabs, 1);

    for (QPushButton* closer : {close1, close8})
        connect(closer, &QPushButton::clicked, this, [this] {
            if (m_hooks.close)
                m_hooks.close();
        });
}

void CashnHand::open()
{
    Database& db = m_session.db();
    const QDate today = m_session.services.clock.today();
    rebuildTempCash(db);
    m_opening->setText(cashOpeningText(db, today));
    m_closing->setText(cashClosingText(db));
    m_from->setDate(today.addDays(-7));
    m_to->setDate(today);
    m_options[Today]->setChecked(true);
    optionClicked(Today);
}

CashnHand::Period CashnHand::selectedPeriod() const
{
    if (m_options[Today]->isChecked())
        return Today;
    return m_options[ThisMonth]->isChecked() ? ThisMonth : DateWise;
}

BoundQuery CashnHand::periodCondition() const
{
    return cashPeriod(selectedPeriod(), m_session.services.clock.today(), m_from->date(),
                      m_to->date());
}

void CashnHand::optionClicked(int index)
{
    m_options[index]->setChecked(true);
    const bool range = index == DateWise;
    for (QWidget* w : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to),
                       static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_toLabel)})
        w->setVisible(range);
    fillList();
}

void CashnHand::fillList()
{
    const BoundQuery rows = cashListRows(periodCondition());
    FillGrid(m_session.db(), rows.sql, rows.params, *m_grid);
    showGridDates(*m_grid, 1, kGridDate);
    m_grid->setColWidth(2, twipsToPixels(5200));
    for (int row = 0; row < m_grid->rows(); ++row)
        for (int col = 0; col < 2 && col < m_grid->cols(); ++col)
            if (QTableWidgetItem* cell = m_grid->item(row, col))
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CashnHand::saveCorrection()
{
    if (refusedForClosedData(m_session.services.prompt, m_session.globals.closingDataOpen))
        return;
    const double amount = Val(m_correction->text());
    try {
        if (!postCashCorrection(m_session.db(), amount, m_session.services.clock.today(),
                                m_hooks.beforeCommit))
            return;
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Cash Transactions"),
                                          QString::fromLocal8Bit(e.what()));
        return;
    }
    fillList();
}

QString CashnHand::reportTitle() const
{
    const QDate today = m_session.services.clock.today();
    switch (selectedPeriod()) {
    case Today:
        return QStringLiteral("Transaction In Today ( ") + dateText(today, kGridDate) +
               QStringLiteral(" )");
    case ThisMonth:
        return QStringLiteral("Transaction In This month (") + dateText(today, "MMMM yyyy") +
               QStringLiteral(" )");
    case DateWise:
        break;
    }
    return QStringLiteral("Transaction In From Date : ") + dateText(m_from->date(), kGridDate) +
           QStringLiteral("   To Date : ") + dateText(m_to->date(), kGridDate);
}

void CashnHand::showCashReport(Report report)
{
    const BoundQuery where = cashReportCondition(report, periodCondition());
    Database& db = m_session.db();
    try {
        ReportLayout layout = LayoutLoader::load(QStringLiteral("Cashtran"));
        const QString in =
            report == CashPayments ? QStringLiteral("0") : cashSumText(db, "AmtIn", where);
        const QString out =
            report == CashIncome ? QStringLiteral("0") : cashSumText(db, "AmtOut", where);
        layout.setCaption(QStringLiteral("Label6"), reportTitle());
        layout.setCaption(QStringLiteral("Label5"), in);
        layout.setCaption(QStringLiteral("Label7"), out);
        layout.setCaption(QStringLiteral("Label10"), centsText(Val(in) - Val(out)));
        FillReportHeader(layout, m_session.globals);
        const BoundQuery rows = cashReportRows(where);
        if (m_hooks.reports)
            ShowReport(db, std::move(layout), rows.sql, rows.params,
                       m_session.services.clock.today(), *m_hooks.reports);
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

void CashnHand::printForm()
{
    if (m_hooks.printImage)
        m_hooks.printImage(*this);
}

} // namespace vz::accounts
