/*
 * Runs the frame of a purchase entry window without widgets: load, activation, timers, visible
 * rows, totals, the start of a new card and the style of item names. Card lines live in m_lines,
 * and a window of them beginning at m_state.FirstShown is copied into the row controls of
 * m_screen. The profile decides which columns exist and how some are shown, while m_state holds
 * the counters and flags that the handlers share. Colours have to be loaded before the rows are
 * laid out, since the layout paints with them.
 */
#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/ColourSettings.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/ItemNameCase.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "purchase/PurchaseText.h"

namespace vz::purchase {

// The session, ticks and profile are kept as references and must outlive this object; the hooks
// are moved in and owned. The grid is created here so that searchGrid() can dereference it at any
// time. Nothing is read from the database until open() runs.
PurchaseEntry::PurchaseEntry(AppSession& session, OptionTicks& ticks, const VariantProfile& profile,
                             PurchaseHooks hooks)
    : m_session(session), m_ticks(ticks), m_profile(profile), m_hooks(std::move(hooks)),
      m_grid(std::make_unique<FlexGrid>())
{
}

// Defined here, where FlexGrid is a complete type: the header only forward declares it, and the
// unique_ptr needs the full type to delete it.
PurchaseEntry::~PurchaseEntry() = default;

Database& PurchaseEntry::db()
{
    return m_session.db();
}
UiPrompt& PurchaseEntry::prompt()
{
    return m_session.services.prompt;
}

// The menu tick is read on each call, so a changed tick reaches a row only when openRow next runs
// for it.
bool PurchaseEntry::bonusOpen() const
{
    return m_profile.bonusAlwaysOpen || m_ticks.isTicked(QStringLiteral("mnuBonSt"));
}

// Every name other than List1 gets the supplier entries. The result refers to the member itself,
// so it changes when that list is refilled.
const QStringList& PurchaseEntry::listItems(const QString& list) const
{
    return list == QLatin1String("List1") ? m_companyItems : m_supplierItems;
}

int PurchaseEntry::listRow(const QString& list) const
{
    return list == QLatin1String("List1") ? m_companyRow : m_supplierRow;
}

// Reads the control of a visible row, not the line array, so text typed but not yet committed is
// seen here.
QString PurchaseEntry::cell(PCell c, int row) const
{
    return m_screen.text(cellName(c, row));
}

void PurchaseEntry::setCell(PCell c, int row, const QString& text)
{
    // A cell that the profile has no column for is skipped, which lets shared handlers write it
    // without asking about the profile first.
    if (m_profile.has(c))
        m_screen.setText(cellName(c, row), text);
}

double PurchaseEntry::cellValue(PCell c, int row) const
{
    return num(cell(c, row));
}

void PurchaseEntry::goTo(PCell c, int row, bool selectText)
{
    const QString name = cellName(c, row);
    setFocus(name);
    // setFocus runs the lost-focus and got-focus handlers, which may send the focus elsewhere; the
    // text is selected only if the focus really ended in this cell.
    if (selectText && m_screen.focus() == name)
        m_screen.selectAll(name);
}

// ---- load, activation, timers ------------------------------------------------------------

namespace {

bool readAverageCost(Database& db)
{
    const Value v = GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu2"),
                                  QStringLiteral("nbr=?"), {Value(InfoRow::OwnerName)});
    // A missing value, a NULL and a text that reads as 0 all mean false; a stored 1 means true.
    return !v.isEmpty() && !v.isNull() && num(v.textOr(QString())) != 0;
}

} // namespace

