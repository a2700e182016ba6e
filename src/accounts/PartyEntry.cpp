/*
 * Runs the window in which entries for a customer or supplier ledger are made up line by line and
 * then posted together. Keys and clicks arrive by control name: Enter leads from the account
 * through the details and amounts to StageLine, which puts the line in a work table under the
 * workstation's key. save hands the staged lines to saveEntry, and LoadEntry stages a posted entry
 * again for a change. PartyLedger supplies tables, columns and texts, and its salesman flag also
 * shifts the grid columns. m_prevBalance, m_loaded, m_lineEditing and m_unsavedLines carry the
 * state between these steps; open, through ClearAll, resets them.
 */
#include "accounts/PartyEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/LikePattern.h"
#include "data/Money.h"
#include "data/Statements.h"
#include "data/TextNumber.h"
#include "forms/BoxForm.h"
#include "forms/ClosedDataRefusal.h"
#include "forms/KeyCodes.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "report/Formatter.h"
#include "sms/SmsGateway.h"

namespace vz::accounts {

namespace {

// The handlers below compare the control's name with these texts, so they must match the names the
// form gives its boxes and buttons.
const QString kLine = QStringLiteral("Text1");
const QString kEntry = QStringLiteral("Text2");
const QString kAccount = QStringLiteral("Text3");
const QString kName = QStringLiteral("Text4");
const QString kPrev = QStringLiteral("Text5");
// The worked figures of the staged lines' grid (the balance before and after each line) are
// shown to the paisa.
const QString kMoneyFormat = QStringLiteral("0.00");
const QString kEntryDetails = QStringLiteral("Text6");
const QString kDue = QStringLiteral("Text7");
const QString kPaid = QStringLiteral("Text8");
const QString kNewBalance = QStringLiteral("Text9");
const QString kLoadEntry = QStringLiteral("Text10");
const QString kLoadEntryCaption = QStringLiteral("Load Entry #");
const QString kSalesman = QStringLiteral("Combo1");
const QString kSumDue = QStringLiteral("Label3");
const QString kSumPaid = QStringLiteral("Label4");
const QString kTotal = QStringLiteral("Label9");
const QString kEntrySave = QStringLiteral("Command1");
const QString kPickList = QStringLiteral("MsSrc");
const QString kEntryFrom = QStringLiteral("DT1");
const QString kEntryTo = QStringLiteral("Dt2");

using forms::kEnter;
using forms::kEscape;

// A balance as the box shows it: to the paisa, in its shortest plain form.
QString balanceText(double v)
{
    return shortCentsText(v);
}

void setWidths(FlexGrid& grid, const QList<int>& twips)
{
    for (int c = 0; c < twips.size() && c < grid.cols(); ++c)
        grid.setColWidth(c, twipsToPixels(twips[c]));
}

} // namespace

PartyEntry::PartyEntry(AppSession& session, OptionTicks& ticks, const PartyLedger& ledger,
                       PartyEntryHooks hooks)
    : m_session(session), m_ticks(ticks), m_ledger(ledger), m_hooks(std::move(hooks)),
      m_grid(std::make_unique<FlexGrid>()), m_picker(std::make_unique<FlexGrid>()),
      m_salesmen(std::make_unique<QComboBox>()), m_filter(std::make_unique<QComboBox>())
{
    m_grid->setObjectName(QStringLiteral("MSCA"));
    m_picker->setObjectName(kPickList);
    m_salesmen->setObjectName(kSalesman);
    m_filter->setObjectName(QStringLiteral("Combo2"));
}

PartyEntry::~PartyEntry() = default;

Database& PartyEntry::db()
{
    return m_session.db();
}

// Tags this workstation's rows in the shared work table: the queries on it below filter CompN by
// this value, so lines staged on another workstation do not show up, count as duplicates or enter
// the sums.
QString PartyEntry::key() const
{
    return m_session.globals.workstationKey;
}

void PartyEntry::open()
{
    ClearAll();
    if (m_ledger.salesman) {
        const QString salesmen = QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY SID");
        FillList(db(), salesmen, {}, m_salesmen.get(), true, false);
        FillList(db(), salesmen, {}, m_filter.get(), true, true);
    }
    showTotal();
}

// Starts a fresh entry. It drops this workstation's staged rows without asking, and resetting
// m_loaded means that the next save passes no loaded entry to saveEntry.
void PartyEntry::ClearAll()
{
    // Each step goes on when the one before it failed, so the window always opens.
    for (const QString& box : {kLine, kEntry, kAccount, kName, kPrev, kEntryDetails, kDue, kPaid,
                               kNewBalance, kLoadEntry})
        m_screen.setText(box, QString());
    try {
        // The same number goes into the load box, so stepping back from a fresh window begins
        // there: when both boxes show 42, Command5 asks for the entry below 42.
        const QString next = QString::number(NextNumber(db(), m_ledger.ledger, "Entry"));
        m_screen.setText(kEntry, next);
        m_screen.setText(kLoadEntry, next);
    } catch (const std::exception&) {
    }
    const QDate today = m_session.services.clock.today();
    dateChosen(kEntryFrom, QDate(today.year(), today.month(), 1));
    dateChosen(kEntryTo, today);
    m_lineEditing = false;
    m_screen.setText(kLine, QStringLiteral("1"));
    for (const QString& box : {kPrev, kDue, kPaid, kNewBalance})
        m_screen.setText(box, QStringLiteral("0"));
    m_prevBalance = 0;
    m_loaded.reset();
    m_unsavedLines = false;
    try {
        clearStagedLines(db(), m_ledger, key());
    } catch (const std::exception&) {
    }
    ShowStagedLines();
    m_screen.setEnabled(kEntrySave, true);
}

// Reads the list again from the work table, highest line number on top. The column order is a
// contract: gridDoubleClicked and partyReport fetch cells by position, so a column added or moved
// here must be moved there too.
void PartyEntry::ShowStagedLines()
{
    const QString columns =
        m_ledger.salesman
            ? QStringLiteral(
                  "SNO, Entry, AccNo, CName, SID, SName, Prev, Details, Due, Rec, Balance")
            : QStringLiteral("SNO, Entry, AccNo, CName, Prev, Details, Due, Paid, Balance");
    try {
        // ColumnFormats counts from 0 within the SELECT: Prev and Balance are 6 and 10 with a
        // salesman, 4 and 8 without. In the grid they stand one place further right, after the
        // running number.
        FillGrid(db(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE CompN = ? ORDER BY SNO DESC")
                     .arg(columns, m_ledger.work),
                 {Value(key())}, *m_grid,
                 m_ledger.salesman ? ColumnFormats{{6, kMoneyFormat}, {10, kMoneyFormat}}
                                   : ColumnFormats{{4, kMoneyFormat}, {8, kMoneyFormat}});
        // Width 0 hides the running number and the Entry column; Entry stays in the grid because
        // gridDoubleClicked reads it.
        setWidths(*m_grid,
                  m_ledger.salesman
                      ? QList<int>{0, 405, 0, 465, 2055, 450, 1590, 915, 2070, 945, 990, 1140}
                      : QList<int>{0, 435, 0, 675, 3210, 1065, 3135, 900, 960, 1185});
        const QString sum = QStringLiteral("SELECT %1 FROM %2 WHERE CompN = ?");
        m_screen.setText(
            kSumDue,
            SumColumn(db(), sum.arg(QStringLiteral("Due"), m_ledger.work), {key()}).toText());
        m_screen.setText(
            kSumPaid, SumColumn(db(), sum.arg(m_ledger.workPaid, m_ledger.work), {key()}).toText());
    } catch (const std::exception&) {
    }
    // Row 0 is the heading, so no line counts as chosen after a refresh: gridDoubleClicked and
    // partyReport do nothing on a row below 1.
    m_grid->setCurrentCell(0, 0);
}

void PartyEntry::showTotal()
{
    // Customers 1 to 3 are the counter accounts, which keep no balance of their own.
    const QString where = m_ledger.salesman ? QStringLiteral(" WHERE AccNo > 3") : QString();
    try {
        m_screen.setText(
            kTotal, m_ledger.totalCaption +
                        SumColumnText(db(), QStringLiteral("SELECT %1 FROM %2%3")
                                                .arg(m_ledger.balance, m_ledger.master, where)));
    } catch (const std::exception&) {
    }
}

// Previous balance plus due minus paid, rounded to cents: 1500.50 + 200 - 700.25 gives 1000.25.
// The amounts are read from the boxes but the previous balance from m_prevBalance, so text in the
// Prev box has no effect.
double PartyEntry::newBalance() const
{
    return roundToCents(m_prevBalance + Val(m_screen.text(kDue)) - Val(m_screen.text(kPaid)));
}

void PartyEntry::showNewBalance()
{
    m_screen.setText(kNewBalance, balanceText(newBalance()));
}

void PartyEntry::showPrevBalance(double balance)
{
    m_prevBalance = balance;
    m_screen.setText(kPrev, balanceText(balance));
}

// An account may stand only once in the list. While a line is being edited its own account is let
// through: with the line of account 25 open, 25 passes, but 30 is refused if another line already
// has it.
bool PartyEntry::isDuplicate(qint32 accNo)
{
    if (m_lineEditing && accNo == m_editAccNo)
        return false;
    // A count that fails passes, as the account test that follows refuses the line anyway.
    const Value count = CountRecords(db(), m_ledger.work, QStringLiteral("AccNo = ? AND CompN = ?"),
                                     {Value(accNo), Value(key())});
    return count.numberOr(0) > 0;
}

void PartyEntry::takeAccount(qint32 accNo, const QString& name, double balance)
{
    m_screen.setText(kAccount, QString::number(accNo));
    m_screen.setText(kName, name);
    showPrevBalance(balance);
    showNewBalance();
    moveFocus(m_ledger.salesman ? kSalesman : kEntryDetails);
}

// Matches the typed text as an account number and as the start of a name at once. One hit is taken
// straight away, none clears the name and stays on the account box, and several open the pick
// list.
void PartyEntry::accountLookup()
{
    const QString typed = m_screen.trimmed(kAccount);
    // A number beyond 32 bits is no account: it is bound as Null, which equals nothing, and the
    // text is looked up as a name only.
    const std::optional<qint32> accNo = WholeInt32(typed);
    if (accNo && isDuplicate(*accNo)) {
        m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Duplicate"),
                                          m_ledger.duplicate);
        moveFocus(kAccount);
        return;
    }
    const Dialect& dialect = db().dialect();
    const QString prefix = startsWithPattern(typed);
    const QString range = m_ledger.salesman ? QStringLiteral(" AND AccNo > 3") : QString();
    std::vector<std::tuple<qint32, QString, double>> found;
    try {
        // With 12 typed, this finds account 12 as well as names that begin with 12. The brackets
        // keep the range condition on both alternatives; without them AND would bind to the name
        // match alone, and an account number from 1 to 3 would get through.
        QSqlQuery q = db().exec(QStringLiteral("SELECT AccNo, Name, %1 FROM %2 WHERE (AccNo = ? OR "
                                               "%3)%4 ORDER BY Name")
                                    .arg(m_ledger.balance, m_ledger.master,
                                         dialect.likeIgnoringCase(QStringLiteral("Name")), range),
                                {accNo ? Value(*accNo) : Value::null(), Value(prefix)});
        while (q.next())
            found.emplace_back(qint32(db().read(q, 0).numberOr(0)),
                               db().read(q, 1).textOr(QString()), db().read(q, 2).numberOr(0));
    } catch (const std::exception&) {
    }
    if (found.size() == 1) {
        const auto& [acc, name, balance] = found.front();
        takeAccount(acc, name, balance);
        return;
    }
    if (found.empty()) {
        m_screen.setText(kName, QString());
        moveFocus(kAccount);
        return;
    }
    // Several: the pick list, by the name prefix alone.
    const QString columns = m_ledger.salesman
                                ? QStringLiteral("AccNo, Name, Address, PhNo AS Contact, Balance")
                                : QStringLiteral("AccNo, Name, Address, AMT AS Balance");
    // pickListEnter takes AccNo and Name from the first two data columns and the balance from the
    // last one, so Balance must stay at the end in both layouts.
    try {
        FillGrid(db(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY Name")
                     .arg(columns, m_ledger.master,
                          dialect.likeIgnoringCase(QStringLiteral("Name")), range),
                 {Value(prefix)}, *m_picker);
        setWidths(*m_picker, m_ledger.salesman ? QList<int>{0, 700, 2120, 2415, 1500, 1000}
                                               : QList<int>{0, 700, 3120, 2500, 1000});
    } catch (const std::exception&) {
    }
    // Starts on the first account when there is one, otherwise on the heading, which pickListEnter
    // ignores.
    m_picker->setCurrentCell(m_picker->rows() > 1 ? 1 : 0, 1);
    m_screen.setVisible(kPickList, true);
    moveFocus(kPickList);
}

// The duplicate test is repeated here because the typed lookup tested only a number, and the row
// chosen may be another account. A refusal leaves the list open for another choice.
void PartyEntry::pickListEnter()
{
    const int row = m_picker->currentRow();
    if (row < 1)
        return;
    const auto accNo = ValInt32(m_picker->text(row, 1));
    if (isDuplicate(accNo)) {
        m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Duplicate"),
                                          m_lineEditing ? m_ledger.duplicate
                                                        : m_ledger.pickDuplicate);
        return;
    }
    const int balanceColumn = m_picker->cols() - 1;
    takeAccount(accNo, m_picker->text(row, 2), Val(m_picker->text(row, balanceColumn)));
    hidePickList();
}

void PartyEntry::hidePickList()
{
    m_picker->clear();
    m_picker->setRows(0);
    m_screen.setVisible(kPickList, false);
}

// Runs the checks one after another; a refusal returns with nothing staged and, except for closed
// data, with the focus on the box to correct. An edited line goes the same way as a new one, with
// the line number it had in the grid.
void PartyEntry::StageLine()
{
    if (forms::refusedForClosedData(m_session))
        return;
    UiPrompt& prompt = m_session.services.prompt;
    const QString title = m_ledger.partyTitle;
    if (m_screen.isEmpty(kAccount)) {
        prompt.message(PromptIcon::Critical, title, m_ledger.blankCode);
        moveFocus(kAccount);
        return;
    }
    const std::optional<qint32> typedAccNo = boxWholeNumber(
        prompt, m_ledger.salesman ? QStringLiteral("AccNo") : QStringLiteral("Acc.No"),
        m_screen.text(kAccount));
    if (!typedAccNo) {
        moveFocus(kAccount);
        return;
    }
    const qint32 accNo = *typedAccNo;
    if (isDuplicate(accNo)) {
        prompt.message(PromptIcon::Information, QStringLiteral("Duplicate"), m_ledger.duplicate);
        moveFocus(kAccount);
        return;
    }
    const Value count =
        CountRecords(db(), m_ledger.master, QStringLiteral("AccNo = ? AND AccNo >= ?"),
                     {Value(accNo), Value(m_ledger.lowestAccount)});
    if (count.numberOr(0) < 1) {
        prompt.message(PromptIcon::Critical, title, m_ledger.invalidAccount);
        moveFocus(kAccount);
        return;
    }
    if (m_screen.isEmpty(kEntryDetails))
        m_screen.setText(kEntryDetails, QStringLiteral("General Transaction"));
    // The texts are checked before Val turns them into numbers, so an unreadable amount is refused
    // instead of being taken as some other figure.
    for (const QString& box : {kDue, kPaid}) {
        if (!readBoxAmount(prompt, QStringLiteral("The amount"), m_screen.text(box))) {
            moveFocus(box);
            return;
        }
    }
    const double due = Val(m_screen.text(kDue));
    const double paid = Val(m_screen.text(kPaid));
    if (due == 0 && paid == 0) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Amount"),
                       QStringLiteral("Enter Amount please."));
        moveFocus(kDue);
        return;
    }
    const QString salesman = m_salesmen->currentText();
    if (m_ledger.salesman && salesman.trimmed().isEmpty()) {
        prompt.message(PromptIcon::None, QString(), QStringLiteral("Enter Salesman please."));
        moveFocus(kSalesman);
        return;
    }
    StagedLine line;
    line.sno = ValInt32(m_screen.text(kLine));
    line.entry = ValInt32(m_screen.text(kEntry));
    line.accNo = accNo;
    line.name = m_screen.trimmed(kName);
    if (m_ledger.salesman) {
        line.sid = listEntryCode(salesman).value_or(0);
        line.salesmanName = listEntryName(salesman);
    }
    // Prev comes from m_prevBalance, the same figure newBalance starts from, so prev + due - paid
    // agrees with the staged balance to the cent.
    line.prev = m_prevBalance;
    line.details = m_screen.trimmed(kEntryDetails);
    line.due = due;
    line.paid = paid;
    line.balance = newBalance();
    try {
        stageLine(db(), m_ledger, key(), line, m_session.services.clock.today());
        m_screen.setText(
            kLine, QString::number(NextNumberWhereC(db(), m_ledger.work, QStringLiteral("SNO"),
                                                    QStringLiteral("CompN = ?"), {Value(key())})));
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromUtf8(error.what()));
        return;
    }
    m_unsavedLines = true;
    resetEntryBoxes();
    // Another workstation may have saved under the shown number meanwhile, so a new entry fetches
    // it again. A loaded entry keeps its own number.
    if (!m_loaded) {
        try {
            m_screen.setText(kEntry, QString::number(NextNumber(db(), m_ledger.ledger, "Entry")));
        } catch (const std::exception&) {
        }
    }
    ShowStagedLines();
    // Reached only when the line was staged; after a refusal the edit goes on, and isDuplicate
    // still lets the line's own account pass.
    m_lineEditing = false;
}

