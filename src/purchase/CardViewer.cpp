/*
 * Shows a saved purchase card or return and moves between cards and between the lines of one card.
 * Key, click, focus and date events lead either to a load, ClearCard and then ShowCard, or to a
 * line move. ShowCard reads the card once into m_lines, and the rows, the company lookup and the
 * print take their texts from there. ViewFocusRow is the screen row of the current line and
 * ViewCurLine its index in the card; both must be up to date before setFocus is called, since it
 * sends the focus to that row.
 */
#include "purchase/CardViewer.h"

#include "data/AppSession.h"
#include "data/ColourSettings.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/TextNumber.h"
#include "forms/ControlNames.h"
#include "purchase/PurchaseText.h"
#include "report/Formatter.h"

#include <QSqlQuery>

#include <cmath>
#include <limits>
#include <optional>

namespace vz::purchase {

using forms::indexed;

namespace {

const QString kViewerNumberBox = QStringLiteral("TxtCNo");
const QString kViewerReturnTick = QStringLiteral("Check1");
const QString kSupplierLabel = QStringLiteral("Label1");
const QString kDateLabel = QStringLiteral("Label14");
const QString kLineCountLabel = QStringLiteral("Label13");
const QString kTotalLabel = QStringLiteral("Label12");
const QString kMainFrame = QStringLiteral("frmMn");
const QString kRowFrame = QStringLiteral("Frame1");
const QString kDatePicker = QStringLiteral("DTP");
const QString kPrintButton = QStringLiteral("Command3");
const QString kCloseButton = QStringLiteral("Command2");

// Red counts 1, green 256 and blue 65536: 65280 is 255 * 256 and 16711680 is 255 * 65536.
constexpr int kFocusBack = 65280;    // green
constexpr int kFocusText = 16711680; // blue
constexpr int kExpiryDays = 180;

// Gives the row of a box in the Txt1 array and -1 for a control outside it, which is how setFocus
// and keyDown tell the grid from the rest.
int rowOfCodeBox(const QString& control)
{
    const forms::ControlName name = forms::ControlName::parse(control);
    return name.array == QLatin1String("Txt1") ? name.index : -1;
}

// A stored value as the line array keeps it; a Null column leaves the cell empty.
QString asStored(const Value& v)
{
    return v.textOr(QString());
}

// A Null gives an empty cell, while a stored zero gives the text of a zero amount.
QString asAmount(const Value& v)
{
    return v.isNull() ? QString() : money(v.numberOr(0));
}

// A number with a leading blank when it is not negative (15 gives " 15").
QString signedText(const Value& v)
{
    if (v.isNull())
        return QString();
    const double number = v.numberOr(0);
    return (number >= 0 ? QStringLiteral(" ") : QString()) + plainNumberText(number);
}

// The whole number a cell's text begins with, as a key to look up; none for a fraction.
std::optional<qint64> wholeKey(const QString& text)
{
    // The bound of 1e15 lies below 2^53 (about 9.0e15), so the double still holds the whole number
    // exactly and the conversion to qint64 cannot overflow.
    const double number = Val(text);
    if (!std::isfinite(number) || number != std::floor(number) || std::abs(number) > 1e15)
        return std::nullopt;
    return qint64(number);
}

QString cardDateText(const QDate& date)
{
    return Formatter::formatDate(date, QStringLiteral("dd - mmm - yyyy"));
}

} // namespace

CardViewer::CardViewer(AppSession& session, const ViewerProfile& profile, CardViewerHooks hooks)
    : m_session(session), m_profile(profile), m_hooks(std::move(hooks))
{
}

Database& CardViewer::db()
{
    return m_session.db();
}

QString CardViewer::code(int row)
{
    return indexed(QStringLiteral("Txt1"), row);
}

QString CardViewer::rowBox(const QString& array, int row) const
{
    return indexed(array, row);
}

bool CardViewer::returnTicked() const
{
    return m_screen.text(kViewerReturnTick) == QLatin1String("1");
}

QString CardViewer::cellText(int line, int column) const
{
    // A line outside the card reads as empty text, so callers may ask for rows past its end and
    // get blank boxes.
    if (line < 0 || line >= int(m_lines.size()))
        return QString();
    return m_lines[size_t(line)].value(column);
}

// ---- the load --------------------------------------------------------------------------------

void CardViewer::open()
{
    // The colours come first because layOutRows paints the rows with them.
    readColours();
    ViewFocusRow = 0;
    ViewCurLine = 0;
    ViewLineCount = 0;
    ViewCardTotal = 0;
    ViewItemCount = 0;
    // dateChosen compares the picker's date with this text, so today's date reported back starts
    // no search.
    if (m_profile.datePicker != ViewerDatePicker::None)
        m_screen.setText(kDatePicker, m_session.services.clock.today().toString(Qt::ISODate));
    layOutRows();
    // An empty table gives a Null maximum and a failed read gives the fallback; both leave 0.
    ViewCardNo = ignoringErrors(db(), qint32(0), [&] {
        return qint32(db().scalar(QStringLiteral("SELECT MAX(nbr) FROM stcard")).numberOr(0));
    });
    // Stepping with Down stops at the highest number known now, card or return.
    ViewLastCardNo = ViewCardNo;
    const qint32 lastReturn = ignoringErrors(db(), qint32(0), [&] {
        return qint32(db().scalar(QStringLiteral("SELECT MAX(nbr) FROM StockReturn")).numberOr(0));
    });
    // The tick can turn to the other table while the viewer is open, so the limit covers both:
    // with cards up to 120 and returns up to 130 it is 130, while the viewer opens on card 120.
    ViewLastCardNo = std::max(ViewLastCardNo, lastReturn);
    // No ClearCard is needed before this first load, as the counters and the total were set to 0
    // above.
    ShowCard();
    setFocus(kViewerNumberBox);
}

QDate CardViewer::missingExpiry() const
{
    // A purchase line saved without an expiry shows, and prints, the date half a year after
    // today, as the batch-expiry entry window would give it; the viewer stores nothing.
    if (!m_profile.fillsExpiry)
        return QDate();
    return m_session.services.clock.today().addDays(kExpiryDays);
}

void CardViewer::readColours()
{
    m_session.colours.load(
        db(), {InfoRow::PurchaseViewBackColor, InfoRow::PurchaseViewGridBackColor,
               InfoRow::PurchaseViewGridTextColor, InfoRow::PurchaseViewGridLineColor});
    // Only the window and grid line colours are applied here; paintRow puts the grid's back and
    // text colours on the boxes.
    recolour(InfoRow::PurchaseViewBackColor, m_session.colours.of(InfoRow::PurchaseViewBackColor));
    recolour(InfoRow::PurchaseViewGridLineColor,
             m_session.colours.of(InfoRow::PurchaseViewGridLineColor));
}

void CardViewer::recolour(int nbr, int colour)
{
    switch (nbr) {
    case InfoRow::PurchaseViewBackColor:
        for (const QString& name : {m_profile.windowName, kMainFrame, kViewerReturnTick})
            m_screen.setBack(name, colour);
        break;
    case InfoRow::PurchaseViewGridBackColor:
    case InfoRow::PurchaseViewGridTextColor:
        // The two grid colours share this loop: each changes its own half and passes back the
        // other as the box has it now.
        for (int row = 0; row < kVisibleRows; ++row) {
            if (m_screen.focus() == code(row))
                continue; // it shows the focus colours until it loses the focus
            for (const ViewerBox& box : m_profile.boxes) {
                const QString name = rowBox(box.array, row);
                const forms::ScreenState::Control& now = m_screen.control(name);
                if (nbr == InfoRow::PurchaseViewGridBackColor)
                    m_screen.setColours(name, colour, now.fore);
                else
                    m_screen.setColours(name, now.back, colour);
            }
        }
        break;
    case InfoRow::PurchaseViewGridLineColor:
        m_screen.setBack(kRowFrame, colour);
        break;
    default:
        break;
    }
}

void CardViewer::layOutRows()
{
    for (int row = 0; row < kVisibleRows; ++row) {
        for (const ViewerBox& box : m_profile.boxes) {
            const QString name = rowBox(box.array, row);
            // The boxes are locked because the viewer only shows stored texts.
            m_screen.setLocked(name, true);
            m_screen.setTabStop(name, false);
        }
        paintRow(row, false);
    }
    // The grid is a single tab stop; whichever row is current, setFocus leads the focus from here
    // to it.
    m_screen.setTabStop(code(0), true);
}

// ---- showing a card ----------------------------------------------------------------------------

QStringList CardViewer::storedLine(const QSqlQuery& q)
{
    auto at = [&](const char* column) {
        return db().read(q, QLatin1String(column));
    };
    QStringList line;
    // The cells are assigned by index below, and an index must already exist in the list, so it is
    // first filled with empty texts.
    for (int column = 0; column < ViewCol::Count; ++column)
        line << QString();
    line[ViewCol::Code] = asStored(at("ItemCode"));
    line[ViewCol::Name] = asStored(at("ItemName"));
    // Profiles that show the cost read it from Per into the same column, so the rest of the code
    // need not tell them apart.
    line[ViewCol::TP] = asAmount(at(m_profile.costInTP ? "Per" : "TP"));
    line[ViewCol::Qty] = asStored(at("Stock"));
    line[ViewCol::Disc] = asAmount(at("Disc"));
    line[ViewCol::Total] = asAmount(at("Total"));
    line[ViewCol::Bonus] = asStored(at("Bonus"));
    if (m_profile.expiryInPrice) {
        QDate expiry = at("Exp_Date").toDate();
        // missingExpiry() is itself invalid for a profile that does not fill expiries, and the
        // cell then stays empty.
        if (!expiry.isValid())
            expiry = missingExpiry();
        line[ViewCol::Price] = expiry.isValid()
                                   ? Formatter::formatDate(expiry, QStringLiteral("mmm-yyyy"))
                                   : QString();
    } else {
        line[ViewCol::Price] = asAmount(at("STP"));
    }
    line[ViewCol::CoDisc] =
        m_profile.cdiscAsStored ? asStored(at("cdisc")) : signedText(at("cdisc"));
    const Value retail = at("retail");
    // Three cases: Null gives an empty cell, a stored zero a single blank, and another value its
    // stored text. showRow turns the cell into an amount only when a card is first shown.
    line[ViewCol::Retail] =
        !retail.isNull() && retail.numberOr(0) == 0 ? QStringLiteral(" ") : asStored(retail);
    line[ViewCol::CardNo] = asStored(at("nbr"));
    line[ViewCol::Batch] = asStored(at("Batch"));
    line[ViewCol::Party] = asStored(at("Party"));
    line[ViewCol::Tax] = asAmount(at("Stax"));
    line[ViewCol::Cmp] = asStored(at("Cmp"));
    return line;
}

// Reads the lines of ViewCardNo in SNO order, then fills the labels, the supplier, the total and
// the first rows. It adds to ViewCardTotal without resetting it and leaves rows beyond the card's
// last line untouched, so the view must be cleared before each load.
void CardViewer::ShowCard()
{
    ViewItemCount = 0;
    // The table name cannot be bound as a parameter, so it is one of two fixed texts; the card
    // number is bound.
    const QString table = returnTicked() ? QStringLiteral("StockReturn") : QStringLiteral("stcard");
    std::vector<QStringList> read;
    std::vector<Value> totals;
    Value firstDate;
    Value firstNumber;
    // A card is read whole, errors passed over: what cannot be read stays as it was.
    ignoringErrors(db(), [&] {
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT * FROM %1 WHERE nbr = ? ORDER BY SNO").arg(table),
                      {Value(ViewCardNo)});
        while (q.next()) {
            if (read.empty()) {
                firstDate = db().read(q, QStringLiteral("dat"));
                firstNumber = db().read(q, QStringLiteral("nbr"));
            }
            read.push_back(storedLine(q));
            totals.push_back(db().read(q, QStringLiteral("Total")));
        }
    });
    // The count and m_lines change together; the line moves and the print rely on the two
    // agreeing.
    ViewLineCount = int(read.size());
    m_lines = std::move(read);
    if (ViewLineCount > 0) {
        m_cardDate = firstDate.toDate();
        if (m_cardDate.isValid())
            m_screen.setText(kDateLabel, cardDateText(m_cardDate));
        if (!firstNumber.isNull())
            m_screen.setText(m_profile.cardNoLabel, asStored(firstNumber));
        // One supplier for the whole card as a rule; each code is looked up once.
        QHash<QString, QString> supplierOf;
        for (int line = 0; line < ViewLineCount; ++line) {
            const Value& total = totals[size_t(line)];
            // Each total is rounded to its shown text before it is added, so that the sum matches
            // the lines on the screen: two totals of 1.004 give 1.00 + 1.00 = 2.00, not 2.01.
            if (!total.isNull())
                ViewCardTotal += Val(money(total.numberOr(0)));
            // The map is keyed by the code's text, so a card of forty lines from one supplier asks
            // the database once.
            const QString party = m_lines[size_t(line)][ViewCol::Party];
            if (!supplierOf.contains(party)) {
                const std::optional<QString> name =
                    ignoringErrors(db(), std::optional<QString>(), [&] {
                        const QString unknown = QStringLiteral("Unknown");
                        // A code that is not a whole number matches no account and counts as
                        // unknown without a query.
                        const std::optional<qint64> accNo = wholeKey(party);
                        if (!accNo)
                            return std::optional<QString>(unknown);
                        // Two rows are enough to tell a single match from several; none or two
                        // both give Unknown.
                        QSqlQuery q = db().exec(
                            QStringLiteral("SELECT Name FROM Topay WHERE AccNo = ? LIMIT 2"),
                            {Value(*accNo)});
                        QString found;
                        int rows = 0;
                        while (q.next()) {
                            found = asStored(db().read(q, 0));
                            ++rows;
                        }
                        return std::optional<QString>(rows == 1 ? found : unknown);
                    });
                // A failed lookup returns nothing and is not remembered, so the next line with the
                // same code tries again.
                if (name)
                    supplierOf.insert(party, QStringLiteral("Code : ") + party +
                                                 QStringLiteral("   Name : ") + *name);
            }
            // Each line overwrites the label, so on a card with several suppliers the last one
            // found stands, on the screen and in the print.
            if (supplierOf.contains(party)) {
                m_cardSupplier = supplierOf.value(party);
                m_screen.setText(kSupplierLabel, m_cardSupplier);
            }
            ++ViewItemCount;
        }
        // A card of 5 lines fills rows 0 to 4, one of 30 lines fills rows 0 to 11 and the rest
        // come by scrolling.
        const int shown = std::min(ViewLineCount, kVisibleRows);
        for (int row = 0; row < shown; ++row)
            showRow(row, row, true);
    }
    // These are set for a card without lines too, which then shows a count of 0.
    m_screen.setText(kLineCountLabel, QString::number(ViewItemCount));
    m_screen.setText(kTotalLabel, money(ViewCardTotal));
}

