#pragma once

#include "forms/ScreenState.h"

#include <QString>

#include <vector>

namespace vz::stock {

// One item the picker offers: code, name, trade price and stock as the search found them.
struct PickerEntry {
    QString code;
    QString name;
    double tradePrice = 0;
    QString stock;
};

// The item picker of the item form: a panel of eight rows over the items a search found, each
// row a code box `T1(i)` and three labels `L1(i)` (name), `L2(i)` (trade price) and `L3(i)`
// (stock). The highlighted row has the focus and is drawn blue on white; Down and Up move the
// highlight and scroll the rows by one item at the panel's ends.
class ItemPicker {
public:
    static constexpr int kRows = 8;
    static const QString kPanel;
    static const QString kHeader;

    explicit ItemPicker(forms::ScreenState& screen) : m_screen(screen) {}

    // Shows the items from the first one, which gets the focus.
    void open(std::vector<PickerEntry> entries);
    // Empties and hides the panel.
    void close();
    bool isOpen() const { return m_open; }

    // Moves the highlight: true when it moved.
    bool down();
    bool up();

    // The highlighted item (index into the list) and its row.
    int highlighted() const { return m_index; }
    int row() const { return m_row; }
    // The code shown in the highlighted row.
    QString highlightedCode() const;
    int count() const { return int(m_entries.size()); }
    // The panel's height in twips for the number of items.
    static int panelHeight(int items);

    static QString codeBox(int row);
    static bool isCodeBox(const QString& control);

private:
    void show();

    forms::ScreenState& m_screen;
    std::vector<PickerEntry> m_entries;
    int m_index = 0; // the highlighted item
    int m_row = 0;   // the row that shows it
    bool m_open = false;
};

} // namespace vz::stock
