#include "data/ColourSettings.h"

#include "data/DbError.h"
#include "data/InfoStore.h"
#include "data/RunGlobals.h"

namespace vz {

const std::vector<ColourSetting>& colourSettings()
{
    static const std::vector<ColourSetting> settings = {
        {InfoRow::InvoiceBackColor, 32768},
        {InfoRow::InvoiceGridBackColor, 12640511},
        {InfoRow::InvoiceGridTextColor, 0},
        {InfoRow::InvoiceGridLineColor, 16777215},
        {InfoRow::PurchaseBackColor, 8421376},
        {InfoRow::PurchaseGridBackColor, 16744576},
        {InfoRow::PurchaseGridTextColor, 16777215},
        {InfoRow::PurchaseGridLineColor, 12648384},
        {InfoRow::InvoiceViewBackColor, 8421376},
        {InfoRow::InvoiceViewGridBackColor, 16744576},
        {InfoRow::InvoiceViewGridTextColor, 16777215},
        {InfoRow::InvoiceViewGridLineColor, 12648384},
        {InfoRow::PurchaseViewBackColor, 8421376},
        {InfoRow::PurchaseViewGridBackColor, 16744576},
        {InfoRow::PurchaseViewGridTextColor, 16777215},
        {InfoRow::PurchaseViewGridLineColor, 12648384},
    };
    return settings;
}

int colourOr(const Value& value, int fallback)
{
    const std::optional<double> number = parseNumber(value.textOr(QString()));
    return number ? static_cast<int>(*number) : fallback;
}

int defaultColour(int nbr)
{
    for (const ColourSetting& s : colourSettings()) {
        if (s.nbr == nbr)
            return s.defaultColour;
    }
    return -1;
}

int& colourGlobal(RunGlobals& g, int nbr)
{
    switch (nbr) {
    case InfoRow::InvoiceBackColor:
        return g.invoiceBackColor;
    case InfoRow::InvoiceGridBackColor:
        return g.invoiceGridBackColor;
    case InfoRow::InvoiceGridTextColor:
        return g.invoiceGridTextColor;
    case InfoRow::InvoiceGridLineColor:
        return g.invoiceGridLineColor;
    default:
        break;
    }
    const int index = nbr - InfoRow::PurchaseBackColor;
    Q_ASSERT(index >= 0 && index < static_cast<int>(std::size(g.documentColours)));
    return g.documentColours[index];
}

void storeColour(Database& db, RunGlobals& globals, int nbr, int colour)
{
    colourGlobal(globals, nbr) = colour;
    try {
        InfoStore(db).write(nbr, Value(QString::number(colour)));
    } catch (const DbError&) {
        // The colour stays for this run; the row keeps its old value.
    }
}

QColor toQColor(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int fromQColor(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace vz