// Puts one card line into the boxes of one screen row; a line outside the card blanks the row. The
// load passes true for retailAsAmount, while scrolling passes false and shows the stored retail
// text.
void CardViewer::showRow(int row, int line, bool retailAsAmount)
{
    for (const ViewerBox& box : m_profile.boxes) {
        QString text = cellText(line, box.column);
        if (box.column == ViewCol::Retail && retailAsAmount)
            text = money(Val(text));
        // A figure or a code shows whole; a name is cut at the length the card takes.
        if (box.maxChars > 0 && box.column == ViewCol::Name)
            text = text.left(box.maxChars);
        m_screen.setText(rowBox(box.array, row), text);
    }
}

// Empties the view and the line state together. ViewCardNo is kept on purpose of the callers:
// numberEntered sets it before this call, and the steps search from it afterwards.
void CardViewer::ClearCard()
{
    ViewItemCount = 0;
    ViewCardTotal = 0;
    ViewFocusRow = 0;
    ViewCurLine = 0;
    // A cleared view holds no line: moving through the rows and printing find none.
    ViewLineCount = 0;
    m_screen.setText(kDateLabel, QString());
    m_screen.setText(m_profile.cardNoLabel, m_profile.clearedCardNo);
    for (int row = 0; row < kVisibleRows; ++row) {
        for (const ViewerBox& box : m_profile.boxes)
            m_screen.setText(rowBox(box.array, row), QString());
    }
    // Emptied along with ViewLineCount, so that cellText gives blanks until the next load.
    m_lines.clear();
    m_cardDate = QDate();
    m_screen.setText(kLineCountLabel, QString());
    m_screen.setText(kTotalLabel, QString());
}

