// The card number box `Text3`, which opens a saved card (or return) for change, and the
// payments box `Text2`, which posts what was really paid for the saved card.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseText.h"

#include <cmath>

namespace vz::purchase {

namespace {

const QString kCardNoBox = QStringLiteral("Text3");
const QString kPaymentsBox = QStringLiteral("Text2");

// Keeps a missing figure apart from a stored zero: the first gives empty text, the second a
// number.
QString numberText(const Value& v)
{
    return v.isNull() || v.isEmpty() ? QString() : plainNumberText(v.numberOr(0));
}

// A stored line as the line array keeps it.
CardLine storedLine(Database& db, const QSqlQuery& q, int index, Variant variant, bool isReturn)
{
    // Reads by column name, so the column order of SELECT * does not matter.
    auto at = [&](const char* column) {
        return db.read(q, QLatin1String(column));
    };
    CardLine line;
    auto put = [&](int column, const QString& text) {
        line[size_t(column)] = text;
    };
    // The index is the line's place counted from 0, the same slot it later takes in m_lines.
    put(Col::Index, QString::number(index));
    put(Col::Code, at("ItemCode").textOr(QString()));
    put(Col::Name, at("ItemName").textOr(QString()));
    put(Col::TP, money(at(variant == Variant::Short ? "Per" : "TP").numberOr(0)));
    put(Col::Qty, numberText(at("Stock")));
    put(Col::Disc, money(at("Disc").numberOr(0)));
    put(Col::Total, numberText(at("Total")));
    put(Col::Bonus, numberText(at("Bonus")));
    // The Price column has two meanings: in BatchExpiry it holds the expiry as month and year,
    // such as Mar-2030, and in the other variants the STP figure.
    if (variant == Variant::BatchExpiry) {
        const Value expiry = at("Exp_Date");
        put(Col::Price, expiry.isNull() || expiry.isEmpty()
                            ? QString()
                            : expiry.toDate().toString(QStringLiteral("MMM-yyyy")));
    } else {
        put(Col::Price, numberText(at("STP")));
    }
    // Without a retail price the company discount is blanked too: a row with retail 0 and cdisc 5
    // shows neither.
    const bool noRetail = at("retail").numberOr(0) == 0;
    put(Col::CoDisc, noRetail ? QString() : numberText(at("cdisc")));
    put(Col::Retail, noRetail ? QString() : numberText(at("retail")));
    put(Col::Cmp, numberText(at("Cmp")));
    const Value batch = at("Batch");
    // A null batch becomes two spaces, while a stored empty text stays empty. Code that tests for
    // a blank batch has to trim first, as fillFromItem does.
    put(Col::Batch, batch.isNull() ? QStringLiteral("  ") : batch.textOr(QString()));
    put(Col::Tax, money(at("Stax").numberOr(0)));
    // For a return both prior figures are fixed at "0" and the fcst and fst columns are not read.
    put(Col::PriorCost, isReturn ? QStringLiteral("0") : numberText(at("fcst")));
    put(Col::PriorUnits, isReturn ? QStringLiteral("0") : numberText(at("fst")));
    return line;
}

} // namespace

// Returns true when the key was dealt with here and false for keys it leaves alone.
bool PurchaseEntry::cardNoKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F12:
        RefreshInv();
        return true;
    case Qt::Key_Home:
        // Home leads to the payments box only for a saved card, since postPayment refuses to post
        // for one that is not. Otherwise the message depends on whether the list has lines.
        if (m_state.CardSaved) {
            // Text that is not a number is removed, so the clerk starts with an empty box.
            if (!parseNumber(m_screen.text(kPaymentsBox)))
                m_screen.setText(kPaymentsBox, QString());
            setFocus(kPaymentsBox);
        } else if (m_state.LineCount > 0) {
            prompt().message(PromptIcon::Information, QStringLiteral("Stock NOT saved!"),
                             QStringLiteral("Fisrt save the Stock Card, please"));
        } else {
            prompt().message(PromptIcon::Warning, QStringLiteral("No stock to add"),
                             QStringLiteral("There is no stock item in the list"));
        }
        return true;
    case Qt::Key_Escape:
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
        return true;
    default:
        return false;
    }
}

