/*
 * Works out what the bank statement window shows and does: events arrive with the name of a
 * control, the texts of the boxes live in m_screen, and reads and writes go through the bank
 * store. The bank in m_bank and the tab, kept as the text of kBankTabs, together decide which
 * entries are listed, looked up and saved. Picking a bank or a tab therefore sets that state first
 * and then calls showStatement or showSummary, which read it back. open comes before the other
 * calls, since it sets the dates and loads the banks. After a write the next number and the
 * statement are read from the database again.
 */
#include "accounts/BankStatement.h"

#include "accounts/BankStore.h"
#include "accounts/CashShared.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "forms/BoxForm.h"
#include "forms/ClosedDataRefusal.h"
#include "forms/KeyCodes.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"

namespace vz::accounts {

namespace {

// The handlers at the end compare the arriving control name with these strings, and m_screen is
// addressed by them too, so a control renamed in the window must be renamed here as well.
const QString kPick = QStringLiteral("Combo1");
const QString kBalance = QStringLiteral("Label4");
const QString kBankRefresh = QStringLiteral("Command4");
const QString kBanner = QStringLiteral("Label6");
const QString kBankTabs = QStringLiteral("SST");
const QString kEntryRow = QStringLiteral("Frame2");
const QString kBankNumber = QStringLiteral("Text1");
const QString kBankDate = QStringLiteral("DT3");
const QString kDetail = QStringLiteral("Text2");
const QString kBankAmount = QStringLiteral("Text3");
const QString kBankSave = QStringLiteral("Command2");
const QString kBankDelete = QStringLiteral("Command5");
const QString kDated = QStringLiteral("Label7");
const QString kEntries = QStringLiteral("DGDep");
const QString kSummary = QStringLiteral("List1");
const QString kBankTotal = QStringLiteral("Label2");
const QString kBankFrom = QStringLiteral("DT1");
const QString kBankTo = QStringLiteral("DT2");
const QString kBankPrint = QStringLiteral("Command3");
const QString kCancel = QStringLiteral("Command1");

using forms::kEnter;

const QString kBankTitle = QStringLiteral("Bank Statement");
const QString kNullValue = QStringLiteral("Null Value");
const QString kFillBox = QStringLiteral("Fill the box please");
// The entry number box sits under the "S.No" of the caption row.
const QString kEntryNumberCaption = QStringLiteral("S.No");
// Shown both when a typed number finds no entry of this bank and tab and when a save throws.
const QString kNotValid = QStringLiteral("Either Record is associated to another Bank or it is "
                                         "invalid");
// The date column of the entry grid is written in this pattern and entryDoubleClicked parses it
// back with the same one, so both uses must change together.
const QString kEntryDate = QStringLiteral("dd - MMM - yyyy");

// The cells follow the order SNO, Name, AccNo of the headers in bankTable; the store takes the
// same positions as its column argument. A bank without a number gets an empty first cell.
EditableGrid::Row gridRow(const BankListRow& bank)
{
    return {bank.rowId, {bank.sno.textOr(QString()), bank.name, bank.accNo}};
}

// Passes on "no row", which setBankColumn gives when the edited bank is gone from the table.
std::optional<EditableGrid::Row> gridRow(const std::optional<BankListRow>& bank)
{
    if (!bank)
        return std::nullopt;
    return gridRow(*bank);
}

// The bank list as its grid keeps it: a number typed into the first column is stored as a
// number, none as Null; a row begun without a number is numbered by the store.
MasterListGrid::Table bankTable()
{
    MasterListGrid::Table table;
    table.headers = {QStringLiteral("SNO"), QStringLiteral("Name"), QStringLiteral("AccNo")};
    table.rows = [](Database& db) {
        std::vector<EditableGrid::Row> rows;
        for (const BankListRow& bank : bankList(db))
            rows.push_back(gridRow(bank));
        return rows;
    };
    // An empty id marks a row that is not stored yet, so the first value typed into it adds the
    // bank and later ones update it. In column 0 blanks alone count as no number, and the cast
    // cuts off a fraction: 12.7 is stored as 12. Names and account numbers are stored as typed,
    // untrimmed.
    table.write = [](Database& db, const Value& id, int column, const QString& text) {
        const Value value =
            column == 0 ? (text.trimmed().isEmpty() ? Value::null() : Value(qint64(Val(text))))
                        : Value(text);
        return gridRow(id.isEmpty() ? addBank(db, column, value)
                                    : setBankColumn(db, id, column, value));
    };
    // Two keys are used here: the number decides whether entries are attached to the bank, the row
    // identity says which row goes.
    table.remove = [](Database& db, const Value& id, const QString& code) {
        return deleteBank(db, id, Value(qint64(Val(code))));
    };
    table.codeCaption = QStringLiteral("The bank's number");
    table.failureTitle = QStringLiteral("Bank List");
    table.keptText = QStringLiteral("Some entries are attached to this Bank. Cannot delete it.");
    return table;
}

} // namespace

BankStatement::BankStatement(AppSession& session, BankHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_banks(session, bankTable()),
      m_entries(std::make_unique<FlexGrid>())
{
    m_entries->setObjectName(kEntries);
    // The grid is also the context object of the connection, so the lambda, which holds this, is
    // dropped together with the grid.
    QObject::connect(m_entries.get(), &QTableWidget::cellDoubleClicked, m_entries.get(),
                     [this](int row, int) { entryDoubleClicked(row); });
    // Refreshes the pick list alone and keeps the chosen bank. The bank grid is not loaded again
    // here, unlike in showBanks, because the change came from that grid.
    m_banks.changed = [this] {
        fillPick(bankList(m_session.db()), true);
    };
}

// Defined here because the header only declares FlexGrid, and destroying the unique_ptr needs the
// complete type.
BankStatement::~BankStatement() = default;

// The printed range starts 90 days back: opened on 31 March of a year that is not a leap year, it
// runs from 31 December to 31 March.
void BankStatement::open()
{
    const QDate today = m_session.services.clock.today();
    setPickedDate(m_screen, kBankFrom, today.addDays(-90));
    setPickedDate(m_screen, kBankTo, today);
    setPickedDate(m_screen, kBankDate, today);
    loadBanks();
}

// Starts over with the first bank of the list, since showBanks is told not to keep the chosen one.
// The dates set by open and the typed detail and amount stay as they are.
void BankStatement::loadBanks()
{
    m_screen.setText(kDated, QStringLiteral("Dated : ") + dateText(m_session.services.clock.today(),
                                                                   QStringLiteral("MMM dd, yyyy")));
    m_screen.setText(kBankNumber, QString::number(nextBankEntryNumber(m_session.db())));
    showBanks(false);
}

void BankStatement::showBanks(bool keepChosen)
{
    m_banks.load();
    fillPick(bankList(m_session.db()), keepChosen);
}

// Rebuilds the lines and settles m_bank, then shows that bank's statement. With banks 1, 3 and 5
// and bank 3 chosen before, the first pass takes bank 1 at index 0, the second replaces it by bank
// 3 at index 1, and the third changes nothing. Had bank 3 been deleted, bank 1 would stay chosen.
void BankStatement::fillPick(const std::vector<BankListRow>& banks, bool keepChosen)
{
    // Read before m_bank is cleared below; 0 stands for no earlier choice.
    const int chosen = keepChosen ? m_bank : 0;
    // No bank chosen until the list offers one: a bank deleted since must not take new entries.
    m_bank = 0;
    QStringList lines;
    qsizetype index = 0;
    bool kept = false;
    for (const BankListRow& bank : banks) {
        const bool first = lines.isEmpty();
        if (first && bank.sno.isNull())
            break;
        // The number comes first and a blank follows it, because bankPicked reads the bank back
        // from this text: "3  City Bank" gives 3.
        lines << bank.sno.textOr(QString()) + QStringLiteral("  ") + bank.name;
        // The first bank, unless the bank chosen before is still there.
        const bool same = chosen != 0 && !kept && bank.sno.numberOr(0) == chosen;
        if (first || same) {
            m_bank = int(bank.sno.toLong());
            index = lines.size() - 1;
        }
        kept = kept || same;
    }
    // With this line m_bank is still 0, and checkEntry refuses an entry for bank 0.
    if (lines.isEmpty())
        lines << QStringLiteral("Bank Not Found");
    m_screen.setEntries(kPick, lines);
    // Sets the text that textTyped compares with, so the window reporting this same line back is
    // not taken for a new pick.
    m_screen.setText(kPick, lines.at(index));
    showStatement();
    m_screen.setText(kBanner, lines.at(index));
}

// An index outside the list is ignored; deleteEntry relies on that when its line is not found and
// indexOf gives -1.
void BankStatement::pickBank(int index)
{
    const QStringList lines = m_screen.control(kPick).entries.value_or(QStringList());
    if (index < 0 || index >= lines.size())
        return;
    m_screen.setText(kPick, lines.at(index));
    bankPicked();
}

// Sets m_bank before showStatement, which queries by it. The banner gets the whole line, number
// included, and printStatement later takes the bank's name from there.
void BankStatement::bankPicked()
{
    const QString line = m_screen.text(kPick);
    // The line's first word is the bank's number, however many digits it has.
    m_bank = ValInt32(line.section(QLatin1Char(' '), 0, 0));
    m_screen.setText(kBanner, line);
    showStatement();
    enterBox(kDetail);
}

// The tab has no field of its own, just the text in the screen state. An empty or unreadable text
// gives 0, which is the deposits tab.
int BankStatement::currentTab() const
{
    return m_screen.text(kBankTabs).toInt();
}

void BankStatement::tabClicked(int tab)
{
    if (tab < 0)
        return;
    // Must come before showStatement below, which asks currentTab for the kind of entry to list.
    m_screen.setText(kBankTabs, QString::number(tab));
    const bool entries = tab != Summary;
    // The entry row, banner and grid give way to the list and total of the summary, and the other
    // way round, so one group is visible at a time.
    for (const QString& control : {kEntryRow, kBanner, kEntries})
        m_screen.setVisible(control, entries);
    for (const QString& control : {kSummary, kBankTotal})
        m_screen.setVisible(control, !entries);
    if (entries)
        showStatement();
    else
        showSummary();
}

// Fills the entry grid for m_bank and the current tab. On the summary tab the test below counts as
// deposits, so a bank change made there still prepares the hidden grid. A database error ends in a
// message instead of leaving the handler.
void BankStatement::showStatement()
{
    Database& db = m_session.db();
    try {
        const BoundQuery entries = bankEntriesQuery(m_bank, currentTab() != Withdrawals);
        FillGrid(db, entries.sql, entries.params, *m_entries);
        // Column 0 is the grid's own, given width 0 below, so the query's columns start at 1:
        // number, date, amount, detail, balance. The indexes here and in entryDoubleClicked depend
        // on the order of bankEntriesQuery.
        showGridDates(*m_entries, 2, kEntryDate);
        setColumnWidths(*m_entries, {0, 600, 1300, 1100, 3200, 800});
        // Row 0 holds the captions.
        for (int r = 1; r < m_entries->rows(); ++r) {
            m_entries->item(r, 3)->setTextAlignment(Qt::AlignCenter);
            m_entries->item(r, 5)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // This is the bank's balance over both kinds, not the last row of the grid. If deposit 7
        // left 500 and withdrawal 8 left 300, the deposits tab ends with a row of 500 while the
        // label says 300.
        m_screen.setText(kBalance, Value(lastBankBalance(db, m_bank)).toText());
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, kBankTitle,
                                          QString::fromLocal8Bit(e.what()));
    }
}

// Writes two lines per bank, the figures and a rule, and adds up the balances on the way: 1500 and
// 250.5 give a total of 1750.5.
void BankStatement::showSummary()
{
    Database& db = m_session.db();
    QStringList lines = {QStringLiteral("ACC NO\t\tBALANCE\t    BANK NAME"),
                         QString(54, QLatin1Char('='))};
    double total = 0.0;
    for (const BankListRow& bank : bankList(db)) {
        total += bank.balance;
        lines << bank.accNo + QStringLiteral("\t\t") + Value(bank.balance).toText() +
                     QStringLiteral("\t    ") + bank.name.toUpper();
        lines << QString(101, QLatin1Char('-'));
    }
    m_screen.setText(kSummary, lines.join(QLatin1Char('\n')));
    m_screen.setText(kBankTotal, QStringLiteral("TOTAL BALANCE :   ") + Value(total).toText());
    // The balance label goes on showing the chosen bank, not the total.
    m_screen.setText(kBalance, Value(lastBankBalance(db, m_bank)).toText());
}

void BankStatement::enterBox(const QString& control)
{
    m_screen.placeFocus(control);
    if (control == kDetail || control == kBankAmount)
        m_screen.selectAll(control);
}

// Reads the number box for both the lookup and the writes. readWholeBox is handed the prompt, so
// callers simply return on an empty result; the box is focused and selected for retyping.
std::optional<qint32> BankStatement::typedEntryNumber()
{
    const std::optional<qint32> number = forms::readWholeBox(
        m_session.services.prompt, kEntryNumberCaption, m_screen.text(kBankNumber));
    if (!number) {
        m_screen.placeFocus(kBankNumber);
        m_screen.selectAll(kBankNumber);
    }
    return number;
}

// Finds the entry by bank and number, then also compares its kind with the tab: if number 12 is a
// withdrawal, typing 12 on the deposits tab is refused like an unknown number.
void BankStatement::entryNumberEntered()
{
    const std::optional<qint32> typed = typedEntryNumber();
    if (!typed)
        return;
    const qint32 number = *typed;
    const auto stored = storedBankEntry(m_session.db(), m_bank, number);
    const bool deposits = currentTab() != Withdrawals;
    if (stored && stored->deposit == deposits) {
        // The date box is not filled, and saving a stored entry leaves its date unchanged.
        m_screen.setText(kBankNumber, QString::number(number));
        m_screen.setText(kDetail, stored->detail);
        // Uses the amount's stored text rather than the number formatted again.
        m_screen.setText(kBankAmount, stored->amountText);
        enterBox(kDetail);
        return;
    }
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Not Valid"), kNotValid);
    m_screen.placeFocus(kBankNumber);
}

// Compares with the balance label as last written by showStatement or showSummary. With 500 there,
// a withdrawal of 500 goes on to the save button and 500.01 is sent back. Deposits skip the
// comparison.
void BankStatement::amountEntered()
{
    if (currentTab() == Withdrawals &&
        Val(m_screen.text(kBankAmount)) > Val(m_screen.text(kBalance))) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Less Balance"),
                                          QStringLiteral("Bank Balance is less tha supposed with "
                                                         "drawal"));
        m_screen.placeFocus(kBankAmount);
        return;
    }
    m_screen.placeFocus(kBankSave);
}