void PartyEntry::resetEntryBoxes()
{
    for (const QString& box : {kAccount, kName, kEntryDetails})
        m_screen.setText(box, QString());
    for (const QString& box : {kPrev, kDue, kPaid, kNewBalance})
        m_screen.setText(box, QStringLiteral("0"));
    m_prevBalance = 0;
    moveFocus(kAccount);
}

void PartyEntry::gridDoubleClicked()
{
    const int row = m_grid->currentRow();
    if (row < 1 || row >= m_grid->rows())
        return;
    // Grid columns after the running number: SNO, Entry, AccNo, CName, [SID, SName,] Prev, ...
    const int s = m_ledger.salesman ? 2 : 0;
    const auto cell = [&](int column) {
        return m_grid->text(row, column);
    };
    m_screen.setText(kLine, cell(1));
    m_screen.setText(kEntry, cell(2));
    m_screen.setText(kAccount, cell(3));
    m_screen.setText(kName, cell(4));
    if (m_ledger.salesman) {
        const QString shown = cell(5) + QStringLiteral("     ") + cell(6);
        const int index = m_salesmen->findText(cell(5) + QStringLiteral("      ") + cell(6));
        if (index >= 0)
            m_salesmen->setCurrentIndex(index);
        else
            m_salesmen->setEditText(shown);
    }
    // Without a salesman Prev is column 5, with one it is 7, and the later columns shift by the
    // same 2. The cell holds the figure formatted to two decimals, so an edited line goes on from
    // that rounded balance.
    showPrevBalance(Val(cell(5 + s)));
    m_screen.setText(kEntryDetails, cell(6 + s));
    m_screen.setText(kDue, cell(7 + s));
    m_screen.setText(kPaid, cell(8 + s));
    m_screen.setText(kNewBalance, balanceText(Val(cell(9 + s))));
    moveFocus(kAccount);
    m_editAccNo = ValInt32(m_screen.text(kAccount));
    m_lineEditing = true;
}

