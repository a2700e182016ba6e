// The save of the card on the window, its return, the return tick and the hand-over to a sales
// invoice: the checks and boxes here, the writes in PurchaseStore.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/BatchRegisters.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/StockRecount.h"
#include "data/TextNumber.h"
#include "forms/StockShortage.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseText.h"

namespace vz::purchase {

namespace {

const QString kSupplierBox = QStringLiteral("Text1");
const QString kSupplierCaption = QStringLiteral("Label13");
const QString kCardCaption = QStringLiteral("Label10");
const QString kReturnTick = QStringLiteral("Check1");

// The box after a failed save. The program goes on (nothing of the card was stored), so the box
// does not tell the clerk to close it.
QString saveErrorText(const QString& error, const QDateTime& now)
{
    return QStringList{error,
                       QString(),
                       QStringLiteral("The record may not be saved"),
                       QStringLiteral("<> "),
                       QStringLiteral("{[]}"),
                       error,
                       QStringLiteral("418253kvm"),
                       QStringLiteral("600x800"),
                       QStringLiteral(" "),
                       now.date().toString(Qt::ISODate),
                       now.time().toString(QStringLiteral("HH:mm:ss")),
                       QStringLiteral(" "),
                       QStringLiteral("300"),
                       QStringLiteral("Check the stock card. If it not saved properly then save "
                                      "it again"),
                       QStringLiteral("If this problem presests continuously then contact the "
                                      "designer")}
        .join(QStringLiteral("\r\n"));
}

} // namespace

bool PurchaseEntry::returnTicked() const
{
    return m_screen.text(kReturnTick) == QLatin1String("1");
}

PurchaseCard PurchaseEntry::cardToStore() const
{
    PurchaseCard card;
    card.variant = m_profile.variant;
    card.loadedCardNo = m_state.CardLoaded ? m_state.CurCardNo : 0;
    card.cardDate = m_state.CardDate;
    card.today = m_session.services.clock.today();
    card.supplierNo = ValInt32(m_screen.text(kSupplierBox));
    card.supplierCaption = m_screen.text(kSupplierCaption);
    card.total = num(m_screen.text(QStringLiteral("Label6")));
    card.previousBalance = num(m_screen.text(sb1(7)));
    card.cardSupplierNo = m_state.CardSupplierNo;
    card.loadedCardDue = m_state.LoadedCardDue;
    card.useAverageCost = m_state.UseAverageCost;
    card.workstationKey = m_session.globals.workstationKey;
    for (int k = 0; k < m_state.LineCount; ++k)
        card.lines.push_back(m_lines[k]);
    if (m_state.CardLoaded)
        card.loadedItems = m_state.LoadedCardItems;
    return card;
}

// The supplier box must name a stored supplier; a name in it stands for the general supplier.
bool PurchaseEntry::checkSupplierBox()
{
    // The supplier's code becomes the card's: a number beyond 32 bits is refused in the box's
    // name (it is no name, which would stand for the general supplier).
    QString caption = m_profile.supplierCodeCaption;
    caption.remove(QLatin1Char(':'));
    if (!boxWholeNumber(prompt(), caption, m_screen.text(kSupplierBox))) {
        setFocus(kSupplierBox);
        return false;
    }
    if (!parseNumber(m_screen.text(kSupplierBox))) {
        m_screen.setText(kSupplierBox, QStringLiteral("0"));
        m_screen.setText(kSupplierCaption, QStringLiteral("Unknown"));
    }
    if (m_screen.trimmed(kSupplierBox).isEmpty()) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Supplier"),
                         QStringLiteral("Enter a valid supplier, please."));
        setFocus(kSupplierBox);
        return false;
    }
    const Value found = CountRecords(db(), QStringLiteral("Topay"), QStringLiteral("AccNo = ?"),
                                     {Value(ValInt32(m_screen.text(kSupplierBox)))});
    if (found.numberOr(0) == 0) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Supplier"),
                         QStringLiteral("Supplier with the given code dos not exist. Enter a "
                                        "valid supplier, please."));
        setFocus(kSupplierBox);
        return false;
    }
    return true;
}

void PurchaseEntry::saveFailed(const QString& error)
{
    m_state.CardSaved = false;
    prompt().message(PromptIcon::Critical, QStringLiteral("Error Information"),
                     saveErrorText(error, m_session.services.clock.now()));
}

