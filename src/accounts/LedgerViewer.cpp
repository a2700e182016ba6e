#include "accounts/LedgerViewer.h"

#include "accounts/CashShared.h"
#include "accounts/LedgerPickPanel.h"
#include "data/AppSession.h"
#include "data/KeyFilters.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/Statements.h"
#include "platform/FlexGrid.h"
#include "platform/KeyFilterInstaller.h"
#include "platform/Twips.h"
#include "report/LayoutLoader.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vz::accounts {

namespace {

const QColor kCodeBox(0, 128, 128);        // 8421376
const QColor kCodeBoxFocused(0, 192, 192); // 12632064

const QString kPickHeadings[] = {
    QStringLiteral(" Code         Item Name                                                       "
                   "  Trade Price                Stock"),
    QStringLiteral("AccNo              Name                                                       "
                   "  Address                Balance"),
    QStringLiteral("AccNo              Name                                                       "
                   "                                      To Pay"),
};

// Column widths in twips, the S.NO column first.
QList<int> columnWidths(LedgerPage page)
{
    switch (page) {
    case LedgerPage::ItemSale:
    case LedgerPage::ItemReturn:
        return {600, 1260, 690, 5370, 810, 630, 630, 660};
    case LedgerPage::ItemPurchase:
        return {600, 1260, 690, 5370, 810, 630, 630};
    case LedgerPage::CustomerSale:
        return {570, 1125, 615, 6000, 1095, 1230};
    case LedgerPage::CustomerReturn:
        return {570, 1230, 5505, 735, 735, 765, 1140};
    case LedgerPage::SupplierPurchase:
    case LedgerPage::SupplierReturn:
        return {585, 1200, 855, 975, 4365, 750, 750, 1215};
    default: // the two ledgers
        return {615, 1500, 4815, 945, 880, 880, 1020};
    }
}

void paintBox(QWidget* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

QWidget* gridPage(FlexGrid* grid, QPushButton* button = nullptr)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid, 1);
    if (button)
        layout->addWidget(button, 0, Qt::AlignRight);
    return page;
}

} // namespace

