#include "accounts/frmExpenses.h"

#include "accounts/CashShared.h"
#include "accounts/ExpenseStore.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "forms/EditableGrid.h"
#include "platform/KeyFilterInstaller.h"
#include "platform/Twips.h"
#include "report/LayoutLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vz::accounts {

namespace {

const QString kTitle = QStringLiteral("Expenses");
const QString kGridDate = QStringLiteral("dd-MMM-yyyy");

void setWidths(FlexGrid& grid, std::initializer_list<int> twips)
{
    int col = 0;
    for (int w : twips) {
        if (col < grid.cols())
            grid.setColWidth(col, twipsToPixels(w));
        ++col;
    }
}

} // namespace

frmExpenses::frmExpenses(AppSession& session, ExpenseHooks hooks, QWidget* parent)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmExpenses"));
    setWindowTitle(QStringLiteral("Expenses Details"));
    auto* banner = named(new QLabel(QStringLiteral("Expense Section"), this), "LbSec");
    banner->setFont(QFont(QStringLiteral("Times New Roman"), 16, QFont::Bold, true));
    m_tabs = named(new QTabWidget(this), "SST");

    // Tab 0: the entry and the list from a date.
    auto* add = new QWidget;
    auto* entry = named(new QGroupBox(add), "Frame1");
    m_number = named(new QLineEdit(entry), "Text1");
    m_number->setReadOnly(true);
    m_date = datePicker(entry, "DTP", "dd-MMM-yyyy");
    m_head = named(new QComboBox(entry), "Combo3");
    m_head->setEditable(true);
    m_details = named(new QPlainTextEdit(entry), "Text4");
    m_details->setTabChangesFocus(true);
    m_amount = named(new QLineEdit(entry), "Text5");
    installKeyFilter(m_amount, DigitsOnly);
    connect(m_amount, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    auto* saveButton = named(new QPushButton(QStringLiteral("&Save"), entry), "Command1");
    m_clear = named(new QPushButton(QStringLiteral("&Clear"), entry), "Command2");
    auto* editButton = named(new QPushButton(QStringLiteral("&Edit"), entry), "Command5");
    auto* deleteButton = named(new QPushButton(QStringLiteral("&Delete"), entry), "Command3");
    auto* printButton = named(new QPushButton(QStringLiteral("&Print"), entry), "Command8");
    connect(saveButton, &QPushButton::clicked, this, &frmExpenses::save);
    connect(m_clear, &QPushButton::clicked, this, &frmExpenses::ClearAll);
    connect(editButton, &QPushButton::clicked, this, &frmExpenses::editCurrent);
    connect(deleteButton, &QPushButton::clicked, this, &frmExpenses::deleteEntry);
    connect(printButton, &QPushButton::clicked, this,
            [this] { m_tabs->setCurrentIndex(SearchAndReport); });
    auto* entryLayout = new QGridLayout(entry);
    const struct {
        const char* name;
        const char* caption;
        QWidget* box;
    } rows[] = {{"Label1(0)", "SNO.", m_number},
                {"Label1(5)", "Date:", m_date},
                {"Label1(1)", "Exp. Head:", m_head},
                {"Label1(3)", "Details:", m_details},
                {"Label1(4)", "Amount:", m_amount}};
    int r = 0;
    for (const auto& row : rows) {
        entryLayout->addWidget(named(new QLabel(QLatin1String(row.caption), entry), row.name), r,
                               0);
        entryLayout->addWidget(row.box, r++, 1, 1, 5);
    }
    int c = 1;
    for (QPushButton* b : {saveButton, m_clear, editButton, deleteButton, printButton})
        entryLayout->addWidget(b, r, c++);

    m_listFrom = datePicker(add, "DTS", "dd-MMM-yyyy");
    connect(m_listFrom, &QDateEdit::dateChanged, this, [this](const QDate& d) { GRD(d); });
    m_list = named(new FlexGrid(add), "AsGrd");
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] { editCurrent(); });
    m_listTotal = named(new QLabel(QStringLiteral("0.00"), add), "Label3");
    auto* addLayout = new QGridLayout(add);
    addLayout->addWidget(entry, 0, 0, 1, 3);
    addLayout->addWidget(named(new QLabel(QStringLiteral("From Date:"), add), "Label6"), 1, 0);
    addLayout->addWidget(m_listFrom, 1, 1);
    addLayout->addWidget(m_list, 2, 0, 1, 3);
    addLayout->addWidget(
        named(new QLabel(QStringLiteral("Double Click the Entry to edit or Delete."), add),
              "Label5"),
        3, 0, 1, 2);
    addLayout->addWidget(m_listTotal, 3, 2);

    // Tab 1: search and report.
    auto* searchTab = new QWidget;
    auto* criteria = named(new QGroupBox(QStringLiteral("Criteria"), searchTab), "Frame2");
    m_byDate = named(new QCheckBox(QStringLiteral("Date"), criteria), "Check1");
    m_from = datePicker(criteria, "DT1", "dd-MMM-yyyy");
    m_to = datePicker(criteria, "DT2", "dd-MMM-yyyy");
    m_fromLabel = named(new QLabel(QStringLiteral("From:"), criteria), "Label2(0)");
    m_toLabel = named(new QLabel(QStringLiteral("To:"), criteria), "Label2(1)");
    m_fromLabel->setEnabled(false);
    m_toLabel->setEnabled(false);
    m_byHead = named(new QCheckBox(QStringLiteral("Head"), criteria), "Check2");
    m_searchHead = named(new QComboBox(criteria), "Combo1");
    m_searchHead->setEnabled(false);
    m_searchHead->installEventFilter(this);
    auto* listButton = named(new QPushButton(QStringLiteral("Show &List"), criteria), "Command6");
    auto* reportButton = named(new QPushButton(QStringLiteral("Report"), criteria), "Command7");
    connect(m_byDate, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to),
                           static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_toLabel)})
            w->setEnabled(on);
    });
    connect(m_byHead, &QCheckBox::toggled, m_searchHead, &QWidget::setEnabled);
    connect(listButton, &QPushButton::clicked, this, &frmExpenses::showList);
    connect(reportButton, &QPushButton::clicked, this, &frmExpenses::showExpenseReport);
    auto* criteriaLayout = new QGridLayout(criteria);
    criteriaLayout->addWidget(m_byDate, 0, 0);
    criteriaLayout->addWidget(m_fromLabel, 0, 1);
    criteriaLayout->addWidget(m_from, 0, 2);
    criteriaLayout->addWidget(m_toLabel, 0, 3);
    criteriaLayout->addWidget(m_to, 0, 4);
    criteriaLayout->addWidget(m_byHead, 1, 0);
    criteriaLayout->addWidget(m_searchHead, 1, 1, 1, 4);
    criteriaLayout->addWidget(listButton, 2, 3);
    criteriaLayout->addWidget(reportButton, 2, 4);
    m_found = named(new FlexGrid(searchTab), "MSS");
    m_foundTotal = named(new QLabel(QStringLiteral("0.00"), searchTab), "Label4");
    auto* searchLayout = new QVBoxLayout(searchTab);
    searchLayout->addWidget(criteria);
    searchLayout->addWidget(m_found, 1);
    searchLayout->addWidget(m_foundTotal, 0, Qt::AlignRight);

    // Tab 2: the heads.
    m_heads = named(new EditableGrid, "DGEx");
    m_heads->setHeaders({"EHead", "HName"});
    m_heads->setColumnWidth(0, twipsToPixels(800));
    m_heads->setColumnWidth(1, twipsToPixels(3500));
    m_heads->edited = [this](int row, int column, const QString& text) {
        headEdited(row, column, text);
    };
    m_heads->deleteRequested = [this](int row) {
        headDeleteRequested(row);
    };
    m_heads->refused = [this] {
        refusedForClosedData(m_session.services.prompt, true);
    };

    m_tabs->addTab(add, QStringLiteral("Add Expenses"));
    m_tabs->addTab(searchTab, QStringLiteral("Search and Report"));
    m_tabs->addTab(m_heads, QStringLiteral("Expense Head"));
    connect(m_tabs->tabBar(), &QTabBar::tabBarClicked, this, &frmExpenses::tabClicked);

    auto* close = named(new QPushButton(QStringLiteral("Close"), this), "Command4");
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_hooks.close)
            m_hooks.close();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void frmExpenses::open()
{
    ClearAll();
    const QDate today = m_session.services.clock.today();
    {
        const QSignalBlocker quiet(m_listFrom);
        m_listFrom->setDate(today);
    }
    GRD(today);
    m_date->setDate(today);
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    fillHeadLists();
    loadHeads();
}

