/*
 * Words the message boxes for a line that asks for more than the stock holds. The goOn functions
 * ask and return the answer for the caller to act on; the refuse functions only inform and return
 * nothing, so stopping the line or the save is left to the caller.
 */
#include "forms/StockShortage.h"

#include "data/BatchRegisters.h"
#include "data/Value.h"
#include "platform/UiPrompt.h"

namespace vz::forms {

namespace {

const QString kInsufficient = QStringLiteral("Insufficient Stock");

} // namespace

bool goOnBeyondStock(UiPrompt& prompt, double stock, double bonus)
{
    // No is handed over as the default, and only Yes compares equal here, so any other answer
    // counts as a refusal.
    return prompt.ask(PromptIcon::Warning, kInsufficient,
                      QStringLiteral("The existing stock has only ") + plainNumberText(stock) +
                          QStringLiteral(" items + ") + plainNumberText(bonus) +
                          QStringLiteral(" Bonus. Do yuou want to continue?"),
                      PromptAnswer::No) == PromptAnswer::Yes;
}

bool goOnBeyondStockQuantity(UiPrompt& prompt, qint64 stock)
{
    return prompt.ask(PromptIcon::Warning, kInsufficient,
                      QStringLiteral("The existing stock has only ") + QString::number(stock) +
                          QStringLiteral(" Quantity. Do yuou want to continue?"),
                      PromptAnswer::No) == PromptAnswer::Yes;
}

void refuseBeyondBatch(UiPrompt& prompt, qint64 left)
{
    prompt.message(PromptIcon::Warning, kInsufficient,
                   QStringLiteral("The existing stock has only ") + QString::number(left) +
                       QStringLiteral(" Items in this Batch. Do you Can not continue?"));
}

void refuseBatchBelowZero(UiPrompt& prompt, const BatchBelowZero& refused)
{
    prompt.message(PromptIcon::Warning, kInsufficient, QString::fromUtf8(refused.what()));
}

} // namespace vz::forms