LGR::LGR(AppSession& session, LedgerViewerHooks hooks, QWidget* parent)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("LGR"));
    setWindowTitle(QStringLiteral("Ledger"));
    auto* main = named(new QFrame(this), "frmMn");

    auto* basics = named(new QGroupBox(QStringLiteral("Basic Information"), main), "Frame2");
    m_code = named(new QLineEdit(basics), "Text1");
    m_code->setMaxLength(20);
    m_code->setFixedWidth(twipsToPixels(2500));
    m_code->setAlignment(Qt::AlignCenter);
    paintBox(m_code, kCodeBox);
    installKeyFilter(m_code, SafeTextKey);
    m_code->installEventFilter(this);
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (!m_code->text().isEmpty())
            search();
    });
    m_name = named(new QLabel(basics), "Label2");
    m_from = datePicker(basics, "DTP1", "dd-MMM-yyyy");
    m_to = datePicker(basics, "DTP2", "dd-MMM-yyyy");
    for (QDateEdit* picker : {m_from, m_to}) {
        picker->installEventFilter(this);
        picker->setFixedWidth(twipsToPixels(1800));
        connect(picker, &QDateEdit::dateChanged, this, &LGR::find);
    }
    m_find = named(new QPushButton(QStringLiteral("&Find"), basics), "Command1");
    m_find->setEnabled(false);
    connect(m_find, &QPushButton::clicked, this, &LGR::find);
    auto* exit = named(new QPushButton(QStringLiteral("&Exit"), basics), "Command2");
    connect(exit, &QPushButton::clicked, this, [this] {
        if (m_hooks.close)
            m_hooks.close();
    });
    auto* basicsLayout = new QGridLayout(basics);
    basicsLayout->addWidget(named(new QLabel(QStringLiteral("Code"), basics), "Label1"), 0, 0);
    basicsLayout->addWidget(m_code, 0, 1);
    basicsLayout->addWidget(named(new QLabel(QStringLiteral("Name:"), basics), "Label5"), 0, 2);
    basicsLayout->addWidget(m_name, 0, 3, 1, 3);
    basicsLayout->addWidget(named(new QLabel(QStringLiteral("From:"), basics), "Label3"), 1, 0);
    basicsLayout->addWidget(m_from, 1, 1);
    basicsLayout->addWidget(named(new QLabel(QStringLiteral("To :"), basics), "Label4"), 1, 2);
    basicsLayout->addWidget(m_to, 1, 3);
    basicsLayout->addWidget(m_find, 1, 4);
    basicsLayout->addWidget(exit, 1, 5);
    basicsLayout->setColumnStretch(3, 1);

    const char* gridNames[] = {"MSs", "MSP", "MSR", "MScS", "MScR", "MSCL", "MSSP", "MSSR", "MSSL"};
    for (const char* gridName : gridNames)
        m_grids << named(new FlexGrid, gridName);

    // The item tab: its pages, the net position and the totals strip.
    m_pages[0] = named(new QTabWidget, "SSTS");
    auto* itemReport = named(new QPushButton(QStringLiteral("Report")), "Command5");
    connect(itemReport, &QPushButton::clicked, this, &LGR::showItemReport);
    m_pages[0]->addTab(gridPage(m_grids[0], itemReport), QStringLiteral("&1-Sale"));
    m_pages[0]->addTab(gridPage(m_grids[1]), QStringLiteral("&2-Purchase"));
    m_pages[0]->addTab(gridPage(m_grids[2]), QStringLiteral("&3-Return"));
    auto* netPage = new QWidget;
    m_netFrame = named(new QFrame(netPage), "Frame3");
    m_netTitle = named(new QLabel(QStringLiteral("ITEM NAME"), m_netFrame), "Label7");
    auto* netLayout = new QGridLayout(m_netFrame);
    netLayout->addWidget(m_netTitle, 0, 0, 1, 2);
    const struct {
        const char* captionName;
        const char* caption;
        const char* valueName;
    } figures[] = {
        {"Label8", "OPENING STOCK   :", "Label11"},   {"Lab8", "TOTAL PURCHASE :", "Label12"},
        {"Lab9", "TOTAL SALE          :", "Label13"}, {"Lab10", "TOTAL RETURN     :", "Label14"},
        {"Lab11", "PURCH. RETURN", "Label15"},        {"Lab12", "NET POSITION       :", "Label10"}};
    int r = 1;
    for (const auto& f : figures) {
        netLayout->addWidget(named(new QLabel(QLatin1String(f.caption), m_netFrame), f.captionName),
                             r, 0);
        m_netValues << named(new QLabel(QStringLiteral("0"), m_netFrame), f.valueName);
        // Room for any figure, so a longer one never waits for the frame to lay out again.
        m_netValues.last()->setMinimumWidth(twipsToPixels(1500));
        m_netValues.last()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        netLayout->addWidget(m_netValues.last(), r++, 1);
    }
    m_netFrame->hide();
    (new QVBoxLayout(netPage))->addWidget(m_netFrame, 0, Qt::AlignTop | Qt::AlignHCenter);
    m_pages[0]->addTab(netPage, QStringLiteral("&4-Net Position"));
    auto* itemTab = new QWidget;
    auto* totals = named(new QFrame(itemTab), "Frame1");
    m_saleTotal = named(new QLabel(QStringLiteral("Total :         0"), totals), "Label6");
    m_profitTotal = named(new QLabel(totals), "Label16");
    auto* totalsLayout = new QHBoxLayout(totals);
    totalsLayout->addWidget(m_saleTotal);
    totalsLayout->addWidget(m_profitTotal);
    auto* itemLayout = new QVBoxLayout(itemTab);
    itemLayout->addWidget(m_pages[0], 1);
    itemLayout->addWidget(totals);

    // The customer and supplier tabs; each starts on its second page.
    m_pages[1] = named(new QTabWidget, "SSTC");
    m_pages[1]->addTab(gridPage(m_grids[3]), QStringLiteral("&5-Sale"));
    m_pages[1]->addTab(gridPage(m_grids[4]), QStringLiteral("&6-Return"));
    auto* statement = named(new QPushButton(QStringLiteral("Report")), "Command3");
    connect(statement, &QPushButton::clicked, this, &LGR::showStatement);
    m_pages[1]->addTab(gridPage(m_grids[5], statement), QStringLiteral("&7-Account Ledger"));
    m_pages[2] = named(new QTabWidget, "SSTP");
    m_pages[2]->addTab(gridPage(m_grids[6]), QStringLiteral("&Purchase"));
    m_pages[2]->addTab(gridPage(m_grids[7]), QStringLiteral("Purch Return"));
    m_pages[2]->addTab(gridPage(m_grids[8]), QStringLiteral("Ledger"));
    m_pages[1]->setCurrentIndex(1);
    m_pages[2]->setCurrentIndex(1);

    m_top = named(new QTabWidget(main), "SST");
    m_top->addTab(itemTab, QStringLiteral("&Item Ledger"));
    m_top->addTab(m_pages[1], QStringLiteral("&Customer Ledger"));
    m_top->addTab(m_pages[2], QStringLiteral("Supplier Leager"));
    connect(m_top, &QTabWidget::currentChanged, this, &LGR::topTabChanged);
    for (QTabWidget* pages : m_pages)
        connect(pages, &QTabWidget::currentChanged, this, &LGR::fillCurrentPage);

    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->addWidget(basics);
    mainLayout->addWidget(m_top, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(main);

    // The pick list floats over the tabs, under its heading strip.
    m_pickHeading = named(new QFrame(this), "Frm4");
    m_pickCaption = named(new QLabel(m_pickHeading), "Label9");
    auto* headingLayout = new QHBoxLayout(m_pickHeading);
    headingLayout->setContentsMargins(4, 2, 4, 2);
    headingLayout->addWidget(m_pickCaption);
    m_pickHeading->setAutoFillBackground(true);
    m_pickHeading->hide();
    m_pick = new LedgerPickPanel(this);
    connect(m_pick, &LedgerPickPanel::chosen, this, &LGR::takeChoice);
    connect(m_pick, &LedgerPickPanel::cancelled, this, [this] {
        clearPickList();
        m_code->setFocus();
    });
}