// A card without lines stores nothing: its number's items (and an opened card's) are recounted.
void PurchaseEntry::recountEmptyCard()
{
    RecountStock(db(), StockFilter::card(m_state.CurCardNo));
    if (m_state.CardLoaded) {
        ignoringErrors(db(), [&] {
            for (const QString& code : m_state.LoadedCardItems)
                RecountItemStock(db(), code);
        });
    }
}

void PurchaseEntry::CmdSave_Click()
{
    if (m_state.LineCount == 0 && emptiedSavedCard()) {
        prompt().message(PromptIcon::Warning, QStringLiteral("Can not Save"), emptiedCardRefusal());
        return;
    }
    if (m_state.LineCount == 0 && m_profile.emptyCardSkipsQuestion) {
        recountEmptyCard();
        return;
    }
    if (prompt().ask(PromptIcon::Question, QStringLiteral("Save"),
                     QStringLiteral("Do you want to save this purchase card?"),
                     PromptAnswer::Yes) != PromptAnswer::Yes)
        return;
    if (returnTicked() && !m_state.CardSaved) {
        SaveStockReturn();
        return;
    }
    if (m_state.LineCount == 0) {
        recountEmptyCard();
        return;
    }
    if (m_state.CardSaved) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Already Saved"),
                         QStringLiteral("This stock is already saved. Can not save again.\n"
                                        "Reffesh it with F12"));
        return;
    }
    if (!checkSupplierBox())
        return;
    qint32 cardNo = 0;
    try {
        cardNo = savePurchaseCard(db(), cardToStore(), m_hooks.beforeCommit);
    } catch (const BatchBelowZero& refused) {
        // Nothing was stored: the card stays as it is, to be corrected.
        forms::refuseBatchBelowZero(prompt(), refused);
        return;
    } catch (const std::exception& error) {
        saveFailed(QString::fromUtf8(error.what()));
        return;
    }
    m_state.CurCardNo = cardNo;
    m_screen.setText(kCardCaption, QStringLiteral("Card # : ") + QString::number(cardNo));
    // The supplier's balance as the card left it stored; panel 7 stays the one before the card.
    const qint32 supplier = ValInt32(m_screen.text(kSupplierBox));
    if (const std::optional<double> amt = storedSupplierBalance(supplier))
        showBalanceWithOpening(supplier, *amt);
    afterSave();
    m_state.LoadedCardItems.clear();
    const QString cursorCell = cellName(PCell::Code, m_state.ScreenRow);
    if (num(m_screen.text(kSupplierBox)) == 0) {
        setFocus(cursorCell);
        return;
    }
    if (prompt().ask(PromptIcon::Question, m_profile.paymentQuestionTitle,
                     m_profile.paymentQuestion, PromptAnswer::No) == PromptAnswer::Yes) {
        m_screen.setText(QStringLiteral("Text2"), QString());
        setFocus(QStringLiteral("Text2"));
    } else {
        setFocus(cursorCell);
    }
}

void PurchaseEntry::afterSave()
{
    m_state.CardSaved = true;
    showSaved(true);
    setAutosaveRunning(false);
}

void PurchaseEntry::SaveStockReturn()
{
    if (m_state.LineCount == 0) {
        prompt().message(PromptIcon::Warning, QStringLiteral("No stock to add"),
                         QStringLiteral("There is no stock item in the list"));
        return;
    }
    if (!checkSupplierBox())
        return;
    const PurchaseCard card = cardToStore();
    if (!returnWithinStock(card))
        return;
    if (prompt().ask(PromptIcon::Question, QStringLiteral("Return Perchase"),
                     QStringLiteral("Do you wnat to return the stock entered?"),
                     PromptAnswer::No) != PromptAnswer::Yes)
        return;
    bool credit = false;
    if (m_profile.returnCreditsSupplier && card.supplierNo != 0) {
        credit = prompt().ask(PromptIcon::Question, QStringLiteral("Return"),
                              QStringLiteral("Is the amount Received directly OR Adjusted in the "
                                             "Credit?\nYes For Direct Receive\nNo  For Using "
                                             "credit"),
                              PromptAnswer::No) == PromptAnswer::No;
    }
    try {
        m_state.CurCardNo = savePurchaseReturn(db(), card, credit, m_hooks.beforeCommit);
    } catch (const BatchBelowZero& refused) {
        forms::refuseBatchBelowZero(prompt(), refused);
        return;
    } catch (const std::exception& error) {
        saveFailed(QString::fromUtf8(error.what()));
        return;
    }
    if (card.supplierNo != 0) {
        // The balance the return leaves, as stored, in every style. The style that credits no
        // supplier leaves panel 7 as it was.
        if (const std::optional<double> amt = storedSupplierBalance(card.supplierNo)) {
            if (m_profile.returnCreditsSupplier)
                showSupplierBalances(card.supplierNo, *amt);
            else
                showBalanceWithOpening(card.supplierNo, *amt);
            m_screen.setText(QStringLiteral("Label5"), shortCentsText(*amt));
        }
    }
    m_state.LoadedCardItems.clear();
    afterSave();
}