// Shows the company of a line in the label that also holds the supplier, so the supplier text
// gives way once a row is entered. A missing, unknown or ambiguous code shows the 000 text; a
// failed read leaves the label as it was.
void CardViewer::ShowCardCompany(int line)
{
    const std::optional<qint64> code = wholeKey(cellText(line, ViewCol::Cmp));
    ignoringErrors(db(), [&] {
        QString text = QStringLiteral("Code : 000   Name : Unknown");
        if (code) {
            QSqlQuery q =
                db().exec(QStringLiteral("SELECT SNO, Name FROM company WHERE SNO = ? LIMIT 2"),
                          {Value(*code)});
            QString found;
            int rows = 0;
            while (q.next()) {
                found =
                    asStored(db().read(q, 0)) + QStringLiteral(" --- ") + asStored(db().read(q, 1));
                ++rows;
            }
            if (rows == 1)
                text = found;
        }
        m_screen.setText(kSupplierLabel, text);
    });
}

void CardViewer::ResetArr(int z)
{
    const int first = z == -1 ? ViewCurLine - (kVisibleRows - 2) : ViewCurLine - 1;
    for (int row = 0; row < kVisibleRows; ++row)
        showRow(row, first + row, false);
}

// ---- opening and stepping ----------------------------------------------------------------------

