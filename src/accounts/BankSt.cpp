#include "accounts/BankSt.h"

#include "accounts/BankStore.h"
#include "accounts/CashShared.h"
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

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vz::accounts {

namespace {

const QString kNullValue = QStringLiteral("Null Value");
const QString kFillBox = QStringLiteral("Fill the box please");
// The entry number box sits under the "S.No" of the caption row.
const QString kEntryNumberCaption = QStringLiteral("S.No");
const QString kNotValid = QStringLiteral("Either Record is associated to another Bank or it is "
                                         "invalid");

EditableGrid::Row gridRow(const BankListRow& bank)
{
    return {bank.rowId, {bank.sno.textOr(QString()), bank.name, bank.accNo}};
}

} // namespace

BankSt::BankSt(AppSession& session, BankHooks hooks, QWidget* parent)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("BankSt"));
    setWindowTitle(QStringLiteral("Bank Statement"));

    // "Bank Basic": the pick, the balance and the bank list.
    auto* basic = named(new QGroupBox(QStringLiteral("Bank Basic"), this), "Frame1");
    m_pick = named(new QComboBox(basic), "Combo1");
    m_pick->installEventFilter(this);
    m_balance = named(new QLabel(QStringLiteral("0"), basic), "Label4");
    m_balance->setAlignment(Qt::AlignCenter);
    m_balance->setStyleSheet(
        QStringLiteral("background: white; color: blue; font: bold 14pt Arial;"));
    m_banks = named(new EditableGrid(basic), "DGB");
    m_banks->setHeaders({"SNO", "Name", "AccNo"});
    m_banks->edited = [this](int row, int column, const QString& text) {
        bankEdited(row, column, text);
    };
    m_banks->deleteRequested = [this](int row) {
        bankDeleteRequested(row);
    };
    m_banks->refused = [this] {
        refusedForClosedData(m_session.services.prompt, true);
    };
    auto* refresh = named(new QPushButton(QStringLiteral("Refresh"), basic), "Command4");
    connect(refresh, &QPushButton::clicked, this, &BankSt::loadBanks);
    connect(m_pick, qOverload<int>(&QComboBox::activated), this, &BankSt::pickBank);
    auto* basicLayout = new QGridLayout(basic);
    basicLayout->addWidget(named(new QLabel(QStringLiteral("Bank Name"), basic), "Label1"), 0, 0);
    basicLayout->addWidget(m_pick, 0, 1);
    basicLayout->addWidget(named(new QLabel(QStringLiteral("Current Balance"), basic), "Label3"), 1,
                           0);
    basicLayout->addWidget(m_balance, 1, 1);
    basicLayout->addWidget(named(new QLabel(QStringLiteral("Add / Remove Bank"), basic), "Label5"),
                           2, 0);
    basicLayout->addWidget(m_banks, 3, 0, 1, 2);
    basicLayout->addWidget(refresh, 4, 1);

    m_banner = named(new QLabel(this), "Label6");
    m_banner->setStyleSheet(
        QStringLiteral("background: green; color: white; font: bold 14pt Arial;"));
    m_tabs = named(new QTabBar(this), "SST");
    for (const char* caption : {"&Deposites", "&With drawal", "&Summary"})
        m_tabs->addTab(QString::fromLatin1(caption));
    connect(m_tabs, &QTabBar::tabBarClicked, this, &BankSt::tabClicked);

    // The entry row.
    m_entryFrame = named(new QWidget(this), "Frame2");
    m_number = named(new QLineEdit(m_entryFrame), "Text1");
    m_number->setReadOnly(true);
    m_date = datePicker(m_entryFrame, "DT3", "dd-MMM-yyyy");
    m_detail = named(new QLineEdit(QStringLiteral(" "), m_entryFrame), "Text2");
    m_amount = named(new QLineEdit(QStringLiteral(" "), m_entryFrame), "Text3");
    installKeyFilter(m_number, DigitsOnly);
    installKeyFilter(m_amount, DigitsOnly);
    for (QLineEdit* box : {m_number, m_detail, m_amount})
        box->installEventFilter(this);
    m_save = named(new QPushButton(QStringLiteral("&Save"), m_entryFrame), "Command2");
    auto* remove = named(new QPushButton(QStringLiteral("Delete"), m_entryFrame), "Command5");
    m_dated = named(new QLabel(m_entryFrame), "Label7");
    connect(m_number, &QLineEdit::returnPressed, this, &BankSt::entryNumberEntered);
    connect(m_detail, &QLineEdit::returnPressed, m_amount, [this] { m_amount->setFocus(); });
    connect(m_amount, &QLineEdit::returnPressed, this, &BankSt::amountEntered);
    connect(m_save, &QPushButton::clicked, this, &BankSt::save);
    connect(remove, &QPushButton::clicked, this, &BankSt::deleteEntry);
    auto* entryLayout = new QGridLayout(m_entryFrame);
    entryLayout->addWidget(
        named(new QLabel(QStringLiteral("S.No       Date                        Details        "
                                        "                                                Amount"),
                         m_entryFrame),
              "Label8"),
        0, 0, 1, 4);
    entryLayout->addWidget(m_number, 1, 0);
    entryLayout->addWidget(m_date, 1, 1);
    entryLayout->addWidget(m_detail, 1, 2);
    entryLayout->addWidget(m_amount, 1, 3);
    entryLayout->addWidget(m_save, 1, 4);
    entryLayout->addWidget(remove, 1, 5);
    entryLayout->addWidget(m_dated, 2, 0, 1, 3);
    entryLayout->setColumnStretch(2, 3);

    m_statement = named(new FlexGrid(this), "DGDep");
    connect(m_statement, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { entryDoubleClicked(row); });
    m_summary = named(new QListWidget(this), "List1");
    m_summary->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    m_total = named(new QLabel(QStringLiteral("TOTAL BALANCE :   000"), this), "Label2");

    auto* search = named(new QGroupBox(QStringLiteral("Search"), this), "Frame4");
    m_from = datePicker(search, "DT1", "dd-MM-yyyy");
    m_to = datePicker(search, "DT2", "dd-MM-yyyy");
    auto* print = named(new QPushButton(QStringLiteral("&Print Statement"), search), "Command3");
    connect(print, &QPushButton::clicked, this, &BankSt::printStatement);
    auto* searchLayout = new QHBoxLayout(search);
    searchLayout->addWidget(new QLabel(QStringLiteral("From:"), search));
    searchLayout->addWidget(m_from);
    searchLayout->addWidget(new QLabel(QStringLiteral("To:"), search));
    searchLayout->addWidget(m_to);
    searchLayout->addWidget(print);
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "Command1");
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_hooks.close)
            m_hooks.close();
    });

    auto* right = new QVBoxLayout;
    right->addWidget(m_banner);
    right->addWidget(m_tabs);
    right->addWidget(m_entryFrame);
    right->addWidget(m_statement, 1);
    right->addWidget(m_summary, 1);
    right->addWidget(m_total);
    right->addWidget(search);
    right->addWidget(cancel, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(basic, 2);
    layout->addLayout(right, 5);
    m_summary->hide();
    m_total->hide();
}