void PartyEntry::LoadEntry(qint32 entry)
{
    // Loading stages the entry's lines for a change.
    if (forms::refusedForClosedData(m_session))
        return;
    // The question about unsaved lines and the test for an invoice's entry both come before
    // loadEntry, so a refusal leaves the present list untouched.
    if (!unsavedLinesMayGo(entry))
        return;
    try {
        if (entryPostedByDocument(db(), m_ledger, entry)) {
            m_session.services.prompt.message(
                PromptIcon::Information, QStringLiteral("Load Entry"),
                QStringLiteral("Entry # %1 was posted by an invoice and cannot be changed here.")
                    .arg(entry));
            return;
        }
        // Kept for save, which hands it to saveEntry; that call can report that the entry was
        // changed elsewhere. The lines now staged are those already posted, so nothing counts as
        // unsaved.
        m_loaded = loadEntry(db(), m_ledger, key(), entry);
        m_unsavedLines = false;
        m_screen.setText(
            kLine, QString::number(NextNumberWhereC(db(), m_ledger.work, QStringLiteral("SNO"),
                                                    QStringLiteral("CompN = ?"), {Value(key())})));
    } catch (const std::exception&) {
    }
    m_screen.setText(kEntry, QString::number(entry));
    ShowStagedLines();
}