void CardViewer::numberEntered()
{
    // Text that is no number opens nothing and leaves the shown card, but the box is still
    // selected for retyping. A fraction goes to the nearest whole number, halves to the even one:
    // 2.5 opens 2 and 3.5 opens 4.
    const std::optional<double> typed = parseNumber(m_screen.text(kViewerNumberBox));
    const double number = typed ? std::nearbyint(*typed) : 0;
    // A number no card can have (beyond 32 bits) opens nothing.
    if (typed && number >= std::numeric_limits<qint32>::min() &&
        number <= std::numeric_limits<qint32>::max()) {
        ViewCardNo = qint32(number);
        ClearCard();
        ShowCard();
    }
    m_screen.selectAll(kViewerNumberBox);
    setFocus(kViewerNumberBox);
}

void CardViewer::stepDown()
{
    // At the limit the card stays on the screen, because this check comes before the clearing.
    if (ViewCardNo >= ViewLastCardNo)
        return;
    ClearCard();
    const QString table = returnTicked() ? QStringLiteral("StockReturn") : QStringLiteral("stcard");
    // The next number that has lines, up to the highest known at the load.
    const Value next = ignoringErrors(db(), Value(), [&] {
        return db().scalar(
            QStringLiteral("SELECT MIN(nbr) FROM %1 WHERE nbr > ? AND nbr <= ?").arg(table),
            {Value(ViewCardNo), Value(ViewLastCardNo)});
    });
    // With no further number in this table the view stays empty and the position moves to the
    // limit. Another Down then does nothing, while Up finds the last card before it: with returns
    // up to 35 and a limit of 120, Down from 35 goes to 120 and Up comes back to 35.
    if (next.isNull() || next.isEmpty()) {
        ViewCardNo = ViewLastCardNo;
        return;
    }
    ViewCardNo = qint32(next.toLong());
    ShowCard();
    m_screen.setText(kViewerNumberBox, QString::number(ViewCardNo));
    setFocus(kViewerNumberBox);
}

