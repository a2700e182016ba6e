/*
 * Builds the text lines of the export files from result rows. The field helpers fill the LineField
 * records of a layout; writeLine walks that layout, takes each value from the row, the distributor
 * code or the line number, has fieldText turn it into text, then cuts, refuses or pads that text
 * and joins it to the line. fileLine turns the finished line into bytes. No state is kept between
 * lines, so the caller must count them.
 */
#include "distribution/CompanyFileLines.h"

#include "report/Formatter.h"

namespace vz::distribution {

// The text doubles as the field's name, so a refusal of a literal wider than its slot shows the
// literal itself.
LineField literal(const QString& text, int width)
{
    LineField field;
    field.name = text;
    field.text = FieldText::Literal;
    field.fixed = text;
    field.width = width;
    return field;
}

// Relies on writeLine padding the empty text to the width; with a width of 0 it adds no text.
LineField blanks(int width)
{
    return literal(QString(), width);
}

// The column helpers below start from this one. tooLong keeps its default, Refuse, so a value
// wider than its slot stops the export unless cutTo has shortened it first.
LineField textField(const QString& name, int column, int width, int cutTo)
{
    LineField field;
    field.name = name;
    field.column = column;
    field.width = width;
    field.cutTo = cutTo;
    return field;
}

LineField cutField(const QString& name, int column, int width, int cutTo)
{
    LineField field = textField(name, column, width, cutTo);
    field.tooLong = TooLong::Cut;
    return field;
}

LineField numberField(const QString& name, int column, int width)
{
    LineField field = textField(name, column, width);
    field.text = FieldText::Number;
    return field;
}

LineField amountField(const QString& name, int column, int width)
{
    LineField field = textField(name, column, width);
    field.text = FieldText::Amount;
    return field;
}

LineField dateField(const QString& name, FieldText format, int column, int width)
{
    LineField field = textField(name, column, width);
    field.text = format;
    return field;
}

LineField batchField(const QString& name, int column, const QString& blank, int width)
{
    LineField field = textField(name, column, width);
    field.text = FieldText::Batch;
    field.fixed = blank;
    return field;
}

LineField codeField(int width)
{
    LineField field;
    field.name = QStringLiteral("distributor code");
    field.text = FieldText::Code;
    field.width = width;
    return field;
}

// No width is set, so the number takes the places it needs and is never refused.
LineField rowCountField()
{
    LineField field;
    field.name = QStringLiteral("line number");
    field.text = FieldText::RowCount;
    return field;
}

namespace {

// The day in the file's fixed pattern, its digits put in place rather than a pattern read for
// every value of every line.
QString companyDateText(const Value& value, FieldText format)
{
    // A value that is no valid date becomes empty text, which a fixed slot then shows as blanks.
    const QDate day = value.toDate();
    if (!day.isValid())
        return {};
    const int year = day.year();
    // The digit writer below has four places for the year: 12026 would come out as 2026, and a
    // negative year would give characters that are not digits.
    if (year < 1 || year > 9999) {
        switch (format) {
        case FieldText::DateIso:
            return day.toString(QStringLiteral("yyyy-MM-dd"));
        case FieldText::DateDash:
            return day.toString(QStringLiteral("dd-MM-yyyy"));
        default:
            return day.toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    // Fills the places from the right, so 7 in two places gives "07"; digits beyond the count are
    // dropped.
    const auto digits = [](QChar* at, int number, int count) {
        for (int i = count - 1; i >= 0; --i, number /= 10)
            at[i] = QLatin1Char(char('0' + number % 10));
    };
    // The string starts without defined content, so each branch must set all ten places.
    QString text(10, Qt::Uninitialized);
    QChar* at = text.data();
    if (format == FieldText::DateIso) {
        digits(at, year, 4);
        at[4] = at[7] = QLatin1Char('-');
        digits(at + 5, day.month(), 2);
        digits(at + 8, day.day(), 2);
    } else {
        digits(at, day.day(), 2);
        at[2] = at[5] = QLatin1Char(format == FieldText::DateDash ? '-' : '/');
        digits(at + 3, day.month(), 2);
        digits(at + 6, year, 4);
    }
    return text;
}

} // namespace

QString fieldText(const LineField& field, const Value& value)
{
    const bool missing = value.isNull() || value.isEmpty();
    switch (field.text) {
    case FieldText::Literal:
        return field.fixed;
    case FieldText::Text:
        return missing ? QString() : value.textOr({});
    case FieldText::Number:
        if (missing)
            return QStringLiteral("0");
        // Text that reads as a number is rewritten in plain number form; other text is kept,
        // trimmed, instead of becoming 0.
        return value.isNumber() || value.readsAsNumber() ? Value(value.toDouble()).textOr({})
                                                         : value.textOr({}).trimmed();
    case FieldText::Amount: {
        const double amount = missing ? 0.0 : value.numberOr(0.0);
        // A product of zero keeps its sign in floating point: no "-0.00" in a file.
        return Formatter::formatNumber(amount == 0.0 ? 0.0 : amount, QStringLiteral("0.00"));
    }
    case FieldText::DateDmy:
    case FieldText::DateIso:
    case FieldText::DateDash:
        return companyDateText(value, field.text);
    case FieldText::Batch: {
        const QString batch = missing ? QString() : value.textOr({});
        // The trim serves the test only: a batch that holds text keeps its outer blanks.
        return batch.trimmed().isEmpty() ? field.fixed : batch;
    }
    case FieldText::RowCount:
    case FieldText::Code:
        return value.textOr({});
    }
    return {};
}

namespace {

// Printable ASCII stays; anything else, and the separator's "$", becomes "?".
QString plainAscii(const QString& text, bool dollarIsSeparator)
{
    QString out = text;
    // A line break inside a value is replaced too, so it cannot split the line in two.
    for (QChar& c : out) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7e || (dollarIsSeparator && u == '$'))
            c = QLatin1Char('?');
    }
    return out;
}

} // namespace

QString writeLine(const LineLayout& layout, const QList<Value>& row, const QString& code,
                  qsizetype line, const QString& file)
{
    const bool dollar = layout.separator.contains(QLatin1Char('$'));
    QString out;
    bool first = true;
    for (const LineField& field : layout.fields) {
        Value value;
        if (field.text == FieldText::Code)
            value = Value(code);
        else if (field.text == FieldText::RowCount)
            value = Value(qint64(line));
        else if (field.column >= 0)
            value = row.value(field.column);
        QString text = plainAscii(fieldText(field, value), dollar);
        // The order matters: cutTo first, then the slot, then the padding. With cutTo 3 and width
        // 5, "ABCDEFG" becomes "ABC" and two blanks; with width 5 alone it is cut to "ABCDE" or
        // refused, as tooLong says.
        if (field.cutTo > 0)
            text = text.left(field.cutTo);
        if (field.width > 0 && text.size() > field.width) {
            if (field.tooLong == TooLong::Cut)
                text = text.left(field.width);
            else
                throw FieldRefused(QStringLiteral("%1, line %2: the %3 \"%4\" does not fit its %5 "
                                                  "places. Nothing was written.")
                                       .arg(file)
                                       .arg(line)
                                       .arg(field.name, text)
                                       .arg(field.width));
        }
        if (field.width > 0)
            text = text.leftJustified(field.width, QLatin1Char(' '));
        // For the fields a and b and the separator "$", Between gives "a$b" and Separated gives
        // "a$b$" followed by the code.
        if (layout.join == LineJoin::Between && !first)
            out += layout.separator;
        out += text;
        if (layout.join == LineJoin::Separated)
            out += layout.separator;
        first = false;
    }
    // The closing code has no field of its own, so no width or cut applies to it.
    if (layout.join == LineJoin::Separated)
        out += plainAscii(code, dollar);
    return out;
}

QByteArray fileLine(const QString& text)
{
    // Latin-1 gives one byte per character, so a slot of 10 places is 10 bytes in the file.
    QByteArray bytes = text.toLatin1();
    bytes += "\r\n";
    return bytes;
}

} // namespace vz::distribution