void BankStatement::entryDoubleClicked(int row)
{
    // Row 0 is the caption row and holds no entry.
    if (row < 1 || row >= m_entries->rows())
        return;
    m_screen.setText(kBankNumber, m_entries->text(row, 1));
    // The C locale reads the English month names of the pattern, so "05 - Mar - 2024" becomes 5
    // March 2024 whatever the user's locale is.
    setPickedDate(m_screen, kBankDate, QLocale::c().toDate(m_entries->text(row, 2), kEntryDate));
    m_screen.setText(kDetail, m_entries->text(row, 4));
    m_screen.setText(kBankAmount, m_entries->text(row, 3));
}

// Stops at the first failed check, with a message and the focus on a box to correct, so the user
// sees one problem at a time. save goes on to the database when this gives true.
bool BankStatement::checkEntry()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (forms::refusedForClosedData(m_session))
        return false;
    if (m_screen.text(kBankNumber).isEmpty()) {
        prompt.message(PromptIcon::Critical, kNullValue, kFillBox);
        // The number box can be locked, since a double-click toggles it, and an empty locked box
        // could not be filled.
        m_screen.setLocked(kBankNumber, false);
        m_screen.placeFocus(kBankNumber);
        return false;
    }
    if (m_screen.text(kDetail).isEmpty()) {
        prompt.message(PromptIcon::Critical, kNullValue, kFillBox);
        enterBox(kDetail);
        return false;
    }
    // Zero is refused along with an empty box, so an entry has to move money.
    if (m_screen.text(kBankAmount).isEmpty() || Val(m_screen.text(kBankAmount)) == 0) {
        prompt.message(PromptIcon::Critical, kNullValue,
                       QStringLiteral("Enter the amount, please"));
        enterBox(kBankAmount);
        return false;
    }
    // The result serves as a yes or no here; save reads the amount from the box again.
    if (!readBoxAmount(prompt, QStringLiteral("The amount"), m_screen.text(kBankAmount))) {
        enterBox(kBankAmount);
        return false;
    }
    // 0 means the pick list offered no bank to book the entry on.
    if (m_bank == 0) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Bank ?"),
                       QStringLiteral("Bank does not exist. Enter the Bank Name, please"));
        enterBox(kDetail);
        return false;
    }
    return true;
}

