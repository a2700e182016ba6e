/*
 * Runs a window of expense entries: its boxes live in `m_screen`, and the SQL comes from the
 * functions of `ExpenseStore.h`. `open` must run first, as it fills the dates, the lists and the
 * heads' grid. `clicked` sends each button to its method. `m_entry` ties the boxes to a stored
 * expense: 0 means a new one, `editCurrent` sets it from the list, `save` sets it to the number
 * stored, and `ClearAll` resets it. The list and the search results each pair a grid with a total
 * made from the same condition.
 */
#include "accounts/ExpenseBook.h"

#include "accounts/CashShared.h"
#include "accounts/ExpenseStore.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "forms/ClosedDataRefusal.h"
#include "forms/KeyCodes.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"

namespace vz::accounts {

namespace {

const QString kTabs = QStringLiteral("SST");
const QString kNumber = QStringLiteral("Text1");
const QString kDate = QStringLiteral("DTP");
const QString kHead = QStringLiteral("Combo3");
const QString kDetails = QStringLiteral("Text4");
const QString kAmount = QStringLiteral("Text5");
const QString kSave = QStringLiteral("Command1");
const QString kClear = QStringLiteral("Command2");
const QString kEdit = QStringLiteral("Command5");
const QString kDelete = QStringLiteral("Command3");
const QString kPrint = QStringLiteral("Command8");
const QString kListFrom = QStringLiteral("DTS");
const QString kListTotal = QStringLiteral("Label3");
const QString kByDate = QStringLiteral("Check1");
const QString kFrom = QStringLiteral("DT1");
const QString kTo = QStringLiteral("DT2");
const QString kFromCaption = QStringLiteral("Label2(0)");
const QString kToCaption = QStringLiteral("Label2(1)");
const QString kByHead = QStringLiteral("Check2");
const QString kSearchHead = QStringLiteral("Combo1");
const QString kShowList = QStringLiteral("Command6");
const QString kReport = QStringLiteral("Command7");
const QString kFoundTotal = QStringLiteral("Label4");
const QString kClose = QStringLiteral("Command4");

using forms::kEnter;

const QString kTitle = QStringLiteral("Expenses");
// The list writes its dates in this pattern and `editCurrent` parses them back with it, so both
// must use the same one.
const QString kGridDate = QStringLiteral("dd-MMM-yyyy");

EditableGrid::Row gridRow(const ExpenseHeadRow& head)
{
    return {head.rowId, {head.code, head.name}};
}

MasterListGrid::Table headTable()
{
    MasterListGrid::Table table;
    table.headers = {QStringLiteral("EHead"), QStringLiteral("HName")};
    table.rows = [](Database& db) {
        std::vector<EditableGrid::Row> rows;
        for (const ExpenseHeadRow& head : expenseHeads(db))
            rows.push_back(gridRow(head));
        return rows;
    };
    // An empty row id marks a head not stored yet, so the first cell typed into it inserts a row
    // and later cells update it. The row handed back is the one the database returned, including a
    // code it was given on the way.
    table.write = [](Database& db, const Value& id, int column,
                     const QString& text) -> std::optional<EditableGrid::Row> {
        const std::optional<ExpenseHeadRow> stored =
            id.isEmpty() ? addExpenseHead(db, column, text)
                         : setExpenseHeadColumn(db, id, column, text);
        if (!stored)
            return std::nullopt;
        return gridRow(*stored);
    };
    // The code goes along with the row id because expenses refer to a head by its code, not by its
    // row. A false result means expenses still use that code, the case `keptText` words.
    table.remove = [](Database& db, const Value& id, const QString& code) {
        return deleteExpenseHead(db, id, qint64(Val(code)));
    };
    table.failureTitle = kTitle;
    table.deleteQuestion = QStringLiteral("Do you want to delete?");
    table.keptText =
        QStringLiteral("Some records are attached to this Head in Expenses. Cannot delete it.");
    return table;
}

bool ticked(const forms::ScreenState& screen, const QString& tick)
{
    // A tick box is held as text: "1" is ticked, and any other text counts as not ticked.
    return screen.text(tick) == QLatin1String("1");
}

} // namespace

ExpenseBook::ExpenseBook(AppSession& session, ExpenseHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_heads(session, headTable()),
      m_list(std::make_unique<FlexGrid>()), m_found(std::make_unique<FlexGrid>())
{
    m_heads.grid().setColumnWidth(0, twipsToPixels(800));
    m_heads.grid().setColumnWidth(1, twipsToPixels(3500));
    // The signal's row and column are ignored, since `editCurrent` asks the grid for its current
    // row. This way the edit button and a double-click take the same path.
    QObject::connect(m_list.get(), &QTableWidget::cellDoubleClicked, m_list.get(),
                     [this] { editCurrent(); });
}

// Defined here, where `FlexGrid` is a complete type; the header only declares it, and
// `std::unique_ptr` cannot delete an incomplete type.
ExpenseBook::~ExpenseBook() = default;

void ExpenseBook::open()
{
    ClearAll();
    const QDate today = m_session.services.clock.today();
    setPickedDate(m_screen, kListFrom, today);
    GRD(today);
    setPickedDate(m_screen, kDate, today);
    setPickedDate(m_screen, kFrom, QDate(today.year(), today.month(), 1));
    setPickedDate(m_screen, kTo, today);
    // The search's choices wait for their ticks.
    for (const QString& control : {kFromCaption, kToCaption, kSearchHead})
        m_screen.setEnabled(control, false);
    fillHeadLists();
    m_heads.load();
}

void ExpenseBook::GRD(const QDate& DT)
{
    Database& db = m_session.db();
    // One condition feeds both the rows and the total, so the total is of the same expenses the
    // grid lists.
    const BoundQuery where = expensesSince(DT);
    const BoundQuery rows = expenseGridRows(where);
    FillGrid(db, rows.sql, rows.params, *m_list);
    showGridDates(*m_list, 2, kGridDate);
    m_screen.setText(kListTotal, expenseTotal(db, where));
    // Column 0 gets no width; the data starts at column 1 with the number, followed by date, head
    // code, head name, details and amount. `editCurrent` reads the cells by these positions.
    setColumnWidths(*m_list, {0, 800, 1500, 800, 1500, 3000, 1500});
}

void ExpenseBook::ClearAll()
{
    for (const QString& box : {kNumber, kDetails, kAmount})
        m_screen.setText(box, QString());
    // With 0 here the next `save` inserts a new expense. The number shown below is only a preview,
    // because `saveExpense` picks the real one when it stores the entry.
    m_entry = 0;
    m_screen.setText(kNumber, QString::number(nextExpenseNumber(m_session.db())));
}

void ExpenseBook::fillHeadLists()
{
    Database& db = m_session.db();
    // The search list shows each pair of code and name once, while the entry's list takes the
    // heads as they are stored.
    for (const auto& [box, eachPairOnce] :
         {std::pair{kHead, false}, std::pair{kSearchHead, true}}) {
        const BoundQuery heads = expenseHeadList(db, eachPairOnce);
        const QStringList lines = ListItems(db, heads.sql, heads.params, true);
        m_screen.setEntries(box, lines);
        // `value(0)` gives an empty string for an empty list, so without any heads the box ends up
        // empty, which `save` then refuses.
        m_screen.setText(box, lines.value(0));
    }
}

void ExpenseBook::save()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (forms::refusedForClosedData(m_session))
        return;
    // The checks run in the order head, details, amount, and the first one that fails ends the
    // save with nothing written. A missing head leads to the tab where heads are added, the others
    // to their own box.
    if (m_screen.isEmpty(kHead)) {
        prompt.message(PromptIcon::Critical, kTitle, QStringLiteral("Enter expense head Please"));
        m_screen.setText(kTabs, QString::number(ExpenseHead));
        return;
    }
    if (m_screen.isEmpty(kDetails)) {
        prompt.message(PromptIcon::Critical, kTitle, QStringLiteral("Enter Details Please"));
        m_screen.placeFocus(kDetails);
        return;
    }
    if (m_screen.isEmpty(kAmount)) {
        prompt.message(PromptIcon::Critical, kTitle, QStringLiteral("Enter Amount Please"));
        m_screen.placeFocus(kAmount);
        return;
    }
    // The amount's text is checked here, before `Val` turns it into a number further down.
    if (!readBoxAmount(prompt, QStringLiteral("The amount"), m_screen.text(kAmount))) {
        m_screen.placeFocus(kAmount);
        return;
    }
    ExpenseEntry entry;
    // `m_entry` decides between update and insert, not the number shown in `Text1`, which for a
    // new entry is just the preview.
    entry.number = m_entry;
    entry.date = pickedDate(m_screen, kDate);
    entry.head = headCode(m_screen.text(kHead));
    entry.headName = headName(m_screen.text(kHead));
    entry.details = m_screen.text(kDetails);
    entry.amount = Val(m_screen.text(kAmount));
    try {
        // On success `m_entry` holds the stored number, so saving again without clearing updates
        // the same expense instead of adding a second one. On an exception the assignment does not
        // happen, and the boxes and `m_entry` stay as they were for another try.
        m_entry = saveExpense(m_session.db(), entry, m_hooks.beforeCommit);
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, kTitle, QString::fromLocal8Bit(e.what()));
        return;
    }
    m_screen.setText(kNumber, QString::number(m_entry));
    // The list is read again from its own start date, so an expense dated before that day is
    // stored but does not appear in it.
    GRD(pickedDate(m_screen, kListFrom));
    m_screen.placeFocus(kClear);
}

