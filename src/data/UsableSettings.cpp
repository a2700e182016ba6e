/*
 * Judges whether a stored setting fits the form its row is read in, and falls back to the row's
 * default where it does not. A table gives the form of the rows taken as numbers; isUsableSetting
 * looks the row up there and tests the value, and usableSetting chooses between that value and
 * settingDefault by the answer. The other functions decide on the login question and word the rows
 * for messages.
 */
#include "data/UsableSettings.h"

#include "data/InfoStore.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace vz {

namespace {

enum class SettingForm {
    Number, // compared with a number: any number, Null or Empty
    Whole,  // a size or a count: a whole number of 16 bits
    Byte,   // a style: a whole number from 0 to 255
};

struct SettingRule {
    int nbr;
    SettingForm form;
};

// A row that is not in this table passes isUsableSetting with any value, so a setting read as a
// number needs its entry here.
constexpr SettingRule kNumberSettings[] = {
    {InfoRow::LoginPasswordOn, SettingForm::Number},
    {InfoRow::PrintHeadings, SettingForm::Number},
    {InfoRow::NegativeStockDirect, SettingForm::Number},
    {InfoRow::TextFontSize, SettingForm::Whole},
    {InfoRow::TextLineHeight, SettingForm::Whole},
    {InfoRow::FeedLinesAfterBill, SettingForm::Whole},
    {InfoRow::RunningCopies, SettingForm::Whole},
    {InfoRow::InvoicePrintStyle, SettingForm::Byte},
    {InfoRow::StockFormStyle, SettingForm::Number},
    {InfoRow::ReverseFeedLines, SettingForm::Whole},
    {InfoRow::AccountInvoiceSale, SettingForm::Number},
    {InfoRow::InvoiceReportView, SettingForm::Number},
};

std::optional<SettingForm> formOf(int nbr)
{
    for (const SettingRule& rule : kNumberSettings) {
        if (rule.nbr == nbr)
            return rule.form;
    }
    return std::nullopt;
}

// Whole numbers are taken as the reader rounds them: to the nearest, halves to even.
bool wholeWithin(const Value& value, double least, double most)
{
    if (value.isNull() || !value.readsAsNumber())
        return false;
    // For a Byte, 255.4 rounds to 255 and fits, while 255.5 rounds to 256 and does not.
    const double rounded = std::nearbyint(value.toDouble());
    return rounded >= least && rounded <= most;
}

} // namespace

Value settingDefault(int nbr)
{
    for (const InfoDefault& row : infoDefaults()) {
        if (row.nbr == nbr)
            return row.vallu0 ? Value(QString::fromUtf8(row.vallu0)) : Value::null();
    }
    // Empty tells a number without a default row from a default row that holds Null.
    return Value();
}

bool isUsableSetting(int nbr, const Value& value)
{
    const std::optional<SettingForm> form = formOf(nbr);
    if (!form)
        return true;
    switch (*form) {
    case SettingForm::Number:
        return value.isNull() || value.readsAsNumber();
    case SettingForm::Whole:
        return wholeWithin(value, -32768, 32767);
    case SettingForm::Byte:
        return wholeWithin(value, 0, 255);
    }
    return true;
}

Value usableSetting(int nbr, const Value& value)
{
    // The value is passed on as stored, not rounded: "12.4" in a Whole row stays "12.4".
    return isUsableSetting(nbr, value) ? value : settingDefault(nbr);
}

bool loginPasswordAsked(const Value& row4)
{
    // Only a text switches the question off: "", blanks, "0" and "0.0" do, "abc" does not.
    const bool none = row4.isText() && (row4.toText().trimmed().isEmpty() ||
                                        (row4.readsAsNumber() && row4.toDouble() == 0.0));
    return !none;
}

QString settingsNamed(const QList<StoredSetting>& rows)
{
    QStringList named;
    for (const auto& [nbr, value] : rows) {
        // Null is tested first because toText throws on it.
        const QString what = value.isNull() || value.isEmpty()
                                 ? QStringLiteral("no value")
                                 : QLatin1Char('"') + value.toText() + QLatin1Char('"');
        const QString name = QStringLiteral("row %1 (%2)").arg(nbr).arg(what);
        if (!named.contains(name))
            named << name;
    }
    return named.join(QStringLiteral(", "));
}

QString repeatsNamed(const QMap<int, int>& repeated)
{
    QStringList named;
    for (auto it = repeated.cbegin(); it != repeated.cend(); ++it)
        named << QStringLiteral("row %1 (stored %2 times)").arg(it.key()).arg(it.value());
    return named.join(QStringLiteral(", "));
}

} // namespace vz