// The state is replaced first, so the fields set after it survive. readColours must come before
// layOutRows, and the focus moves last because that runs handlers which expect a finished screen.
void PurchaseEntry::open()
{
    const QDate today = m_session.services.clock.today();
    if (m_profile.hasDatePicker) {
        // Lines saved from the other styles carry no expiry; this style needs one on every line.
        ignoringErrors(db(), [&] {
            // Only rows without a date are touched, so opening the window again leaves dates
            // already filled in as they are.
            db().exec(QStringLiteral("UPDATE stcard SET Exp_Date = ? WHERE Exp_Date IS NULL"),
                      {Value(today.addDays(180))});
        });
    }
    m_state = CardState{};
    m_state.UseAverageCost = readAverageCost(db());
    m_state.CardDate = today;
    readColours();
    m_lines.clear();
    showHighestCode();
    if (m_profile.hasDatePicker) {
        const Value rows =
            CountRecords(db(), QStringLiteral("ChngStock"), QStringLiteral("CompN=?"),
                         {Value(m_session.globals.workstationKey)});
        // Restoring is offered only when the autosave table holds rows under this workstation's
        // key; a count that is no number is taken as 0.
        m_screen.setEnabled(QStringLiteral("CmdRestore"), rows.numberOr(0) > 0);
    }
    m_screen.setVisible(QStringLiteral("Frame7"), false);
    m_screen.setVisible(QStringLiteral("List1"), false);
    m_screen.setVisible(QStringLiteral("List2"), false);
    m_screen.setVisible(QStringLiteral("DTP"), false);
    layOutRows();
    m_screen.setText(QStringLiteral("Label4"), QStringLiteral("Items: 0"));
    m_screen.setText(QStringLiteral("Label6"), QStringLiteral("0.00"));
    m_screen.setText(QStringLiteral("Label5"), QStringLiteral("0"));
    m_screen.setText(QStringLiteral("Label8"), QStringLiteral("0"));
    m_screen.setText(QStringLiteral("Label7"), QStringLiteral("S.Price"));
    m_screen.setText(QStringLiteral("Label13"), m_profile.supplierNameCaption);
    m_screen.setText(QStringLiteral("Label20"), QStringLiteral("Saved"));
    m_screen.setColours(QStringLiteral("Label20"), -1, Colour::Green);
    showNextCardNo();
    setFocus(QStringLiteral("Text1"));
}

void PurchaseEntry::readColours()
{
    // The grid's back and text colours are loaded here but not painted; layOutRows picks them up
    // from the session.
    m_session.colours.load(db(), {InfoRow::PurchaseBackColor, InfoRow::PurchaseGridBackColor,
                                  InfoRow::PurchaseGridTextColor, InfoRow::PurchaseGridLineColor});
    const int back = m_session.colours.of(InfoRow::PurchaseBackColor);
    m_screen.setBack(m_profile.windowName, back);
    m_screen.setBack(m_profile.mainFrame, back);
    m_screen.setBack(QStringLiteral("Check1"), back);
    m_screen.setBack(QStringLiteral("Frame1"),
                     m_session.colours.of(InfoRow::PurchaseGridLineColor));
}

// Paints with the colour passed in rather than the one held by the session, and leaves the
// controls alone for row numbers it does not handle.
void PurchaseEntry::recolour(int nbr, int colour)
{
    switch (nbr) {
    case InfoRow::PurchaseBackColor:
        for (const QString& name :
             {m_profile.windowName, m_profile.mainFrame, QStringLiteral("Check1")})
            m_screen.setBack(name, colour);
        break;
    case InfoRow::PurchaseGridBackColor:
    case InfoRow::PurchaseGridTextColor:
        for (int row = 0; row < kVisibleRows; ++row) {
            for (const GridColumn& c : m_profile.columns) {
                const QString name = cellName(c.cell, row);
                if (name == m_screen.focus())
                    continue; // it shows the focus colours until it loses the focus
                const ScreenState::Control& now = m_screen.control(name);
                // Back and text colour are set together, so the half that did not change is passed
                // again from the control's present state.
                if (nbr == InfoRow::PurchaseGridBackColor)
                    m_screen.setColours(name, colour, now.fore);
                else
                    m_screen.setColours(name, now.back, colour);
            }
        }
        break;
    case InfoRow::PurchaseGridLineColor:
        m_screen.setBack(QStringLiteral("Frame1"), colour);
        break;
    default:
        break;
    }
}

void PurchaseEntry::showHighestCode()
{
    // The highest item code read as a number; codes that are no number read as 0.
    QString shown = QStringLiteral("0");
    ignoringErrors(db(), [&] {
        // The code is turned into a number before MAX so that the comparison is numeric: of the
        // codes 9 and 10 this gives 10, where a comparison as text would give 9.
        const Value v =
            db().scalar(QStringLiteral("SELECT MAX(%1) FROM stock")
                            .arg(db().dialect().leadingNumber(QStringLiteral("ItemCode"))));
        // An empty stock table makes MAX return NULL, and the panel then keeps the 0 set above.
        if (!v.isEmpty() && !v.isNull())
            shown = plainNumberText(v.toDouble());
    });
    m_screen.setText(sb1(2), shown);
}