void CardViewer::stepUp()
{
    if (ViewCardNo <= 1)
        return;
    ClearCard();
    const QString table = returnTicked() ? QStringLiteral("StockReturn") : QStringLiteral("stcard");
    // Gaps in the numbering are skipped, and numbers below 1 are left out of the search.
    const Value previous = ignoringErrors(db(), Value(), [&] {
        return db().scalar(
            QStringLiteral("SELECT MAX(nbr) FROM %1 WHERE nbr < ? AND nbr >= 1").arg(table),
            {Value(ViewCardNo)});
    });
    // No earlier number leaves an empty view at position 1, where the check at the top stops
    // further steps.
    if (previous.isNull() || previous.isEmpty()) {
        ViewCardNo = 1;
        return;
    }
    ViewCardNo = qint32(previous.toLong());
    ShowCard();
    m_screen.setText(kViewerNumberBox, QString::number(ViewCardNo));
    m_screen.selectAll(kViewerNumberBox);
    setFocus(kViewerNumberBox);
}

// ---- moving through the lines --------------------------------------------------------------

void CardViewer::lineDown(int row)
{
    // An empty view has a count of 0, so the limit is -1 and the move ends here.
    if (ViewCurLine >= ViewLineCount - 1)
        return;
    // Above the last row the focus moves and the lines stay. Both counters step before setFocus,
    // which would otherwise send the focus back to the old row.
    if (row < kVisibleRows - 1) {
        ++ViewFocusRow;
        ++ViewCurLine;
        afterLineMove();
        setFocus(code(row + 1));
        return;
    }
    // On the last row the lines scroll under a focus that stays put. ResetArr works from the old
    // current line, so the counter steps after it.
    ResetArr(-1);
    ++ViewCurLine;
    afterLineMove();
}