void frmExpenses::GRD(const QDate& DT)
{
    Database& db = m_session.db();
    const BoundQuery where = expensesSince(DT);
    const BoundQuery rows = expenseGridRows(where);
    FillGrid(db, rows.sql, rows.params, *m_list);
    showGridDates(*m_list, 2, kGridDate);
    m_listTotal->setText(expenseTotal(db, where));
    setWidths(*m_list, {0, 800, 1500, 800, 1500, 3000, 1500});
}

void frmExpenses::ClearAll()
{
    m_number->clear();
    m_details->clear();
    m_amount->clear();
    m_entry = 0;
    m_number->setText(QString::number(nextExpenseNumber(m_session.db())));
}

void frmExpenses::fillHeadLists()
{
    Database& db = m_session.db();
    const BoundQuery heads = expenseHeadList(db, false);
    FillList(db, heads.sql, heads.params, m_head, true);
    const BoundQuery pairs = expenseHeadList(db, true);
    FillList(db, pairs.sql, pairs.params, m_searchHead, true);
}

void frmExpenses::loadHeads()
{
    std::vector<EditableGrid::Row> rows;
    for (const ExpenseHeadRow& head : expenseHeads(m_session.db()))
        rows.push_back({head.rowId, {head.code, head.name}});
    m_heads->setLocked(m_session.globals.closingDataOpen);
    m_heads->load(std::move(rows));
}