void PurchaseEntry::showNextCardNo()
{
    ignoringErrors(db(), [&] { m_state.CurCardNo = NextNumber(db(), "stcard", "nbr"); });
    // Written outside the guarded lookup, so after a failed lookup the label shows the number the
    // state already held.
    m_screen.setText(QStringLiteral("Label10"),
                     QStringLiteral("Card # : ") + QString::number(m_state.CurCardNo));
}

// Needs the colours loaded by readColours. Only the first row is opened for typing; the others
// stay locked until entry reaches them.
void PurchaseEntry::layOutRows()
{
    const int back = m_session.colours.of(InfoRow::PurchaseGridBackColor);
    const int fore = m_session.colours.of(InfoRow::PurchaseGridTextColor);
    for (int row = 0; row < kVisibleRows; ++row) {
        for (const GridColumn& c : m_profile.columns)
            m_screen.setColours(cellName(c.cell, row), back, fore);
        openRow(row, row == 0);
    }
}

void PurchaseEntry::openRow(int row, bool open)
{
    for (const GridColumn& c : m_profile.columns) {
        const QString name = cellName(c.cell, row);
        // The total is never typed, and the bonus only when bonusOpen() allows it. The tab stop
        // follows the lock, so Tab passes over cells that take no input.
        const bool takes =
            open && c.cell != PCell::Total && (c.cell != PCell::Bonus || bonusOpen());
        m_screen.setLocked(name, !takes);
        m_screen.setTabStop(name, takes);
    }
}

// This only warns: after the message and the settings call, the window stays usable. A clock year
// of 2018 triggers it, 2019 does not.
void PurchaseEntry::activate()
{
    Services& services = m_session.services;
    if (services.clock.today().year() < 2019) {
        services.prompt.message(PromptIcon::Critical, QStringLiteral("Date Time"),
                                QStringLiteral("Please Correct the Date and time"));
        services.shell.openDateTimeSettings();
    }
}

void PurchaseEntry::timerTick(const QString& timer)
{
    if (timer == QLatin1String("Timer2"))
        timer2Tick();
    else if (timer == QLatin1String("Timer1"))
        autosaveTick();
}

void PurchaseEntry::timer2Tick()
{
    // With no lines the buttons are left as they are, not disabled; RefreshInv does the disabling.
    if (m_state.LineCount <= 0)
        return;
    m_screen.setEnabled(QStringLiteral("CmdSave"), true);
    m_screen.setEnabled(QStringLiteral("Command2"), true);
    // Restoring starts a new card, which would drop the lines already entered, so it is closed off
    // once there is one.
    if (m_profile.hasDatePicker)
        m_screen.setEnabled(QStringLiteral("CmdRestore"), false);
}

void PurchaseEntry::closeClicked()
{
    // The question comes up only for an unsaved card with at least one line. Any answer but Yes
    // keeps the window open.
    if (!m_state.CardSaved && m_state.LineCount > 0 &&
        prompt().ask(PromptIcon::Question, QStringLiteral("NOT Saved"),
                     QStringLiteral("The list is not saved. Do you want to exit?"),
                     PromptAnswer::Yes) != PromptAnswer::Yes)
        return;
    if (m_hooks.close)
        m_hooks.close();
}

// ---- visible rows --------------------------------------------------------------------------

void PurchaseEntry::showLine(int row, int arrayRow)
{
    // An index outside the array blanks the row. ResetArr relies on this when its window of lines
    // reaches past either end.
    if (arrayRow < 0 || arrayRow >= kMaxLines) {
        clearRow(row);
        return;
    }
    const CardLine& line = m_lines[arrayRow];
    // A line with neither code nor name counts as empty, and its amounts are shown as stored,
    // without the two-decimal form.
    const bool empty = line[Col::Code].isEmpty() && line[Col::Name].isEmpty();
    for (const GridColumn& c : m_profile.columns) {
        QString text = line[static_cast<size_t>(cellColumn(c.cell))];
        // In the BatchExpiry profile the price cell holds an expiry month, which must not be
        // formatted as an amount.
        const bool price = c.cell == PCell::Price && m_profile.variant != Variant::BatchExpiry;
        if (!empty && (c.cell == PCell::Total || price))
            text = fixed2(text);
        m_screen.setText(cellName(c.cell, row), text);
    }
}