void CardViewer::lineUp(int row)
{
    // Up from the first line, or in an empty view, leaves the grid for the number box.
    if (ViewCurLine <= 0) {
        setFocus(kViewerNumberBox);
        return;
    }
    if (row > 0) {
        --ViewFocusRow;
        --ViewCurLine;
        afterLineMove();
        setFocus(code(row - 1));
        return;
    }
    // On the top row the lines scroll down by one and the focus row stays 0; again the redraw
    // comes before the counter.
    ResetArr(0);
    --ViewCurLine;
    afterLineMove();
}

// Scrolling does not move the focus, so setFocus never runs there; this brings the company and the
// card number label in line with the new current line.
void CardViewer::afterLineMove()
{
    ShowCardCompany(ViewCurLine);
    m_screen.setText(m_profile.cardNoLabel, cellText(ViewCurLine, ViewCol::CardNo));
}

// Colours a whole row as focused or plain. setFocus calls it for the row left and the row entered,
// so that one row at a time carries the focus colours.
void CardViewer::paintRow(int row, bool focused)
{
    const int back =
        focused ? kFocusBack : m_session.colours.of(InfoRow::PurchaseViewGridBackColor);
    const int fore =
        focused ? kFocusText : m_session.colours.of(InfoRow::PurchaseViewGridTextColor);
    for (const ViewerBox& box : m_profile.boxes)
        m_screen.setColours(rowBox(box.array, row), back, fore);
}

// ---- the date search ---------------------------------------------------------------------------

void CardViewer::dateSearch(const QDate& day)
{
    // Cleared before the search, so a day without cards, or a failed read, leaves an empty view
    // rather than the former card.
    clearSearch();
    // The day's cards are always purchase cards; the tick then chooses what is shown.
    const Value last = ignoringErrors(db(), Value(), [&] {
        return db().scalar(QStringLiteral("SELECT MAX(nbr) FROM stcard WHERE dat = ?"),
                           {Value(day)});
    });
    if (last.isNull() || last.isEmpty())
        return;
    ViewCardNo = qint32(last.toLong());
    ShowCard();
}

void CardViewer::clearSearch()
{
    ClearCard();
    m_screen.setText(kViewerNumberBox, QString());
}

// ---- printing ----------------------------------------------------------------------------------

void CardViewer::Command3_Click()
{
    if (m_hooks.print)
        m_hooks.print(shown());
}

// Copies the card as it stands for the print, so that the printing code needs neither the screen
// nor the database rows. A cleared view gives a line count of 0.
printing::ViewedCard CardViewer::shown() const
{
    printing::ViewedCard card;
    card.window = m_profile.windowName;
    card.number = ViewCardNo;
    card.lineCount = ViewLineCount;
    card.lines.assign(m_lines.begin(),
                      m_lines.begin() +
                          std::min<qsizetype>(ViewLineCount, qsizetype(m_lines.size())));
    card.isReturn = returnTicked();
    card.cardNoText = m_screen.text(m_profile.cardNoLabel);
    card.dateText = m_screen.text(kDateLabel);
    // Taken from the member and not from the label, which shows a company once a row has had the
    // focus.
    card.supplierText = m_cardSupplier;
    card.totalText = m_screen.text(kTotalLabel);
    card.date = m_cardDate;
    card.missingExpiry = missingExpiry();
    return card;
}