bool PurchaseEntry::paymentKeyDown(int key)
{
    if (key != Qt::Key_End)
        return false;
    // The Short variant will not go to the card number box while lines are in the list, because
    // openSavedCard would turn the number down anyway.
    if (m_profile.variant == Variant::Short) {
        if (m_state.LineCount != 0)
            prompt().message(PromptIcon::Information, QStringLiteral("Not Saved"),
                             QStringLiteral("Save or refresh the stock please"));
        else
            setFocus(kCardNoBox);
        return true;
    }
    // A box without a valid number gets its standing text back before the focus leaves it.
    if (!parseNumber(m_screen.text(kPaymentsBox)))
        m_screen.setText(kPaymentsBox, m_profile.paymentsText);
    setFocus(kCardNoBox);
    return true;
}

// Loads a card or return in two steps: the rows go into local variables first, and the window's
// state changes only when at least one line was found. A wrong number therefore leaves the state
// as it was.
void PurchaseEntry::openSavedCard()
{
    // Opening replaces the whole line list, so it is refused while the list holds lines.
    if (m_state.LineCount != 0) {
        prompt().message(PromptIcon::Information, QStringLiteral("Refresh"),
                         QStringLiteral("Refresh or Save ( If Not saved ) the stock please"));
        m_screen.setText(kCardNoBox, QStringLiteral("End"));
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
        return;
    }
    const QString typed = m_screen.text(kCardNoBox);
    const qint32 cardNo = qint32(num(typed));
    // The return tick decides which table is searched, so the same number can open a card or a
    // return.
    const bool isReturn = returnTicked();
    std::vector<CardLine> lines;
    qint32 party = 0;
    QDate date;
    double total = 0;
    QStringList items;
    // Opening reads with errors passed over: what cannot be read stays as it was.
    ignoringErrors(db(), [&] {
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT * FROM %1 WHERE nbr = ? ORDER BY SNO")
                          .arg(isReturn ? QStringLiteral("StockReturn") : QStringLiteral("stcard")),
                      {Value(cardNo)});
        // Reading stops at kMaxLines, the most the line array is searched for elsewhere. The total
        // adds up only the lines read.
        while (q.next() && int(lines.size()) < kMaxLines) {
            lines.push_back(storedLine(db(), q, int(lines.size()), m_profile.variant, isReturn));
            // Supplier and date are stored on each line; the values of the last line read are the
            // ones kept.
            party = qint32(db().read(q, QStringLiteral("Party")).numberOr(0));
            date = db().read(q, QStringLiteral("dat")).toDate();
            total += db().read(q, QStringLiteral("Total")).numberOr(0);
            items << lines.back()[Col::Code];
        }
    });
    if (lines.empty()) {
        prompt().message(PromptIcon::Critical, QStringLiteral("SNot found"),
                         QStringLiteral("Card Number ") + typed +
                             QStringLiteral(" does not exists"));
        return;
    }
    m_state.CardLoaded = true;
    m_state.OpenedReturn = isReturn;
    // Autosave is stopped before the lines are replaced, so it does not run on a half-filled list.
    setAutosaveRunning(false);
    // Each code is kept once: lines with A1, B2 and A1 leave A1 and B2.
    items.removeDuplicates();
    m_state.LoadedCardItems = items;
    m_lines.clear();
    for (size_t k = 0; k < lines.size(); ++k)
        m_lines[int(k)] = lines[k];
    // Kept apart from the editable Text1 box, so that postPayment can pass on both the card's own
    // supplier and the one now typed.
    m_state.CardSupplierNo = party;
    m_screen.setText(QStringLiteral("Text1"), QString::number(party));
    m_state.CardDate = date;
    m_state.CurCardNo = cardNo;
    m_screen.setText(QStringLiteral("Label10"),
                     QStringLiteral("Card # : ") + QString::number(cardNo));
    m_state.CardTotal = total;
    // The three counters start equal: a card of 3 lines sets them all to 3, which is also the next
    // free slot, as slots count from 0.
    m_state.ShownLines = m_state.LineCount = m_state.CurLine = int(lines.size());

    // A return has no paid amount of its own.
    std::optional<double> paid;
    if (!isReturn) {
        const Value v = GetFieldValue(db(), QStringLiteral("CashPaid"), QStringLiteral("Amount"),
                                      QStringLiteral("cardno = ?"), {Value(cardNo)});
        // A missing payment is not the same as a payment of 0: only a recorded one gives a due
        // amount and fills the payments box below.
        if (!v.isEmpty() && !v.isNull())
            paid = v.numberOr(0);
    }
    // What is due is rounded to whole units, with halves going to the even number in the default
    // rounding mode: total 1250.50 less 1000 paid is 250.50, kept as 250. Without a recorded
    // payment it is 0.
    m_state.LoadedCardDue = paid ? std::nearbyint(total - *paid) : 0.0;
    m_state.LoadedCardPaid = paid.value_or(0);
    // The supplier's balance before and after the card, as its ledger row holds them.
    const std::optional<LedgerRowFigures> ledger =
        ignoringErrors(db(), std::optional<LedgerRowFigures>(),
                       [&] { return cardLedgerFigures(db(), cardNo, isReturn); });
    ignoringErrors(db(), [&] {
        // LIMIT 2 is enough to tell one row from several. The supplier is shown only when exactly
        // one row has the number.
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT Name, AMT FROM Topay WHERE AccNo = ? LIMIT 2"), {Value(party)});
        if (!q.next())
            return;
        // Name and balance are read before the next q.next(), which moves the query off this row.
        const QString name = db().read(q, 0).textOr(QString());
        const double amt = db().read(q, 1).numberOr(0);
        if (q.next())
            return;
        m_screen.setText(QStringLiteral("Label13"), name);
        // Only the balances and the payments box need a recorded payment. The sb1(7) figure is
        // written either way, because showOpenedCard and postPayment read it back as a number.
        if (paid) {
            showSupplierBalances(party, amt);
            m_screen.setText(kPaymentsBox, shortCentsText(*paid));
        }
        // Without a row of its own (a return received in cash) the card moved no balance.
        m_screen.setText(sb1(7), shortCentsText(ledger ? ledger->before : amt));
    });
    showOpenedCard(int(lines.size()));
    // Must follow showOpenedCard, which writes its own figure to Label5. With a ledger row, the
    // balance after the card replaces it.
    if (ledger && m_profile.variant != Variant::BatchExpiry)
        m_screen.setText(QStringLiteral("Label5"), shortCentsText(ledger->after));
}