// Formats more columns than showLine: a retail price kept as 12.5 appears as 12.50 here but as
// 12.5 after a scroll. It does not test for an empty line, so it is meant for lines a loader has
// filled.
void PurchaseEntry::showLoadedLine(int row, int arrayRow)
{
    if (arrayRow < 0 || arrayRow >= kMaxLines) {
        clearRow(row);
        return;
    }
    const CardLine& line = m_lines[arrayRow];
    for (const GridColumn& c : m_profile.columns) {
        const QString text = line[static_cast<size_t>(cellColumn(c.cell))];
        m_screen.setText(cellName(c.cell, row),
                         shownAsAmountWhenLoaded(c.cell) ? fixed2(text) : text);
    }
}

bool PurchaseEntry::shownAsAmountWhenLoaded(PCell c) const
{
    switch (c) {
    case PCell::TP:
    case PCell::Disc:
    case PCell::Total:
    case PCell::CoDisc:
    case PCell::Retail:
    case PCell::Tax:
        return true;
    case PCell::Price:
        return m_profile.variant != Variant::BatchExpiry; // an expiry month stays a month
    default:
        return false;
    }
}

// Blanks the controls only; the line in m_lines stays, and a caller that wants it gone has to
// clear it as well.
void PurchaseEntry::clearRow(int row)
{
    for (const GridColumn& c : m_profile.columns)
        m_screen.setText(cellName(c.cell, row), QString());
}

void PurchaseEntry::ResetArr(int z)
{
    m_state.FirstShown = z == -1 ? m_state.CurLine - 10 : m_state.CurLine - 1;
    for (int k = 0; k < kVisibleRows; ++k)
        showLine(k, m_state.FirstShown + k);
}

// Takes code and company from the line array, not from the screen, so the line must be stored
// there before the panels can describe it.
void PurchaseEntry::PrepareRow(int arrayRow)
{
    const QString code = arrayRow < kMaxLines ? m_lines.at(arrayRow, Col::Code) : QString();
    const QString cmp = arrayRow < kMaxLines ? m_lines.at(arrayRow, Col::Cmp) : QString();
    ignoringErrors(db(), [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT Stock, Bonus FROM stock WHERE ItemCode = ?"),
                                {Value(code)});
        int found = 0;
        double stock = 0;
        double bonus = 0;
        while (q.next()) {
            ++found;
            stock = db().read(q, 0).numberOr(0);
            bonus = db().read(q, 1).numberOr(0);
        }
        // Stock is shown only when exactly one item has the code; with none or several, no figure
        // would be certain. Panel 4, blanked here too, is normally written again by the company
        // step below.
        if (found == 1) {
            // With 40 in stock and 5 bonus units the panel shows 45, or 40 in the BatchExpiry
            // profile.
            const double units = m_profile.variant == Variant::BatchExpiry ? stock : stock + bonus;
            m_screen.setText(sb1(5), m_profile.stockPanelPrefix + plainNumberText(units));
        } else {
            m_screen.setText(sb1(5), QString());
            m_screen.setText(sb1(4), QString());
        }
    });
    if (cmp.isEmpty()) {
        m_screen.setText(sb1(4), QStringLiteral(" "));
        return;
    }
    ignoringErrors(db(), [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT Name FROM company WHERE SNO = ?"),
                                {Value(qRound(num(cmp)))});
        QStringList names;
        while (q.next())
            names << db().read(q, 0).textOr(QString());
        // No match and several matches both read as No Company, since only a single row identifies
        // the company.
        m_screen.setText(sb1(4), names.size() == 1 ? names.first() : QStringLiteral("No Company"));
    });
}

// Changes the label only; m_state.CardSaved is set separately.
void PurchaseEntry::showSaved(bool saved)
{
    m_screen.setText(QStringLiteral("Label20"),
                     saved ? m_profile.savedText : m_profile.notSavedText);
    m_screen.setColours(QStringLiteral("Label20"), -1, saved ? Colour::Green : Colour::Yellow);
}