void LGR::open()
{
    const QDate today = m_session.services.clock.today();
    const QSignalBlocker quietFrom(m_from);
    const QSignalBlocker quietTo(m_to);
    m_to->setDate(today);
    m_from->setDate(today.addDays(1 - today.day()));
    m_code->setFocus();
}

LedgerTab LGR::currentTab() const
{
    return LedgerTab(m_top->currentIndex());
}

LedgerChoice LGR::choice() const
{
    return {m_code->text(), m_from->date(), m_to->date()};
}

void LGR::search()
{
    const LedgerTab tab = currentTab();
    QList<PickCells> rows = searchLedgerRows(m_session.db(), tab, m_code->text());
    if (rows.size() == 1) {
        takeChoice(rows[0][0], rows[0][1].mid(1));
        return;
    }
    if (rows.isEmpty()) {
        m_code->selectAll();
        m_code->setFocus();
        m_name->clear();
        m_netTitle->clear();
        m_find->setEnabled(false);
        return;
    }
    m_pickCaption->setText(kPickHeadings[int(tab)]);
    const QPoint below = m_top->mapTo(this, QPoint(0, 0));
    m_pickHeading->setGeometry(below.x() + 20, below.y() + 30, m_pick->width(),
                               m_pickCaption->sizeHint().height() + 6);
    m_pick->move(below.x() + 20, m_pickHeading->geometry().bottom() + 1);
    m_pickHeading->show();
    m_pickHeading->raise();
    m_pick->showRows(std::move(rows));
}

void LGR::takeChoice(const QString& code, const QString& name)
{
    clearPickList();
    m_code->setText(code);
    m_name->setText(name);
    m_netTitle->setText(name);
    m_find->setEnabled(true);
    m_find->setFocus();
}

void LGR::clearPickList()
{
    m_pick->clearRows();
    m_pickHeading->hide();
}

void LGR::find()
{
    if (m_code->text().trimmed().isEmpty())
        return;
    QTabWidget* pages = m_pages[int(currentTab())];
    {
        const QSignalBlocker quiet(pages);
        pages->setCurrentIndex(0);
    }
    fillCurrentPage();
}

void LGR::topTabChanged(int tab)
{
    m_netFrame->hide();
    clearPickList();
    m_code->clear();
    m_name->clear();
    m_find->setEnabled(false);
    m_code->setFocus();
    if (LedgerTab(tab) == LedgerTab::Item)
        m_netTitle->setText(QStringLiteral("Item Name"));
    fillCurrentPage();
    for (int i = 1; i <= 4; ++i) // Label12 .. Label15
        m_netValues[i]->setText(QStringLiteral("0"));
}

