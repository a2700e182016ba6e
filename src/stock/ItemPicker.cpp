/*
 * Keeps a window of eight rows over the items found and paints it into the screen state. `m_index`
 * is the highlighted item and `m_row` the row that shows it; their difference is the item in the
 * top row. Opening, closing and each move change these two first and then call show(), which
 * redraws all rows from them.
 */
#include "stock/ItemPicker.h"

#include "forms/ControlNames.h"
#include "report/Formatter.h"

namespace vz::stock {

namespace {

constexpr int kPickerLightBlue = 16761024; // &HFFC0C0
constexpr int kPickerRowStep = 350;
constexpr int kPickerFullHeight = 2815;

QStringList pickerRowControls(int row)
{
    return {ItemPicker::codeBox(row), forms::indexed(QStringLiteral("L1"), row),
            forms::indexed(QStringLiteral("L2"), row), forms::indexed(QStringLiteral("L3"), row)};
}

} // namespace

const QString ItemPicker::kPanel = QStringLiteral("ItemPicker");
const QString ItemPicker::kHeader = QStringLiteral("ItemPickerHeader");

QString ItemPicker::codeBox(int row)
{
    return forms::indexed(QStringLiteral("T1"), row);
}

bool ItemPicker::isCodeBox(const QString& control)
{
    const forms::ControlName name = forms::ControlName::parse(control);
    return name.array == QLatin1String("T1") && name.index >= 0 && name.index < kRows;
}

// Up to eight items the height follows the rows: three items give 350 * 3 + 150 = 1200. Longer
// lists take the fixed height, since the rest is scrolled to.
int ItemPicker::panelHeight(int items)
{
    return items > kRows ? kPickerFullHeight : kPickerRowStep * items + 150;
}

void ItemPicker::open(std::vector<PickerEntry> entries)
{
    m_entries = std::move(entries);
    m_index = 0;
    m_row = 0;
    m_open = true;
    show();
    m_screen.setVisible(kHeader, true);
    m_screen.setVisible(kPanel, true);
    m_screen.placeFocus(codeBox(0));
}

void ItemPicker::close()
{
    m_entries.clear();
    m_index = 0;
    m_row = 0;
    m_open = false;
    show();
    m_screen.setVisible(kPanel, false);
    m_screen.setVisible(kHeader, false);
}

bool ItemPicker::down()
{
    if (m_index + 1 >= count())
        return false;
    // The row moves along only until the last one; after that the index alone grows, which scrolls
    // the list. From item 7 in row 7, Down gives item 8 in row 7, and the top row then shows item
    // 1.
    ++m_index;
    if (m_row < kRows - 1)
        ++m_row;
    show();
    m_screen.placeFocus(codeBox(m_row));
    return true;
}

bool ItemPicker::up()
{
    if (m_index <= 0)
        return false;
    --m_index;
    if (m_row > 0)
        --m_row;
    show();
    m_screen.placeFocus(codeBox(m_row));
    return true;
}

QString ItemPicker::highlightedCode() const
{
    // Read from the screen, not from `m_entries`, so it is whatever show() last wrote there: an
    // empty text once the picker is closed.
    return m_screen.text(codeBox(m_row));
}

void ItemPicker::show()
{
    // `m_row` never exceeds `m_index`, so this is never negative.
    const int first = m_index - m_row;
    for (int row = 0; row < kRows; ++row) {
        const QStringList controls = pickerRowControls(row);
        const int item = first + row;
        // Rows past the end of the list are blanked and hidden; after close() that is all eight.
        const bool used = item >= 0 && item < count();
        const PickerEntry entry = used ? m_entries[size_t(item)] : PickerEntry();
        m_screen.setText(controls[0], entry.code);
        m_screen.setText(controls[1], used ? entry.name.toUpper().left(43) : QString());
        m_screen.setText(controls[2],
                         used ? QLatin1Char(' ') + Formatter::money(entry.tradePrice) : QString());
        m_screen.setText(controls[3], used ? QLatin1Char(' ') + entry.stock : QString());
        const bool lit = used && row == m_row;
        for (const QString& control : controls) {
            m_screen.setVisible(control, used);
            if (lit)
                m_screen.setColours(control, forms::VbColour::White, forms::VbColour::Blue);
            else
                m_screen.setColours(control, kPickerLightBlue, forms::VbColour::Black);
        }
    }
}

} // namespace vz::stock