// The net balance while the card is entered: the supplier's previous balance with the card on
// it, or, for a return, taken off it (a return lowers what the supplier is owed); an opened card
// keeps what was paid for it.
void PurchaseEntry::showTotals()
{
    m_screen.setText(QStringLiteral("Label6"), money(m_state.CardTotal));
    // The total is read back from the label so that the balance is worked out from the figure the
    // user sees.
    const double total = num(m_screen.text(QStringLiteral("Label6")));
    const double paid = m_state.CardLoaded ? m_state.LoadedCardPaid : 0;
    // With a previous balance of 500 and a card of 200, a new card gives 700, and an opened card
    // with 50 paid gives 650. A return gives 300, whatever was paid.
    m_screen.setText(
        QStringLiteral("Label5"),
        shortCentsText(num(m_screen.text(sb1(7))) + (returnTicked() ? -total : total - paid)));
}

void PurchaseEntry::RefreshInv()
{
    if (!m_state.CardSaved && m_state.LineCount > 0 &&
        prompt().ask(PromptIcon::Question, QStringLiteral("NOT Saved!"),
                     QStringLiteral("This List is NOT saved!. Do You want to Refresh?"),
                     PromptAnswer::Yes) != PromptAnswer::Yes)
        return;
    m_lines.clear();
    m_state.UseAverageCost = readAverageCost(db());
    // showTotals subtracts LoadedCardPaid only while this flag is set, so clearing it keeps the
    // previous card's payment out of the new balance.
    m_state.CardLoaded = false;
    m_state.OpenedReturn = false;
    m_state.LoadedCardItems.clear();
    if (m_profile.variant == Variant::BatchExpiry)
        m_screen.setText(QStringLiteral("Check1"), QStringLiteral("0"));
    // Every row is blanked, but the first one is not locked, so entry can begin there.
    for (int row = 0; row < kVisibleRows; ++row) {
        clearRow(row);
        if (row > 0)
            openRow(row, false);
    }
    // These all count or index the lines just cleared, so they have to return to 0 together.
    m_state.LineCount = m_state.CurLine = m_state.ScreenRow = m_state.ShownLines = 0;
    m_state.FirstShown = 0;
    m_state.RowPending = false;
    m_state.ScrollCase = 0;
    // The new card counts as unsaved although the label below shows the saved text. No question
    // results while it is empty, because the prompts also require LineCount above 0.
    m_state.CardSaved = false;
    m_state.PaymentSaved = false;
    m_state.CardHandedOver = false;
    setAutosaveRunning(true);
    showSaved(true);
    m_screen.setText(sb1(7), QStringLiteral("0"));
    if (m_profile.variant == Variant::Detailed)
        m_screen.setText(sb1(6), QStringLiteral("Prev.Balance"));
    m_screen.setText(QStringLiteral("Label8"), QStringLiteral("0"));
    // The payments box shows what the last card paid until a new card empties it of that.
    m_screen.setText(QStringLiteral("Text2"), m_profile.paymentsText);
    m_screen.setText(QStringLiteral("Label6"), QStringLiteral("0.00"));
    m_screen.setText(QStringLiteral("Label5"), QStringLiteral("0"));
    m_screen.setText(QStringLiteral("Label13"), m_profile.newCardSupplierName);
    m_screen.setText(QStringLiteral("Text1"), QString());
    m_screen.setText(QStringLiteral("Label4"), QStringLiteral("Items : 0"));
    m_state.CardTotal = 0;
    // Both buttons stay off until timer2Tick finds a line on the card.
    m_screen.setEnabled(QStringLiteral("Command2"), false);
    m_screen.setEnabled(QStringLiteral("CmdSave"), false);
    // Looked up again because the last card may have been stored under the number shown so far.
    showNextCardNo();
    if (m_profile.variant == Variant::Detailed)
        m_screen.setText(QStringLiteral("Check1"), QStringLiteral("0"));
    else if (m_profile.variant == Variant::BatchExpiry)
        setFocus(QStringLiteral("Text1"));
}

// ---- name style ----------------------------------------------------------------------------

QString PurchaseEntry::ProperCase(const QString& text) const
{
    // Any character outside a..z starts a word, accented letters and digits included: the name
    // 500mg tab becomes 500Mg Tab.
    return ToProperCase(text, OtherLetters::StartWords);
}

QString PurchaseEntry::nameInStyle(const QString& name) const
{
    // If both ticks are set, the first wins; with neither, the name is put in capitals.
    if (m_ticks.isTicked(QStringLiteral("mnuTxt1")))
        return applyItemNameCase(name, ItemNameCase::InitialCapital);
    if (m_ticks.isTicked(QStringLiteral("mnuTxt2")))
        return ProperCase(name);
    return name.toUpper();
}

} // namespace vz::purchase
