/*
 * Keeps the window colours as plain integers, held in a WindowColours copy and stored as text in
 * the info table. Loading parses each row's text, falling back on the default table, and storing
 * goes the other way. The last two functions convert between these integers and QColor.
 */
#include "data/ColourSettings.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/InfoStore.h"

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
    // A null value becomes empty text before parsing; a fraction is cut off, so 255.9 gives 255.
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

void WindowColours::load(Database& db, std::initializer_list<int> rows)
{
    // One placeholder per row: three rows give "?, ?, ?".
    QString marks;
    QList<Value> params;
    for (const int nbr : rows) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        params << Value(nbr);
    }
    try {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT nbr, Vallu0 FROM info WHERE nbr IN (%1) ORDER BY nbr")
                        .arg(marks),
                    params);
        while (q.next()) {
            // A row that is present but holds no number resets the colour to its default; only an
            // absent row leaves it alone.
            const int nbr = int(db.read(q, 0).toLong());
            set(nbr, colourOr(db.read(q, 1), defaultColour(nbr)));
        }
    } catch (const DbError&) {
        // The colours stay as the run has them.
    }
}

void storeColour(Database& db, WindowColours& colours, int nbr, int colour)
{
    // Set before the write, so that a DbError cannot lose the choice.
    colours.set(nbr, colour);
    try {
        InfoStore(db).write(nbr, Value(QString::number(colour)));
    } catch (const DbError&) {
        // The colour stays for this run; the row keeps its old value.
    }
}

QColor toQColor(int colour)
{
    // 12640511 is 0xC0E0FF: red 255, green 224, blue 192.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int fromQColor(const QColor& colour)
{
    // Alpha is dropped, so a translucent colour comes back opaque.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace vz