// Shows the end of the card with one free row below the last line, ready for the next item. It
// reads Label6 and sb1(7) back from the screen, so openSavedCard must have filled sb1(7) first.
void PurchaseEntry::showOpenedCard(int count)
{
    m_state.FirstShown = count >= kVisibleRows ? count - (kVisibleRows - 1) : 0;
    m_state.ScreenRow = count - m_state.FirstShown;
    for (int k = 0; k < kVisibleRows; ++k) {
        showLoadedLine(k, m_state.FirstShown + k);
        // Rows up to and including the free one are opened; those below it are not.
        openRow(k, k <= m_state.ScreenRow);
    }
    setScrollCase();
    setFocus(cellName(PCell::Code, m_state.ScreenRow));
    m_screen.setText(QStringLiteral("Label6"), money(m_state.CardTotal));
    m_screen.setText(QStringLiteral("Label4"), QStringLiteral("Items : ") + QString::number(count));
    // BatchExpiry repeats the card total just written to Label6, so that line has to come first.
    // The other variants repeat the balance in sb1(7).
    const QString label5 = m_profile.variant == Variant::BatchExpiry
                               ? shortCentsText(num(m_screen.text(QStringLiteral("Label6"))))
                               : shortCentsText(num(m_screen.text(sb1(7))));
    m_screen.setText(QStringLiteral("Label5"), label5);
}

