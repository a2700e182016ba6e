#include "distribution/CompanyFileLines.h"

#include "report/Formatter.h"

namespace vz::distribution {

LineField literal(const QString& text, int width)
{
    LineField field;
    field.name = text;
    field.text = FieldText::Literal;
    field.fixed = text;
    field.width = width;
    return field;
}

LineField blanks(int width)
{
    return literal(QString(), width);
}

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

LineField rowCountField()
{
    LineField field;
    field.name = QStringLiteral("line number");
    field.text = FieldText::RowCount;
    return field;
}

namespace {

QString companyDateText(const Value& value, const QString& format)
{
    const QDate day = value.toDate();
    return day.isValid() ? day.toString(format) : QString();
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
        return value.isNumber() || value.readsAsNumber() ? Value(value.toDouble()).textOr({})
                                                         : value.textOr({}).trimmed();
    case FieldText::Amount: {
        const double amount = missing ? 0.0 : value.numberOr(0.0);
        // A product of zero keeps its sign in floating point: no "-0.00" in a file.
        return Formatter::formatNumber(amount == 0.0 ? 0.0 : amount, QStringLiteral("0.00"));
    }
    case FieldText::DateDmy:
        return companyDateText(value, QStringLiteral("dd/MM/yyyy"));
    case FieldText::DateIso:
        return companyDateText(value, QStringLiteral("yyyy-MM-dd"));
    case FieldText::DateDash:
        return companyDateText(value, QStringLiteral("dd-MM-yyyy"));
    case FieldText::Batch: {
        const QString batch = missing ? QString() : value.textOr({});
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
        if (layout.join == LineJoin::Between && !first)
            out += layout.separator;
        out += text;
        if (layout.join == LineJoin::Separated)
            out += layout.separator;
        first = false;
    }
    if (layout.join == LineJoin::Separated)
        out += plainAscii(code, dollar);
    return out;
}

QByteArray fileLine(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    bytes += "\r\n";
    return bytes;
}

} // namespace vz::distribution
