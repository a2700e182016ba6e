/*
 * Runs the colour items of the menu from one table, which gives each item its settings row, its
 * windows and the condition for repainting. A run looks the item up, asks for a colour, stores it
 * and recolours the target window. The condition governs the repaint alone: a colour accepted in
 * the dialog is stored even when no window qualifies.
 */
#include "shell/ColourMenu.h"

#include "data/AppSession.h"
#include "data/ColourSettings.h"
#include "data/InfoStore.h"
#include "data/OptionTicks.h"
#include "forms/WindowRegistry.h"

#include <QWidget>

namespace vz {

namespace {

enum class When {
    Always,       // the window is addressed even when closed: it opens first
    Active,       // only when one of the listed windows is the active child window
    DetailedForm, // the purchase grid background: "Stock" under "Detailed Form", else "shStock"
};

// `nbr` is the settings row the colour is stored in. For `Always` the first entry of `windows` is
// the one found or opened, for `Active` any entry will do, and `DetailedForm` picks its window by
// the option tick instead of this list.
struct ColourItem {
    const char* name;
    int nbr;
    When when;
    QStringList windows;
};

// Built on the first call and unchanged afterwards, so the pointers findItem hands out stay valid
// for the whole run.
const std::vector<ColourItem>& colourItems()
{
    const QStringList invoice{"frmInv1"};
    const QStringList view{"frmInvVw1"};
    const QStringList stock{"Stock"};
    const QStringList card{"StCard"};
    static const std::vector<ColourItem> items = {
        {"NewColor", InfoRow::InvoiceBackColor, When::Always, invoice},
        {"InvChartBack", InfoRow::InvoiceGridBackColor, When::Active, invoice},
        {"InvTextClr", InfoRow::InvoiceGridTextColor, When::Active, invoice},
        {"InvLnCol", InfoRow::InvoiceGridLineColor, When::Active, invoice},
        {"InvShowBack", InfoRow::InvoiceViewBackColor, When::Always, view},
        {"MainBack", InfoRow::InvoiceViewGridBackColor, When::Always, view},
        {"ShTxtColr", InfoRow::InvoiceViewGridTextColor, When::Active, view},
        {"ShLnColr", InfoRow::InvoiceViewGridLineColor, When::Active, view},
        {"Stkbackclr", InfoRow::PurchaseBackColor, When::Active, stock},
        {"EntryForm", InfoRow::PurchaseGridBackColor, When::DetailedForm, {"Stock", "shStock"}},
        {"TxtColr", InfoRow::PurchaseGridTextColor, When::Active, {"Stock", "shStock"}},
        {"Lilncol", InfoRow::PurchaseGridLineColor, When::Active, stock},
        {"STCardBack", InfoRow::PurchaseViewBackColor, When::Active, card},
        {"StcardListBack", InfoRow::PurchaseViewGridBackColor, When::Active, card},
        {"StcardTextCol", InfoRow::PurchaseViewGridTextColor, When::Active, card},
        {"StcardLn", InfoRow::PurchaseViewGridLineColor, When::Active, card},
    };
    return items;
}

// The match is exact, including case; null means no such item.
const ColourItem* findItem(const QString& name)
{
    for (const ColourItem& item : colourItems()) {
        if (name == QLatin1String(item.name))
            return &item;
    }
    return nullptr;
}

} // namespace

ColourMenu::ColourMenu(AppSession& session, WindowRegistry& windows, OptionTicks& ticks)
    : m_session(session), m_windows(windows), m_ticks(ticks)
{
}

const QStringList& ColourMenu::itemNames()
{
    // Taken from the table itself, so a new table row appears here too, in the same order.
    static const QStringList names = [] {
        QStringList list;
        for (const ColourItem& item : colourItems())
            list << QString::fromLatin1(item.name);
        return list;
    }();
    return names;
}

void ColourMenu::run(const QString& itemName)
{
    const ColourItem* item = findItem(itemName);
    if (!item)
        return;
    // Only the dialog's OK changes a colour: Cancel (or Escape) leaves every setting as it was.
    const std::optional<QColor> chosen =
        m_session.services.prompt.chooseColour(toQColor(m_dialogColour));
    if (!chosen)
        return;
    // Remembered before the test for black, so choosing black stores nothing but still makes the
    // next dialog open on black.
    m_dialogColour = fromQColor(*chosen);
    // Black cannot be chosen here.
    const int colour = m_dialogColour;
    if (colour == 0)
        return;

    // Worked out only when the repaint runs, because for `Always` items the search itself may open
    // the window.
    const auto target = [&]() -> QWidget* {
        switch (item->when) {
        case When::Always:
            if (QWidget* open = m_windows.find(item->windows.first()))
                return open;
            return m_windows.show(item->windows.first(), ShowMode::Plain);
        case When::Active:
            // `TxtColr`, for example, recolours whichever of "Stock" and "shStock" is active, and
            // no window when another one is.
            return item->windows.contains(m_windows.activeClass()) ? m_windows.activeWindow()
                                                                     : nullptr;
        case When::DetailedForm: {
            // Both the tick and the active window must agree: with `DetForm` ticked and "shStock"
            // active, nothing is repainted.
            const QString form = m_ticks.isTicked(QStringLiteral("DetForm"))
                                     ? QStringLiteral("Stock")
                                     : QStringLiteral("shStock");
            return m_windows.activeClass() == form ? m_windows.activeWindow() : nullptr;
        }
        }
        return nullptr;
    };
    // The cast gives null both for no target and for a window that is no ColourTarget, and the
    // repaint is then skipped.
    const auto repaint = [&] {
        // Windows of parts not built yet take their colours from the setting when they open.
        if (auto* window = dynamic_cast<ColourTarget*>(target()))
            window->recolour(item->nbr, colour);
    };

    // The sales invoice items repaint first and store afterwards; the others store first.
    const bool invoiceItem = item->windows.first() == QLatin1String("frmInv1");
    // `NewColor` may therefore open its window while the old colour is still stored; recolour then
    // gives it the new one. The view items, stored first, open with the new setting in place.
    if (invoiceItem)
        repaint();
    storeColour(m_session.db(), m_session.colours, item->nbr, colour);
    if (!invoiceItem)
        repaint();
}

} // namespace vz