void frmExpenses::save()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (refusedForClosedData(prompt, m_session.globals.closingDataOpen))
        return;
    if (m_head->currentText().trimmed().isEmpty()) {
        prompt.message(PromptIcon::Critical, kTitle, QStringLiteral("Enter expense head Please"));
        m_tabs->setCurrentIndex(ExpenseHead);
        return;
    }
    if (m_details->toPlainText().trimmed().isEmpty()) {
        prompt.message(PromptIcon::Critical, kTitle, QStringLiteral("Enter Details Please"));
        m_details->setFocus();
        return;
    }
    if (m_amount->text().trimmed().isEmpty()) {
        prompt.message(PromptIcon::Critical, kTitle, QStringLiteral("Enter Amount Please"));
        m_amount->setFocus();
        return;
    }
    ExpenseEntry entry;
    entry.number = m_entry;
    entry.date = m_date->date();
    entry.head = headCode(m_head->currentText());
    entry.headName = headName(m_head->currentText());
    entry.details = m_details->toPlainText();
    entry.amount = Val(m_amount->text());
    try {
        m_entry = saveExpense(m_session.db(), entry, m_hooks.beforeCommit);
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, kTitle, QString::fromLocal8Bit(e.what()));
        return;
    }
    m_number->setText(QString::number(m_entry));
    GRD(m_listFrom->date());
    m_clear->setFocus();
}

void frmExpenses::editCurrent()
{
    const int row = m_list->currentRow();
    if (m_list->rows() < 2 || row < 1)
        return;
    m_entry = ValInt32(m_list->text(row, 1));
    m_number->setText(m_list->text(row, 1));
    m_date->setDate(QLocale::c().toDate(m_list->text(row, 2), kGridDate));
    m_head->setCurrentText(m_list->text(row, 3) + QStringLiteral("    ") + m_list->text(row, 4));
    m_details->setPlainText(m_list->text(row, 5));
    m_amount->setText(m_list->text(row, 6));
}