// Loading an entry puts its lines in place of the list: lines staged and not saved go only
// when the clerk says so.
bool PartyEntry::unsavedLinesMayGo(qint32 entry)
{
    if (!m_unsavedLines)
        return true;
    if (CountRecords(db(), m_ledger.work, QStringLiteral("CompN = ?"), {Value(key())}).numberOr(0) <
        1)
        return true;
    return m_session.services.prompt.ask(
               PromptIcon::Question, QStringLiteral("NOT Saved !"),
               QStringLiteral("The lines of this list are not saved. Do you want to drop them "
                              "and load entry # %1?")
                   .arg(entry),
               PromptAnswer::No) == PromptAnswer::Yes;
}

std::optional<qint32> PartyEntry::typedLoadEntry()
{
    const std::optional<qint32> entry = forms::readWholeBox(
        m_session.services.prompt, kLoadEntryCaption, m_screen.text(kLoadEntry));
    if (!entry)
        moveFocus(kLoadEntry);
    return entry;
}

// Steps to the neighbouring entry below or above the typed number and loads it. With no such
// entry, or after a failed query, the box and the list stay as they are.
void PartyEntry::neighbourEntry(bool below)
{
    const std::optional<qint32> typed = typedLoadEntry();
    if (!typed)
        return;
    std::optional<qint32> found;
    try {
        // The qualifier is needed: inside the class the plain name finds this method and not the
        // free function.
        found = accounts::neighbourEntry(db(), m_ledger, *typed, below);
    } catch (const std::exception&) {
    }
    if (!found)
        return;
    // Written before loading, so the next step starts from this number even when LoadEntry refuses
    // it; otherwise an invoice's entry would block the way to those beyond it.
    m_screen.setText(kLoadEntry, QString::number(*found));
    LoadEntry(*found);
}