void BankStatement::save()
{
    if (!checkEntry())
        return;
    const std::optional<qint32> number = typedEntryNumber();
    if (!number)
        return;
    // The date and kind matter for a new entry alone; for a number the bank already holds, the
    // store changes just the detail and amount.
    BankEntry entry;
    entry.bank = m_bank;
    entry.number = *number;
    entry.date = pickedDate(m_screen, kBankDate);
    entry.deposit = currentTab() != Withdrawals;
    entry.detail = m_screen.text(kDetail);
    entry.amount = Val(m_screen.text(kBankAmount));
    try {
        // The returned number is not needed, since afterEntryWrite asks for the next one. It can
        // differ from the typed one: a number held by another bank is replaced by the largest plus
        // 1.
        saveBankEntry(m_session.db(), entry, m_hooks.beforeCommit);
    } catch (const std::exception&) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Not Valid"),
                                          kNotValid);
    }
    // Runs after a failed save too, so in both cases the boxes are emptied and the grid shows what
    // is stored.
    afterEntryWrite();
}

// Readies the entry row for the next entry. The number is read after the write, so it already
// counts the saved entry; the date box keeps its date.
void BankStatement::afterEntryWrite()
{
    m_screen.setText(kDetail, QString());
    m_screen.setText(kBankAmount, QString());
    m_screen.setText(kBankNumber, QString::number(nextBankEntryNumber(m_session.db())));
    showStatement();
    enterBox(kDetail);
}