void BankSt::open()
{
    const QDate today = m_session.services.clock.today();
    m_from->setDate(today.addDays(-90));
    m_to->setDate(today);
    m_date->setDate(today);
    loadBanks();
}

void BankSt::loadBanks()
{
    Database& db = m_session.db();
    m_dated->setText(QStringLiteral("Dated : ") +
                     dateText(m_session.services.clock.today(), QStringLiteral("MMM dd, yyyy")));
    m_number->setText(QString::number(nextBankEntryNumber(db)));
    showBanks(false);
}

void BankSt::showBanks(bool keepChosen)
{
    const std::vector<BankListRow> banks = bankList(m_session.db());
    std::vector<EditableGrid::Row> rows;
    for (const BankListRow& bank : banks)
        rows.push_back(gridRow(bank));
    m_banks->setLocked(m_session.globals.closingDataOpen);
    m_banks->load(std::move(rows));
    fillPick(banks, keepChosen);
}

void BankSt::fillPick(const std::vector<BankListRow>& banks, bool keepChosen)
{
    const int chosen = keepChosen ? m_bank : 0;
    m_pick->clear();
    // No bank chosen until the list offers one: a bank deleted since must not take new entries.
    m_bank = 0;
    int index = 0;
    bool first = true;
    bool kept = false;
    for (const BankListRow& bank : banks) {
        if (first && bank.sno.isNull())
            break;
        m_pick->addItem(bank.sno.textOr(QString()) + QStringLiteral("  ") + bank.name);
        // The first bank, unless the bank chosen before is still there.
        const bool same = chosen != 0 && !kept && bank.sno.numberOr(0) == chosen;
        if (first || same) {
            m_bank = int(bank.sno.toLong());
            index = m_pick->count() - 1;
        }
        kept = kept || same;
        first = false;
    }
    if (m_pick->count() == 0) {
        m_pick->addItem(QStringLiteral("Bank Not Found"));
    }
    m_pick->setCurrentIndex(index);
    showStatement();
    m_banner->setText(m_pick->currentText());
}