// An empty list ends here without a message. After an error m_unsavedLines is left as it was, so
// loading another entry still asks before new lines are dropped.
void PartyEntry::save()
{
    if (CountRecords(db(), m_ledger.work, QStringLiteral("CompN = ?"), {Value(key())}).numberOr(0) <
        1)
        return;
    UiPrompt& prompt = m_session.services.prompt;
    if (forms::refusedForClosedData(m_session))
        return;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Save"),
                   QStringLiteral("Do you want to save these records?"),
                   PromptAnswer::No) == PromptAnswer::No)
        return;
    SavedEntry saved;
    try {
        saved = saveEntry(db(), m_ledger, key(), m_loaded, m_session.services.clock.today(),
                          m_hooks.beforeCommit);
    } catch (const EntryChangedError&) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Save"),
                       QStringLiteral("This entry was changed on another workstation. Load it "
                                      "again."));
        return;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromUtf8(error.what()));
        return;
    }
    if (m_loaded) {
        // The saved rows are the entry now; a further save (after Clear) starts afresh anyway.
        m_loaded->rows.clear();
    }
    m_screen.setText(kEntry, QString::number(saved.entry));
    ShowStagedLines();
    // Messages go out only after saveEntry has returned, so a failed save tells no customer of a
    // payment.
    if (m_ledger.sms) {
        for (const SavedLine& line : saved.lines)
            sendReceiptSms(line);
    }
    showTotal();
    m_unsavedLines = false;
    // Keeps the same list from being posted twice; ClearAll enables the button again.
    m_screen.setEnabled(kEntrySave, false);
}