// Checks the window, gathers its figures into a CardPayment and hands them to postCardPayment,
// which does all the database work in one transaction. Each failed check returns before anything
// is posted.
void PurchaseEntry::postPayment()
{
    if (!m_state.CardSaved) {
        prompt().message(PromptIcon::Warning, QStringLiteral("NOT Saved !"),
                         QStringLiteral("First Save the card Please"));
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
        return;
    }
    // A payment is posted once per saved card; the flag is set at the end of this method.
    if (m_state.PaymentSaved) {
        prompt().message(PromptIcon::Warning, QStringLiteral("Already Saved"),
                         QStringLiteral("The amount is alreadey saved for this Card"));
        return;
    }
    const QString supplier = m_screen.text(QStringLiteral("Text1"));
    // Supplier 0 is the general supplier, whose cards have no ledger row to carry a payment, so it
    // is refused like an empty box.
    if (supplier.isEmpty() || num(supplier) == 0) {
        prompt().message(PromptIcon::Critical, QStringLiteral("No Supplier code"),
                         QStringLiteral("There is no Supplier code present in Supplier Code Box. "
                                        "Fill it, please"));
        setFocus(QStringLiteral("Text1"));
        return;
    }
    // The amount is checked before num() turns the text into a figure further down.
    if (!readBoxAmount(prompt(), QStringLiteral("The amount paid"), m_screen.text(kPaymentsBox))) {
        m_screen.selectAll(kPaymentsBox);
        setFocus(kPaymentsBox);
        return;
    }
    CardPayment payment;
    payment.variant = m_profile.variant;
    payment.cardNo = m_state.CurCardNo;
    payment.supplierNo = qint32(num(supplier));
    // postCardPayment compares this with supplierNo: in BatchExpiry an unchanged supplier keeps
    // the date and detail text of the ledger row.
    payment.cardSupplierNo = m_state.CardSupplierNo;
    payment.supplierCaption = m_screen.text(QStringLiteral("Label13"));
    payment.cardLoaded = m_state.CardLoaded;
    payment.paid = num(m_screen.text(kPaymentsBox));
    payment.cardTotal = m_state.CardTotal;
    // The two totals serve different ends: cardTotal goes into the new balance, shownTotal is the
    // amount charged in the ledger row.
    payment.shownTotal = num(m_screen.text(QStringLiteral("Label6")));
    // Previous balance 500, card total 1200 and 700 paid give 1000 as the first new balance; the
    // walk over the ledger then sets the final one.
    payment.previousBalance = num(m_screen.text(sb1(7)));
    payment.today = m_session.services.clock.today();
    std::optional<PaymentFigures> figures;
    try {
        figures = postCardPayment(db(), payment, m_hooks.beforeCommit);
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Error Information"),
                         QString::fromUtf8(error.what()));
        return;
    }
    // There are no figures when the supplier does not have exactly one Topay row. The payment is
    // posted even so, which is why PaymentSaved is set outside this block.
    if (figures) {
        showSupplierBalances(payment.supplierNo, figures->balance);
        if (m_profile.variant == Variant::Detailed)
            m_screen.setText(sb1(6), QStringLiteral("New Balance:"));
        else
            m_screen.setText(QStringLiteral("Label14"), QStringLiteral("New Balance:"));
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
    }
    m_state.PaymentSaved = true;
    m_screen.setText(kPaymentsBox, m_profile.paymentsText);
    // Reads sb1(7) back from the screen, so it has to stay after showSupplierBalances.
    m_screen.setText(QStringLiteral("Label5"), shortCentsText(num(m_screen.text(sb1(7)))));
}

} // namespace vz::purchase