void BankStatement::deleteEntry()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (forms::refusedForClosedData(m_session))
        return;
    const std::optional<qint32> typed = typedEntryNumber();
    if (!typed)
        return;
    const qint32 number = *typed;
    // A number this bank does not hold ends here without a question or a message.
    if (!storedBankEntry(m_session.db(), m_bank, number))
        return;
    // No is the preset answer; anything but Yes leaves the entry in place.
    if (prompt.ask(PromptIcon::Question, kBankTitle,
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
    m_screen.setText(kBankNumber, QString::number(nextBankEntryNumber(m_session.db())));
    // Picks the current line once more, which reloads the grid and balance and moves to the detail
    // box. This also happens when the delete threw.
    const QStringList lines = m_screen.control(kPick).entries.value_or(QStringList());
    pickBank(int(lines.indexOf(m_screen.text(kPick))));
}

// The request is built inside the function given to runReport, so the dates and bank are read when
// that function runs. The heading becomes, for example, "Bank Name : 3  City Bank    ( 00123 )";
// without an account number the brackets hold only blanks.
void BankStatement::printStatement()
{
    forms::runReport(m_session, m_hooks.reports, [this] {
        const QDate from = pickedDate(m_screen, kBankFrom);
        const QDate to = pickedDate(m_screen, kBankTo);
        return forms::ReportRequest(
            QStringLiteral("BStatement"), bankStatementQuery(m_bank, from, to),
            {{QStringLiteral("Label11"),
              QStringLiteral("Bank Name : ") + m_screen.text(kBanner) + QStringLiteral("    ( ") +
                  bankAccountNo(m_session.db(), m_bank) + QStringLiteral(" )")},
             {QStringLiteral("Label15"), QStringLiteral("From : ") + dateText(from, "dd-MM-yyyy") +
                                             QStringLiteral("    To : ") +
                                             dateText(to, "dd-MM-yyyy")}});
    });
}

void BankStatement::bankEdited(int row, int column, const QString& text)
{
    m_banks.edited(row, column, text);
}

void BankStatement::bankDeleteRequested(int row)
{
    m_banks.deleteRequested(row);
}

// True means the key is used up. Right walks from number to detail to amount to the save button,
// and Left walks back from amount to number, so within these boxes the two arrows change the box
// instead of moving the cursor.
bool BankStatement::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    // The pick list changes by the mouse only; Tab still moves on.
    if (control == kPick)
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    QString next;
    if (key == Qt::Key_Right) {
        if (control == kBankNumber)
            next = kDetail;
        else if (control == kDetail)
            next = kBankAmount;
        else if (control == kBankAmount)
            next = kBankSave;
    } else if (key == Qt::Key_Left) {
        if (control == kDetail)
            next = kBankNumber;
        else if (control == kBankAmount)
            next = kDetail;
    }
    // Other keys, and arrows at either end of the chain, are left to the control.
    if (next.isEmpty())
        return false;
    enterBox(next);
    return true;
}