void BankSt::pickBank(int index)
{
    m_pick->setCurrentIndex(index);
    m_bank = ValInt32(m_pick->currentText().left(2).remove(QLatin1Char(' ')));
    m_banner->setText(m_pick->currentText());
    showStatement();
    m_detail->setFocus();
}

void BankSt::tabClicked(int tab)
{
    if (tab < 0)
        return;
    m_tabs->setCurrentIndex(tab);
    const bool entries = tab != Summary;
    m_entryFrame->setVisible(entries);
    m_banner->setVisible(entries);
    m_statement->setVisible(entries);
    m_summary->setVisible(!entries);
    m_total->setVisible(!entries);
    if (entries)
        showStatement();
    else
        showSummary();
}

void BankSt::showStatement()
{
    Database& db = m_session.db();
    try {
        const BoundQuery entries = bankEntriesQuery(m_bank, m_tabs->currentIndex() != Withdrawals);
        FillGrid(db, entries.sql, entries.params, *m_statement);
        showGridDates(*m_statement, 2, QStringLiteral("dd - MMM - yyyy"));
        static const int widths[6] = {0, 600, 1300, 1100, 3200, 800};
        for (int c = 0; c < 6 && c < m_statement->cols(); ++c)
            m_statement->setColWidth(c, twipsToPixels(widths[c]));
        for (int r = 1; r < m_statement->rows(); ++r) {
            m_statement->item(r, 3)->setTextAlignment(Qt::AlignCenter);
            m_statement->item(r, 5)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        m_balance->setText(Value(lastBankBalance(db, m_bank)).toText());
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Bank Statement"),
                                          QString::fromLocal8Bit(e.what()));
    }
}

void BankSt::showSummary()
{
    Database& db = m_session.db();
    m_summary->clear();
    m_summary->addItem(QStringLiteral("ACC NO\t\tBALANCE\t    BANK NAME"));
    m_summary->addItem(QString(54, QLatin1Char('=')));
    double total = 0.0;
    for (const BankListRow& bank : bankList(db)) {
        total += bank.balance;
        m_summary->addItem(bank.accNo + QStringLiteral("\t\t") + Value(bank.balance).toText() +
                           QStringLiteral("\t    ") + bank.name.toUpper());
        m_summary->addItem(QString(101, QLatin1Char('-')));
    }
    m_total->setText(QStringLiteral("TOTAL BALANCE :   ") + Value(total).toText());
    m_balance->setText(Value(lastBankBalance(db, m_bank)).toText());
}