// Does nothing when the mode is 0, the address is blank or no HTTP hook was given. The figures
// come from the saved line, while the name and the phone number are read from the Customer table
// when sending.
void PartyEntry::sendReceiptSms(const SavedLine& line)
{
    const SmsSettings& sms = m_session.globals.sms;
    if (sms.mode == 0 || sms.address.trimmed().isEmpty() || !m_hooks.http)
        return;
    const auto field = [&](const char* column) {
        return GetFieldValue(db(), QStringLiteral("Customer"), QLatin1String(column),
                             QStringLiteral("AccNo = ?"), {Value(line.accNo)})
            .textOr(QString());
    };
    const QDate today = m_session.services.clock.today();
    const QStringList lines{
        QStringLiteral("Dear :") + field("Name"),
        QStringLiteral(" Dated :") + Formatter::formatDate(today, QStringLiteral("dd-mmm-yyyy")),
        QStringLiteral(" Prev Balace: ") + balanceText(line.prev) + QLatin1Char(','),
        QStringLiteral(" You Paid : ") + balanceText(line.paid) + QLatin1Char(','),
        QStringLiteral(" Net Balance: ") + balanceText(line.balance),
        QStringLiteral(" "),
        QStringLiteral(" Thanks"),
    };
    SendSms(m_session, *m_hooks.http, line.accNo, field("CellNo"),
            lines.join(QStringLiteral("\r\n")));
}

