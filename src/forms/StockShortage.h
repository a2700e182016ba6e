#pragma once

#include <QtGlobal>

namespace vz {
class BatchBelowZero;
class UiPrompt;
} // namespace vz

namespace vz::forms {

// The boxes of a line that takes more than the stock holds, for every window that takes units out
// of stock (a sale, a purchase return), under the one title "Insufficient Stock".

// Asks whether the line may take more than the item's `stock` units and `bonus` bonus units; No is
// the default. True on Yes (the line goes on); on No the caller keeps the line for correction.
bool goOnBeyondStock(UiPrompt& prompt, double stock, double bonus);

// The same question for a line whose quantity is changed afterwards, on the item's `stock` alone.
bool goOnBeyondStockQuantity(UiPrompt& prompt, qint64 stock);

// Refuses a line that takes more than the `left` units its batch holds.
void refuseBeyondBatch(UiPrompt& prompt, qint64 left);

// Refuses a save that its store found would take a batch below zero, in the store's words.
void refuseBatchBelowZero(UiPrompt& prompt, const BatchBelowZero& refused);

} // namespace vz::forms
