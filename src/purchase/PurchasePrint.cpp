// The entry windows' card print: the card handed to the card print as it stands.

#include "purchase/PurchaseEntry.h"

namespace vz::purchase {

namespace {

// A print click copies the window's current state, lines and label texts into one CardPrintSource
// and passes it to the print hook. No check or save question stands in between, so a card still
// being entered prints with what the boxes hold at that moment.
printing::CardWindow printWindowOf(Variant variant)
{
    switch (variant) {
    case Variant::BatchExpiry:
        return printing::CardWindow::StockEx;
    case Variant::Short:
        return printing::CardWindow::ShStock;
    case Variant::Detailed:
        // Leaves the switch for the return below, which also covers a value outside the listed
        // cases.
        break;
    }
    return printing::CardWindow::Stock;
}

} // namespace

void PurchaseEntry::Command2_Click()
{
    if (m_state.LineCount >= 1 && !m_state.CardSaved && !m_state.CardLoaded)
        autosaveTick();
    if (m_hooks.print)
        m_hooks.print(cardPrintSource());
}

printing::CardPrintSource PurchaseEntry::cardPrintSource() const
{
    printing::CardPrintSource source;
    source.window = printWindowOf(m_profile.variant);
    // Provisional until a save, which overwrites CurCardNo with the number the store returns.
    source.number = m_state.CurCardNo;
    source.lineCount = m_state.LineCount;
    for (int r = 0; r < m_state.LineCount && r < kMaxLines; ++r) {
        const CardLine& l = m_lines[r];
        const auto at = [&l](int column) {
            return l[size_t(column)];
        };
        // The cells go by position: the ninth stays empty so that Tax lands tenth.
        source.lines.push_back({at(Col::Code), at(Col::Name), at(Col::TP), at(Col::Qty),
                                at(Col::Disc), at(Col::Total), at(Col::Bonus), at(Col::Retail),
                                QString(), at(Col::Tax)});
    }
    source.isReturn = returnTicked();
    source.savedOrLoaded = m_state.CardSaved || m_state.CardLoaded;
    source.cardNoText = m_screen.text(QStringLiteral("Label10"));
    source.supplierText = m_screen.text(QStringLiteral("Label13"));
    // A new card prints today's date, a loaded one its own.
    if (m_state.CardLoaded)
        source.date = m_state.CardDate;
    source.totalText = m_screen.text(QStringLiteral("Label6"));
    // Passed on as typed, since checkSupplierBox runs only on saving.
    source.supplierCode = m_screen.text(QStringLiteral("Text1"));
    source.supplierName = m_screen.text(QStringLiteral("Label13"));
    return source;
}

} // namespace vz::purchase
