#include "data/AppSession.h"
#include "data/TextNumber.h"
#include "forms/BoxForm.h"
#include "forms/ControlNames.h"
#include "report/Formatter.h"
#include "sales/InvoiceViewer.h"
#include "sales/SalesText.h"
#include "sales/ViewerReturnStore.h"

namespace vz::sales {

using forms::indexed;

namespace {

const QString kReturnTitle = QStringLiteral("Return");
const QString kGreaterThanSale = QStringLiteral("Return can not be greater then Sale");

// An answer of the quantity boxes read as a whole box reads its text: a point, a minus or
// another character is refused by name. Cancel answers 0.
std::optional<qint32> wholeAnswer(UiPrompt& prompt, const QString& caption,
                                  const std::optional<QString>& answer)
{
    return answer ? forms::readWholeBox(prompt, caption, *answer) : std::optional<qint32>(0);
}

} // namespace

void InvoiceViewer::refreshAfterRefusal()
{
    m_session.services.prompt.message(PromptIcon::Warning, QStringLiteral("Invalid"),
                                      kGreaterThanSale);
    ClearView();
    ShowInv();
    setFocus(QStringLiteral("Text10"));
}

// The account question of a credit customer: true for a direct return (Yes), false for one set
// against the debit (No). Empty for a counter sale, which is not asked.
static std::optional<bool> askSettlement(UiPrompt& prompt, int accNo)
{
    if (accNo <= 3)
        return std::nullopt;
    return prompt.ask(PromptIcon::Question, QStringLiteral("Direct Return OR Debit"),
                      QStringLiteral("Is the amount Returned directly OR Adjusted in the Debit?\n"
                                     "Yes For Direct Return\nNo  For Using Debiit"),
                      PromptAnswer::No) == PromptAnswer::Yes;
}

// The steps every return refuses on: closed-period data, return invoices, nothing shown.
static bool refusesReturn(AppSession& session, bool returnShown, const QString& oldDataText,
                          const QString& returnText)
{
    UiPrompt& prompt = session.services.prompt;
    if (session.globals.closingDataOpen) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Sorry! Old Data"), oldDataText);
        return true;
    }
    if (returnShown) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Sorry! Return"), returnText);
        return true;
    }
    return false;
}