UiPrompt* BankStatement::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The caption for the amount is the same one checkEntry passes to readBoxAmount, so the box goes
// by one name in both.
forms::BoxForm BankStatement::boxForm(const QString& control)
{
    if (control == kBankAmount)
        return forms::BoxForm::amount(QStringLiteral("The amount"));
    if (control == kBankNumber)
        return forms::BoxForm::whole(QStringLiteral("The entry number"));
    return {};
}

// Enter acts as "go on" in the entry row: the number is looked up, the detail leads to the amount,
// and the amount is compared with the balance. 0 keeps the Enter itself from being typed; in other
// controls it passes through.
int BankStatement::keyPress(const QString& control, int ascii)
{
    if (ascii == kEnter) {
        if (control == kBankNumber)
            entryNumberEntered();
        else if (control == kDetail)
            enterBox(kBankAmount);
        else if (control == kBankAmount)
            amountEntered();
        else
            return ascii;
        return 0;
    }
    // The remaining keys are filtered by box: digits for the number, decimal input for the amount,
    // no filter for the detail.
    if (control == kBankNumber)
        return DigitsOnly(ascii);
    if (control == kBankAmount)
        return DecimalKey(ascii);
    return ascii;
}

void BankStatement::textTyped(const QString& control, const QString& text)
{
    // The window shows the logic's own choice of line back as a pick: only a new line is one.
    const bool picked = control == kPick && text != m_screen.text(kPick);
    // Must follow the comparison above: once the new text is stored, it would equal the screen's
    // text and no pick would be noticed.
    m_screen.textTyped(control, text);
    if (picked)
        bankPicked();
}

// Covers focus that comes by mouse or Tab; enterBox selects the text for the moves made by this
// class.
void BankStatement::focusArrived(const QString& control)
{
    if (control == kDetail || control == kBankAmount)
        m_screen.selectAll(control);
}

// For the tab bar the screen text already names the new tab, so tabClicked receives it from
// currentTab. The close hook may be unset and is tested before the call.
void BankStatement::clicked(const QString& control)
{
    if (control == kBankRefresh)
        loadBanks();
    else if (control == kBankTabs)
        tabClicked(currentTab());
    else if (control == kBankSave)
        save();
    else if (control == kBankDelete)
        deleteEntry();
    else if (control == kBankPrint)
        printStatement();
    else if (control == kCancel && m_hooks.close)
        m_hooks.close();
}

void BankStatement::doubleClicked(const QString& control)
{
    // The entry number is typed only once a double-click opens it (and closed by another).
    if (control == kBankNumber)
        m_screen.setLocked(kBankNumber, !m_screen.control(kBankNumber).locked);
}

} // namespace vz::accounts