void frmExpenses::deleteEntry()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (refusedForClosedData(prompt, m_session.globals.closingDataOpen))
        return;
    const qint32 number = ValInt32(m_number->text());
    if (!expenseStored(m_session.db(), number))
        return;
    if (prompt.ask(PromptIcon::Question, kTitle,
                   QStringLiteral("Are you sure to delete this record?"),
                   PromptAnswer::No) != PromptAnswer::Yes)
        return;
    try {
        deleteExpense(m_session.db(), number, m_hooks.beforeCommit);
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, kTitle, QString::fromLocal8Bit(e.what()));
        return;
    }
    ClearAll();
    GRD(m_listFrom->date());
}

BoundQuery frmExpenses::searchCondition() const
{
    return expenseSearch(m_session.db(), {m_byDate->isChecked(), m_from->date(), m_to->date(),
                                          m_byHead->isChecked(), m_searchHead->currentText()});
}

void frmExpenses::showList()
{
    Database& db = m_session.db();
    const BoundQuery where = searchCondition();
    const BoundQuery rows = expenseGridRows(where);
    FillGrid(db, rows.sql, rows.params, *m_found);
    showGridDates(*m_found, 2, kGridDate);
    setWidths(*m_found, {0, 600, 1200, 600, 1500, 2000, 1200});
    m_foundTotal->setText(expenseTotal(db, where));
}

void frmExpenses::showExpenseReport()
{
    Database& db = m_session.db();
    try {
        const BoundQuery where = searchCondition();
        m_foundTotal->setText(expenseTotal(db, where));
        ReportLayout layout = LayoutLoader::load(QStringLiteral("rptExp"));
        layout.setCaption(
            QStringLiteral("Label1"),
            QStringLiteral("Date  : ") +
                (m_byDate->isChecked()
                     ? QStringLiteral("From : ") + dateText(m_from->date(), "dd/MM/yyyy") +
                           QStringLiteral("   To : ") + dateText(m_to->date(), "dd/MM/yyyy")
                     : QStringLiteral("All")));
        layout.setCaption(QStringLiteral("Label2"),
                          QStringLiteral("Exp. Head  : ") + (m_byHead->isChecked()
                                                                 ? m_searchHead->currentText()
                                                                 : QStringLiteral("All")));
        FillReportHeader(layout, m_session.globals);
        const BoundQuery rows = expenseReportRows(where);
        if (m_hooks.reports)
            ShowReport(db, std::move(layout), rows.sql, rows.params,
                       m_session.services.clock.today(), *m_hooks.reports);
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

void frmExpenses::tabClicked(int tab)
{
    if (tab >= 0)
        fillHeadLists();
}

void frmExpenses::headEdited(int row, int column, const QString& text)
{
    Database& db = m_session.db();
    if (refusedForClosedData(m_session.services.prompt, m_session.globals.closingDataOpen)) {
        loadHeads();
        return;
    }
    const Value id = m_heads->rowId(row);
    std::optional<ExpenseHeadRow> stored;
    try {
        if (!id.isEmpty())
            stored = setExpenseHeadColumn(db, id, column, text);
        else if (!text.trimmed().isEmpty())
            stored = addExpenseHead(db, column, text);
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, kTitle,
                                          QString::fromLocal8Bit(e.what()));
    }
    // Only this row changes in the grid, so the user's place and the next cell's editor stay.
    if (stored)
        m_heads->setRow(row, {stored->rowId, {stored->code, stored->name}});
    else
        loadHeads();
}

void frmExpenses::headDeleteRequested(int row)
{
    Database& db = m_session.db();
    UiPrompt& prompt = m_session.services.prompt;
    if (refusedForClosedData(prompt, m_session.globals.closingDataOpen))
        return;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Delete"),
                   QStringLiteral("Do you want to delete?"), PromptAnswer::No) != PromptAnswer::Yes)
        return;
    if (!deleteExpenseHead(db, m_heads->rowId(row), qint64(Val(m_heads->cellText(row, 0))))) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Delete"),
                       QStringLiteral("Some records are attached to this Head in Expenses. Cannot "
                                      "delete it."));
        return;
    }
    loadHeads();
}

bool frmExpenses::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchHead && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            focusNextChild();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    return false;
}

} // namespace vz::accounts