void LGR::fillCurrentPage()
{
    clearPickList();
    const LedgerTab tab = currentTab();
    const int page = m_pages[int(tab)]->currentIndex();
    switch (tab) {
    case LedgerTab::Item:
        fillItemPage(page);
        break;
    case LedgerTab::Customer:
        fillCustomerPage(page);
        break;
    case LedgerTab::Supplier:
        fillSupplierPage(page);
        break;
    }
}

// Errors of the item tab are passed over: a failing statement leaves its grid or label as the
// failure left it and the next step goes on.
void LGR::fillItemPage(int page)
{
    if (page == 3) {
        fillNetPosition();
        return;
    }
    Database& db = m_session.db();
    const LedgerChoice c = choice();
    const auto p = LedgerPage(int(LedgerPage::ItemSale) + page);
    try {
        fillLedgerPage(db, p, c, grid(p));
    } catch (const std::exception&) {
    }
    try {
        m_profitTotal->setText(
            page == 0 ? QStringLiteral("Profit Total :    ") + itemProfitTotal(db, c) : QString());
    } catch (const std::exception&) {
    }
    try {
        m_saleTotal->setText(QStringLiteral("Total :         ") + itemSaleTotal(db, c));
    } catch (const std::exception&) {
    }
    setColumnWidths(p);
}

void LGR::fillNetPosition()
{
    m_netFrame->show();
    const NetPosition n = itemNetPosition(m_session.db(), m_code->text());
    const Value figures[] = {n.opening,      n.purchased,        n.sold,
                             n.saleReturned, n.purchaseReturned, n.net};
    for (int i = 0; i < m_netValues.size(); ++i) {
        if (!figures[i].isEmpty())
            m_netValues[i]->setText(figures[i].toText());
    }
}

// A failure on the customer tab ends the fill with a box.
void LGR::fillCustomerPage(int page)
{
    const auto p = LedgerPage(int(LedgerPage::CustomerSale) + page);
    try {
        fillLedgerPage(m_session.db(), p, choice(), grid(p));
    } catch (const std::exception&) {
        m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Wait"),
                                          QStringLiteral("Your Sale - Return gives 0"));
        return;
    }
    setColumnWidths(p);
}

void LGR::fillSupplierPage(int page)
{
    const auto p = LedgerPage(int(LedgerPage::SupplierPurchase) + page);
    try {
        fillLedgerPage(m_session.db(), p, choice(), grid(p));
    } catch (const std::exception&) {
    }
    setColumnWidths(p);
}

void LGR::setColumnWidths(LedgerPage page)
{
    FlexGrid& g = grid(page);
    const QList<int> widths = columnWidths(page);
    for (int col = 0; col < widths.size() && col < g.cols(); ++col)
        g.setColWidth(col, twipsToPixels(widths[col]));
}

void LGR::showItemReport()
{
    const LedgerChoice c = choice();
    try {
        ReportLayout layout = LayoutLoader::load(QStringLiteral("rptSrchSummary"));
        layout.setCaption(
            QStringLiteral("Label1"),
            QStringLiteral("Item : ") + c.codeText + QStringLiteral(" - ") + m_name->text() +
                QStringLiteral("   ( From : ") + dateText(c.from, QStringLiteral("dd-MM-yyyy")) +
                QStringLiteral("  To : ") + dateText(c.to, QStringLiteral("dd-MM-yyyy")));
        FillReportHeader(layout, m_session.globals);
        const LedgerStatement s = itemSalesReportStatement(c);
        if (m_hooks.reports)
            ShowReport(m_session.db(), std::move(layout), s.sql, s.params,
                       m_session.services.clock.today(), *m_hooks.reports);
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

void LGR::showStatement()
{
    if (m_hooks.reports && m_hooks.ticks)
        PrintCustomerStatement(m_session, *m_hooks.ticks, *m_hooks.reports,
                               qint32(choice().accountNo()), m_name->text());
}

bool LGR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_code) {
        if (event->type() == QEvent::FocusIn)
            paintBox(m_code, kCodeBoxFocused);
        else if (event->type() == QEvent::FocusOut)
            paintBox(m_code, kCodeBox);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_from)
                m_to->setFocus();
            else if (m_find->isEnabled())
                m_find->setFocus();
            else
                m_code->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vz::accounts