// A return sends back no more than there is, checked before it asks to be stored, line by line
// as a sale's lines are: a line beyond its batch is refused in every style, as the return takes its
// units off the batch registers; a line beyond its item's stock is asked about as a sale beyond
// the stock is. A refusal, or No, keeps the card as it is with the focus on that line's quantity;
// nothing is stored.
bool PurchaseEntry::returnWithinStock(const PurchaseCard& card)
{
    std::vector<ReturnShortfall> shortfalls;
    try {
        shortfalls = returnShortfalls(db(), card);
    } catch (const std::exception& error) {
        saveFailed(QString::fromUtf8(error.what()));
        return false;
    }
    for (const ReturnShortfall& shortfall : shortfalls) {
        bool goOn = true;
        if (shortfall.beyondBatch) {
            forms::refuseBeyondBatch(prompt(), shortfall.batchLeft);
            goOn = false;
        }
        if (goOn && shortfall.beyondStock)
            goOn = forms::goOnBeyondStock(prompt(), shortfall.stockLeft, shortfall.bonusLeft);
        if (!goOn) {
            goToLine(shortfall.line, PCell::Qty);
            return false;
        }
    }
    return true;
}

// F7 of the batch-expiry style ticks the return box of a card not opened from the store.
void PurchaseEntry::tickReturnByKey()
{
    if (m_state.CardLoaded)
        return;
    m_screen.setText(kReturnTick, QStringLiteral("1"));
    if (!m_state.CardSaved)
        showTotals();
}

void PurchaseEntry::returnTickClicked()
{
    if (m_state.CardLoaded) {
        // The opened card stays what it is: a purchase is never saved over a return or back.
        m_screen.setText(kReturnTick,
                         m_state.OpenedReturn ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    if (!m_state.CardSaved)
        showTotals();
    if (!m_profile.returnTickNumbers)
        return;
    ignoringErrors(db(), [&] {
        m_state.CurCardNo =
            returnTicked() ? NextNumber(db(), QStringLiteral("StockReturn"), QStringLiteral("nbr"))
                           : NextNumber(db(), QStringLiteral("stcard"), QStringLiteral("nbr"));
    });
    m_screen.setText(kCardCaption,
                     QStringLiteral("Card # : ") + QString::number(m_state.CurCardNo));
}

void PurchaseEntry::handOverClicked()
{
    if (!m_state.CardSaved) {
        prompt().message(PromptIcon::Information, QStringLiteral("Not Saved"),
                         QStringLiteral("save the card first and then try to sale"));
        return;
    }
    if (m_state.CardHandedOver) {
        prompt().message(PromptIcon::Information, QStringLiteral("Saled"),
                         QStringLiteral("The Card is saled already. Can not sale again"));
        return;
    }
    std::vector<CardLine> lines;
    for (int k = 0; k < m_state.LineCount; ++k)
        lines.push_back(m_lines[k]);
    try {
        handOverToInvoice(db(), lines, m_session.globals.workstationKey);
    } catch (const std::exception& error) {
        // The card stays saved; nothing was handed over.
        prompt().message(
            PromptIcon::Critical, QStringLiteral("Error Information"),
            saveErrorText(QString::fromUtf8(error.what()), m_session.services.clock.now()));
        return;
    }
    m_state.CardHandedOver = true;
}

} // namespace vz::purchase