// ---- focus and events ------------------------------------------------------------------------

void CardViewer::setFocus(const QString& control)
{
    // A code box takes the focus only in the row of the current line.
    QString target = control;
    int row = rowOfCodeBox(control);
    // With the current line in row 5, a focus asked for row 2 goes to row 5, so the focus and the
    // current line cannot part.
    if (row >= 0 && row != ViewFocusRow) {
        row = ViewFocusRow;
        target = code(row);
    }
    const QString old = m_screen.focus();
    if (old == target)
        return;
    // The row being left gets its plain colours before the focus moves on; a control outside the
    // grid has no row to repaint.
    const int oldRow = rowOfCodeBox(old);
    if (oldRow >= 0)
        paintRow(oldRow, false);
    m_screen.placeFocus(target);
    // Only a code box has a line to show; for other controls the labels stay as they are.
    if (row < 0)
        return;
    paintRow(row, true);
    m_screen.setText(m_profile.cardNoLabel, cellText(ViewCurLine, ViewCol::CardNo));
    ShowCardCompany(ViewCurLine);
}

void CardViewer::focusArrived(const QString& control)
{
    if (control == m_screen.focus())
        return;
    // The focus may arrive in a row that is not current; setFocus then moves it to the current
    // one.
    setFocus(control);
}

// Returns true for a key it has used. In the number box the arrows step between cards, in a code
// box between lines.
bool CardViewer::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (control == kViewerNumberBox) {
        switch (key) {
        case Qt::Key_Down:
            stepDown();
            return true;
        case Qt::Key_Up:
            stepUp();
            return true;
        case Qt::Key_Escape:
            if (m_hooks.hide)
                m_hooks.hide();
            return true;
        default:
            return false;
        }
    }
    const int row = rowOfCodeBox(control);
    if (row >= 0) {
        switch (key) {
        case Qt::Key_Down:
            lineDown(row);
            return true;
        case Qt::Key_Up:
            lineUp(row);
            return true;
        default:
            return false;
        }
    }
    return false;
}

UiPrompt* CardViewer::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Returns the character that should enter the box, or 0 to swallow it. Controls other than the
// number box let it through unchanged.
int CardViewer::keyPress(const QString& control, int ascii)
{
    if (control != kViewerNumberBox)
        return ascii;
    // The box's text as it stands before the typed character enters it.
    if (!parseNumber(m_screen.text(kViewerNumberBox))) {
        // The character typed replaces what the box holds.
        m_screen.selectAll(kViewerNumberBox);
        setFocus(kViewerNumberBox);
        // Enter on unreadable text opens no card; other characters go in over the selection.
        return ascii == 13 ? 0 : ascii;
    }
    if (ascii == 13) {
        numberEntered();
        return 0;
    }
    return ascii;
}

void CardViewer::dateChosen(const QString& control, const QDate& day)
{
    const QString text = day.toString(Qt::ISODate);
    if (control != kDatePicker || text == m_screen.text(kDatePicker))
        return; // the logic's own setting, or no change
    // Recorded before the search, so that the same day reported again is seen as no change.
    m_screen.textTyped(kDatePicker, text);
    if (m_profile.datePicker == ViewerDatePicker::Search)
        dateSearch(day);
}

void CardViewer::clicked(const QString& control)
{
    const forms::ControlName name = forms::ControlName::parse(control);
    // An index means a box of the grid. A click on a clickable one goes to the current row,
    // whichever row was clicked, and the line does not change.
    if (name.index >= 0) {
        const ViewerBox* box = m_profile.box(name.array);
        if (box && box->clickable)
            setFocus(code(ViewFocusRow));
        return;
    }
    if (control == kPrintButton)
        Command3_Click();
    else if (control == kCloseButton && m_hooks.close)
        m_hooks.close();
    else if (control == kDatePicker && m_profile.datePicker == ViewerDatePicker::Search)
        clearSearch();
}

} // namespace vz::purchase