// Left steps back one box instead of moving the cursor; controls outside this chain keep the key.
// Without a salesman the way back from the details is Prev and then the account; with one it is
// the salesman, from which Left also leads to the account. The parameter key hides the method
// key() here.
bool PartyEntry::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Left)
        return false;
    QString back;
    if (control == kSalesman)
        back = kAccount;
    else if (control == kPrev)
        back = m_ledger.salesman ? kSalesman : kAccount;
    else if (control == kEntryDetails)
        back = m_ledger.salesman ? kSalesman : kPrev;
    else if (control == kDue)
        back = kEntryDetails;
    else if (control == kPaid)
        back = kDue;
    if (back.isEmpty())
        return false;
    moveFocus(back);
    return true;
}

UiPrompt* PartyEntry::refusalPrompt()
{
    return &m_session.services.prompt;
}

forms::BoxForm PartyEntry::boxForm(const QString& control)
{
    if (control == kDue || control == kPaid)
        return forms::BoxForm::amount(QStringLiteral("The amount"));
    if (control == kLoadEntry)
        return forms::BoxForm::whole(kLoadEntryCaption);
    // The account box takes an account's number or the start of its name, to look it up.
    if (control == kAccount)
        return forms::BoxForm::text(m_ledger.salesman ? QStringLiteral("AccNo")
                                                      : QStringLiteral("Acc.No"));
    return {};
}