void ExpenseBook::editCurrent()
{
    const int row = m_list->currentRow();
    // Row 0 is the heading, so a grid with fewer than two rows, or a current row below 1, holds
    // nothing to edit.
    if (m_list->rows() < 2 || row < 1)
        return;
    m_entry = ValInt32(m_list->text(row, 1));
    m_screen.setText(kNumber, m_list->text(row, 1));
    setPickedDate(m_screen, kDate, QLocale::c().toDate(m_list->text(row, 2), kGridDate));
    // Rebuilds a line that `headCode` and `headName` can split again: code "12" and name "Rent"
    // give "12    Rent", whose first three characters trim to "12" and whose text from position 4
    // trims to "Rent". With four blanks this works for codes of one to three digits.
    m_screen.setText(kHead, m_list->text(row, 3) + QStringLiteral("    ") + m_list->text(row, 4));
    m_screen.setText(kDetails, m_list->text(row, 5));
    m_screen.setText(kAmount, m_list->text(row, 6));
}

void ExpenseBook::deleteEntry()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (forms::refusedForClosedData(m_session))
        return;
    // Deleting goes by the number shown in `Text1`, not by `m_entry`. A number without a stored
    // expense, such as the preview of a new entry, ends here without a question or a message.
    const qint32 number = ValInt32(m_screen.text(kNumber));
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
    // Clearing resets `m_entry`, so the boxes no longer point at the deleted expense, and it shows
    // the next number as it stands after the deletion.
    ClearAll();
    GRD(pickedDate(m_screen, kListFrom));
}