void InvoiceViewer::returnItem(int visibleRow)
{
    UiPrompt& prompt = m_session.services.prompt;
    // A return invoice shown in sale mode (typed by its negative number) is refused as well.
    if (refusesReturn(m_session, returnMode() || ViewInvNo < 0,
                      QStringLiteral("You can not return an item of old data closing"),
                      QStringLiteral("Already return. Can not change")))
        return;
    if (ViewRow < 0 || ViewRow >= int(m_lines.size()))
        return;
    const ViewLine line = m_lines[size_t(ViewRow)];
    if (prompt.ask(PromptIcon::Question, kReturnTitle,
                   QStringLiteral("Do you want to return the item ") + line.col[2] +
                       QStringLiteral(" ?"),
                   PromptAnswer::No) != PromptAnswer::Yes)
        return;
    const qint32 shownQty = ValInt32(m_screen.text(cell("Text3", visibleRow)));
    if (shownQty <= 0)
        return;

    const std::optional<qint32> answered = wholeAnswer(
        prompt, QStringLiteral("The quantity returned"),
        prompt.input(kReturnTitle, QStringLiteral("How many items do you want to return"),
                     QString::number(shownQty)));
    if (!answered) {
        setFocus(code(ViewVisRow));
        return;
    }
    const qint32 q = *answered;
    if (q > shownQty || q < 0) {
        prompt.message(PromptIcon::Warning, QStringLiteral("Invalid"), kGreaterThanSale);
        setFocus(code(ViewVisRow));
        return;
    }
    const qint32 shownBonus = ValInt32(line.col[4]);
    qint32 b = 0;
    while (shownBonus > 0) {
        const std::optional<QString> answer = prompt.input(
            kReturnTitle, QStringLiteral("How many items of bonus do you want to return"),
            QString::number(shownBonus));
        if (!answer) {
            b = 0; // Cancel gives nothing back
            break;
        }
        const std::optional<qint32> read =
            wholeAnswer(prompt, QStringLiteral("The bonus returned"), answer);
        if (!read)
            continue; // refused by name: asked again
        b = *read;
        if (b <= shownBonus)
            break;
        prompt.message(PromptIcon::Warning, QStringLiteral("Invalid"), kGreaterThanSale);
    }
    if (q == 0 && b == 0)
        return;

    const double qty = Val(line.col[3]);
    const double bonus = Val(line.col[4]);
    ReturnedLine returned;
    returned.nbr = line.nbr;
    returned.code = line.col[1];
    returned.name = line.col[2];
    returned.batch = line.col[11];
    returned.qty = q;
    returned.bonus = b;
    returned.amount = (q + b) * Val(line.col[6]) / (qty + bonus);
    returned.profitBack = q * Val(line.col[8]) / qty;

    ViewerReturn ret;
    ret.invNo = ViewInvNo;
    ret.day = m_session.services.clock.today();
    ret.accNo = ValInt32(m_screen.text(QStringLiteral("Text8")));
    ret.customerName = m_screen.text(indexed(QStringLiteral("Label4"), 0));
    ret.lines = {returned};
    ret.directReturn = askSettlement(prompt, ret.accNo);
    ret.accountAmount = returned.amount;
    ret.profitBack = returned.profitBack;

    std::vector<double> nets;
    try {
        nets = storeViewerReturn(m_session.db(), ret, beforeReturnCommit);
    } catch (const ReturnExceedsSale&) {
        refreshAfterRefusal();
        return;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, kReturnTitle, QString::fromUtf8(error.what()));
        return;
    }

    ViewLine& shown = m_lines[size_t(ViewRow)];
    shown.col[6] = money(nets.front());
    shown.col[3] = QString::number(qint64(qty) - q);
    shown.col[4] = QString::number(qint64(bonus) - b);
    shown.col[8] = QString::number(Val(shown.col[8]) - returned.profitBack, 'g', 15);
    ViewProfit -= returned.profitBack;
    m_screen.setText(indexed(QStringLiteral("SB1"), 1),
                     QStringLiteral("Inv P : ") + money(ViewProfit));
    showRow(visibleRow, ViewRow);
    ViewNet = 0;
    for (const ViewLine& l : m_lines)
        ViewNet += Val(l.col[6]);
    m_screen.setText(QStringLiteral("Label12"), money(ViewNet));
    setFocus(code(ViewVisRow));
    showItemProfit();
}

void InvoiceViewer::returnWhole()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (refusesReturn(m_session, returnMode() || ViewInvNo < 0,
                      QStringLiteral("You can not return an invoice of old data closing"),
                      QStringLiteral("The Invoice is a return. Can not use the option")))
        return;
    // Nothing shown: nothing to return.
    if (m_lines.empty())
        return;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Return Invoice"),
                   QStringLiteral("Do you want to return the whole invoice?"),
                   PromptAnswer::No) != PromptAnswer::Yes)
        return;

    ViewerReturn ret;
    ret.whole = true;
    ret.invNo = ViewInvNo;
    ret.day = m_session.services.clock.today();
    ret.accNo = ValInt32(m_screen.text(QStringLiteral("Text8")));
    ret.customerName = m_screen.text(indexed(QStringLiteral("Label4"), 0));
    for (const ViewLine& line : m_lines) {
        ReturnedLine returned;
        returned.nbr = line.nbr;
        returned.code = line.col[1];
        returned.name = line.col[2];
        returned.batch = line.col[11];
        returned.qty = ValInt32(line.col[3]);
        returned.bonus = ValInt32(line.col[4]);
        returned.amount = Val(line.col[6]);
        ret.lines.push_back(returned);
    }
    ret.directReturn = askSettlement(prompt, ret.accNo);
    ret.accountAmount = ViewNet;
    ret.profitBack = ViewProfit;

    try {
        storeViewerReturn(m_session.db(), ret, beforeReturnCommit);
    } catch (const ReturnExceedsSale&) {
        refreshAfterRefusal();
        return;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Return Invoice"),
                       QString::fromUtf8(error.what()));
        return;
    }
    prompt.message(PromptIcon::Information, kReturnTitle, QStringLiteral("Invoice Returned"));
    ClearView();
}

} // namespace vz::sales