// Returns the key to go on with, or 0 when it has been used up. The filters run first, so they
// must let Enter through for the jumps below to work.
int PartyEntry::keyPress(const QString& control, int ascii)
{
    if (control == kLoadEntry)
        ascii = DigitsOnly(ascii);
    else if (control == kDue || control == kPaid)
        ascii = DecimalKey(ascii);
    if (control == kSalesman || control == QLatin1String("Combo2")) {
        if (control == kSalesman && ascii == kEnter)
            moveFocus(kEntryDetails);
        return 0;
    }
    if (ascii == kEnter) {
        if (control == kAccount)
            accountLookup();
        else if (control == kEntryDetails)
            moveFocus(kDue);
        else if (control == kDue)
            moveFocus(kPaid);
        else if (control == kPaid)
            StageLine();
        else if (control == kLoadEntry) {
            if (const std::optional<qint32> entry = typedLoadEntry())
                LoadEntry(*entry);
        } else if (control == kPickList)
            pickListEnter();
        else
            return ascii;
        return 0;
    }
    if (ascii == kEscape && control == kPickList) {
        moveFocus(kAccount);
        hidePickList();
        return 0;
    }
    return ascii;
}

void PartyEntry::textTyped(const QString& control, const QString& text)
{
    // The text goes to the screen first, because showNewBalance reads the amounts back from there.
    m_screen.textTyped(control, text);
    if (control == kDue || control == kPaid)
        showNewBalance();
}

// focusArrived is called here directly, so a jump made by the program also selects the box's text.
void PartyEntry::moveFocus(const QString& control)
{
    m_screen.placeFocus(control);
    focusArrived(control);
}

void PartyEntry::doubleClicked(const QString& control)
{
    if (control == QLatin1String("MSCA"))
        gridDoubleClicked();
}

// With the text selected, the first key typed replaces it, such as the 0 that stands in a fresh
// amount box.
void PartyEntry::focusArrived(const QString& control)
{
    if (control == kAccount || control == kEntryDetails || control == kDue || control == kPaid ||
        control == kLoadEntry)
        m_screen.selectAll(control);
}

void PartyEntry::dateChosen(const QString& control, const QDate& date)
{
    m_screen.setText(control, date.toString(Qt::ISODate));
}

// ClearAll sets no focus after its reset, so Command3 does it here. Command5 steps to the entry
// below and Command4 to the one above; Command2 and Command8 both close, if a close hook was
// given.
void PartyEntry::clicked(const QString& control)
{
    if (control == kEntrySave) {
        save();
    } else if (control == QLatin1String("Command3")) {
        ClearAll();
        moveFocus(kAccount);
    } else if (control == QLatin1String("Command5")) {
        neighbourEntry(true);
    } else if (control == QLatin1String("Command4")) {
        neighbourEntry(false);
    } else if (control == QLatin1String("Command6")) {
        entryReport();
    } else if (control == QLatin1String("Command7")) {
        periodReport();
    } else if (control == QLatin1String("Command9")) {
        partyReport();
    } else if (control == QLatin1String("Command2") || control == QLatin1String("Command8")) {
        if (m_hooks.close)
            m_hooks.close();
    }
}

// Works on the line chosen in the grid, not on the boxes: AccNo is in column 3 and the name in
// column 4 in both layouts, as the salesman columns come after them. Without a chosen line or a
// report hook nothing happens.
void PartyEntry::partyReport()
{
    const int row = m_grid->currentRow();
    if (row < 1 || !m_hooks.reports)
        return;
    const auto accNo = ValInt32(m_grid->text(row, 3));
    const QString name = m_grid->text(row, 4);
    if (m_ledger.isCustomer())
        PrintCustomerStatement(m_session, m_ticks, *m_hooks.reports, accNo, name);
    else
        PrintSupplierStatement(m_session, *m_hooks.reports, accNo, name);
}

} // namespace vz::accounts