BoundQuery ExpenseBook::searchCondition()
{
    // The dates and the head are passed even when their ticks are off; `expenseSearch` uses them
    // only when the matching flag is set.
    return expenseSearch(m_session.db(), {ticked(m_screen, kByDate), pickedDate(m_screen, kFrom),
                                          pickedDate(m_screen, kTo), ticked(m_screen, kByHead),
                                          m_screen.text(kSearchHead)});
}

void ExpenseBook::showList()
{
    Database& db = m_session.db();
    const BoundQuery where = searchCondition();
    const BoundQuery rows = expenseGridRows(where);
    FillGrid(db, rows.sql, rows.params, *m_found);
    showGridDates(*m_found, 2, kGridDate);
    setColumnWidths(*m_found, {0, 600, 1200, 600, 1500, 2000, 1200});
    m_screen.setText(kFoundTotal, expenseTotal(db, where));
}

void ExpenseBook::showExpenseReport()
{
    // The request is built inside the function handed over, which reads the search boxes afresh.
    // The report therefore follows the current ticks, even if `showList` was not pressed after
    // they changed, and the total is renewed with it.
    forms::runReport(m_session, m_hooks.reports, [this] {
        const BoundQuery where = searchCondition();
        m_screen.setText(kFoundTotal, expenseTotal(m_session.db(), where));
        const QString dates =
            ticked(m_screen, kByDate)
                ? QStringLiteral("From : ") + dateText(pickedDate(m_screen, kFrom), "dd/MM/yyyy") +
                      QStringLiteral("   To : ") + dateText(pickedDate(m_screen, kTo), "dd/MM/yyyy")
                : QStringLiteral("All");
        const QString head =
            ticked(m_screen, kByHead) ? m_screen.text(kSearchHead) : QStringLiteral("All");
        return forms::ReportRequest(
            QStringLiteral("rptExp"), expenseReportRows(where),
            {{QStringLiteral("Label1"), QStringLiteral("Date  : ") + dates},
             {QStringLiteral("Label2"), QStringLiteral("Exp. Head  : ") + head}});
    });
}