std::optional<qint32> BankSt::typedEntryNumber()
{
    const std::optional<qint32> number =
        boxWholeNumber(m_session.services.prompt, kEntryNumberCaption, m_number->text());
    if (!number) {
        m_number->selectAll();
        m_number->setFocus();
    }
    return number;
}

void BankSt::entryNumberEntered()
{
    const std::optional<qint32> typed = typedEntryNumber();
    if (!typed)
        return;
    const qint32 number = *typed;
    const auto stored = storedBankEntry(m_session.db(), m_bank, number);
    const bool deposits = m_tabs->currentIndex() != Withdrawals;
    if (stored && stored->deposit == deposits) {
        m_number->setText(QString::number(number));
        m_detail->setText(stored->detail);
        m_amount->setText(stored->amountText);
        m_detail->setFocus();
        return;
    }
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Not Valid"), kNotValid);
    m_number->setFocus();
}

void BankSt::amountEntered()
{
    if (m_tabs->currentIndex() == Withdrawals && Val(m_amount->text()) > Val(m_balance->text())) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Less Balance"),
                                          QStringLiteral("Bank Balance is less tha supposed with "
                                                         "drawal"));
        m_amount->setFocus();
        return;
    }
    m_save->setFocus();
}

void BankSt::entryDoubleClicked(int row)
{
    if (row < 1 || row >= m_statement->rows())
        return;
    m_number->setText(m_statement->text(row, 1));
    m_date->setDate(
        QLocale::c().toDate(m_statement->text(row, 2), QStringLiteral("dd - MMM - yyyy")));
    m_detail->setText(m_statement->text(row, 4));
    m_amount->setText(m_statement->text(row, 3));
}

bool BankSt::checkEntry()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (refusedForClosedData(prompt, m_session.globals.closingDataOpen))
        return false;
    if (m_number->text().isEmpty()) {
        prompt.message(PromptIcon::Critical, kNullValue, kFillBox);
        m_number->setReadOnly(false);
        m_number->setFocus();
        return false;
    }
    if (m_detail->text().isEmpty()) {
        prompt.message(PromptIcon::Critical, kNullValue, kFillBox);
        m_detail->setFocus();
        return false;
    }
    if (m_amount->text().isEmpty() || Val(m_amount->text()) == 0) {
        prompt.message(PromptIcon::Critical, kNullValue,
                       QStringLiteral("Enter the amount, please"));
        m_amount->setFocus();
        return false;
    }
    if (m_bank == 0) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Bank ?"),
                       QStringLiteral("Bank does not exist. Enter the Bank Name, please"));
        m_detail->setFocus();
        return false;
    }
    return true;
}

void BankSt::save()
{
    if (!checkEntry())
        return;
    const std::optional<qint32> number = typedEntryNumber();
    if (!number)
        return;
    BankEntry entry;
    entry.bank = m_bank;
    entry.number = *number;
    entry.date = m_date->date();
    entry.deposit = m_tabs->currentIndex() != Withdrawals;
    entry.detail = m_detail->text();
    entry.amount = Val(m_amount->text());
    try {
        saveBankEntry(m_session.db(), entry, m_hooks.beforeCommit);
    } catch (const std::exception&) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Not Valid"),
                                          kNotValid);
    }
    afterEntryWrite();
}

void BankSt::afterEntryWrite()
{
    m_detail->clear();
    m_amount->clear();
    m_number->setText(QString::number(nextBankEntryNumber(m_session.db())));
    showStatement();
    m_detail->setFocus();
}