void ExpenseBook::tabClicked(int tab)
{
    if (tab >= 0)
        fillHeadLists();
}

void ExpenseBook::headEdited(int row, int column, const QString& text)
{
    m_heads.edited(row, column, text);
}

void ExpenseBook::headDeleteRequested(int row)
{
    m_heads.deleteRequested(row);
}

bool ExpenseBook::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    // The search's head changes by the mouse only; Enter and Tab move on.
    if (control != kSearchHead)
        return false;
    // Enter moves on to the show button and is still taken below. True means the key is used up,
    // so typing and arrow keys cannot change the head, while Tab and Backtab return false and keep
    // their normal effect.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_screen.placeFocus(kShowList);
    return key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

UiPrompt* ExpenseBook::refusalPrompt()
{
    return &m_session.services.prompt;
}

forms::BoxForm ExpenseBook::boxForm(const QString& control)
{
    return control == kAmount ? forms::BoxForm::amount(QStringLiteral("The amount"))
                              : forms::BoxForm();
}

int ExpenseBook::keyPress(const QString& control, int ascii)
{
    if (control != kAmount)
        return ascii;
    // Enter goes to the save button and types nothing; other characters pass through `DecimalKey`,
    // which decides what is typed.
    if (ascii == kEnter) {
        m_screen.placeFocus(kSave);
        return 0;
    }
    return DecimalKey(ascii);
}

void ExpenseBook::textTyped(const QString& control, const QString& text)
{
    // The new text has to be stored first, because `ticked` below reads the tick back from
    // `m_screen`.
    m_screen.textTyped(control, text);
    if (control == kByDate) {
        for (const QString& choice : {kFrom, kTo, kFromCaption, kToCaption})
            m_screen.setEnabled(choice, ticked(m_screen, kByDate));
    } else if (control == kByHead) {
        m_screen.setEnabled(kSearchHead, ticked(m_screen, kByHead));
    }
}

void ExpenseBook::dateChosen(const QString& control, const QDate& day)
{
    WindowLogic::dateChosen(control, day);
    // Only the list's start date reloads a grid; the search dates wait for the show or report
    // button.
    if (control == kListFrom)
        GRD(day);
}

void ExpenseBook::clicked(const QString& control)
{
    if (control == kSave)
        save();
    else if (control == kClear)
        ClearAll();
    else if (control == kEdit)
        editCurrent();
    else if (control == kDelete)
        deleteEntry();
    else if (control == kPrint)
        m_screen.setText(kTabs, QString::number(SearchAndReport));
    else if (control == kShowList)
        showList();
    else if (control == kReport)
        showExpenseReport();
    else if (control == kTabs)
        tabClicked(m_screen.text(kTabs).toInt());
    else if (control == kClose && m_hooks.close)
        m_hooks.close();
}

} // namespace vz::accounts