void BankSt::deleteEntry()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (refusedForClosedData(prompt, m_session.globals.closingDataOpen))
        return;
    const std::optional<qint32> typed = typedEntryNumber();
    if (!typed)
        return;
    const qint32 number = *typed;
    if (!storedBankEntry(m_session.db(), m_bank, number))
        return;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Bank Statement"),
                   QStringLiteral("Are you sure to delete the Bank Entry?"),
                   PromptAnswer::No) != PromptAnswer::Yes)
        return;
    try {
        deleteBankEntry(m_session.db(), m_bank, number, m_hooks.beforeCommit);
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Not Valid"),
                       QString::fromLocal8Bit(e.what()));
    }
    // The deleted number is not offered again: a new entry takes the next one.
    m_number->setText(QString::number(nextBankEntryNumber(m_session.db())));
    pickBank(m_pick->currentIndex());
}

void BankSt::printStatement()
{
    Database& db = m_session.db();
    try {
        ReportLayout layout = LayoutLoader::load(QStringLiteral("BStatement"));
        layout.setCaption(QStringLiteral("Label11"),
                          QStringLiteral("Bank Name : ") + m_banner->text() +
                              QStringLiteral("    ( ") + bankAccountNo(db, m_bank) +
                              QStringLiteral(" )"));
        layout.setCaption(QStringLiteral("Label15"),
                          QStringLiteral("From : ") + dateText(m_from->date(), "dd-MM-yyyy") +
                              QStringLiteral("    To : ") + dateText(m_to->date(), "dd-MM-yyyy"));
        FillReportHeader(layout, m_session.globals);
        const BoundQuery entries = bankStatementQuery(m_bank, m_from->date(), m_to->date());
        if (m_hooks.reports)
            ShowReport(db, std::move(layout), entries.sql, entries.params,
                       m_session.services.clock.today(), *m_hooks.reports);
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

void BankSt::bankEdited(int row, int column, const QString& text)
{
    Database& db = m_session.db();
    if (refusedForClosedData(m_session.services.prompt, m_session.globals.closingDataOpen)) {
        showBanks(true);
        return;
    }
    const Value value = column == 0
                            ? (text.trimmed().isEmpty() ? Value::null() : Value(qint64(Val(text))))
                            : Value(text);
    const Value id = m_banks->rowId(row);
    std::optional<BankListRow> stored;
    try {
        if (!id.isEmpty())
            stored = setBankColumn(db, id, column, value);
        else if (!text.trimmed().isEmpty())
            stored = addBank(db, column, value);
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Bank List"),
                                          QString::fromLocal8Bit(e.what()));
    }
    // Only this row changes in the grid, so the user's place and the next cell's editor stay.
    if (stored) {
        m_banks->setRow(row, gridRow(*stored));
        fillPick(bankList(db), true);
    } else {
        showBanks(true);
    }
}

void BankSt::bankDeleteRequested(int row)
{
    Database& db = m_session.db();
    UiPrompt& prompt = m_session.services.prompt;
    if (refusedForClosedData(prompt, m_session.globals.closingDataOpen))
        return;
    const Value sno(qint64(Val(m_banks->cellText(row, 0))));
    if (!deleteBank(db, m_banks->rowId(row), sno)) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Delete"),
                       QStringLiteral("Some entries are attached to this Bank. Cannot delete it."));
        return;
    }
    showBanks(true);
}

bool BankSt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pick && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    if (watched == m_number && event->type() == QEvent::MouseButtonDblClick) {
        m_number->setReadOnly(!m_number->isReadOnly());
        return false;
    }
    if ((watched == m_detail || watched == m_amount) && event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    QWidget* next = nullptr;
    if (key == Qt::Key_Right)
        next = watched == m_number   ? static_cast<QWidget*>(m_detail)
               : watched == m_detail ? static_cast<QWidget*>(m_amount)
                                     : static_cast<QWidget*>(m_save);
    else if (key == Qt::Key_Left && watched != m_number)
        next =
            watched == m_detail ? static_cast<QWidget*>(m_number) : static_cast<QWidget*>(m_detail);
    if (!next)
        return false;
    next->setFocus();
    return true;
}

} // namespace vz::accounts
