#pragma once

#include "data/Value.h"

#include <QList>
#include <QString>

#include <stdexcept>
#include <vector>

namespace vz::distribution {

// How a value of a result row becomes the text of a field.
enum class FieldText {
    Literal,  // the field's fixed text, no value read
    Text,     // the value as text
    Number,   // plain number: no separators, decimals only where the value has them
    Amount,   // two decimals
    DateDmy,  // "DD/MM/YYYY"
    DateIso,  // "YYYY-MM-DD"
    DateDash, // "DD-MM-YYYY"
    Batch,    // text, the field's fixed text when empty or blanks
    RowCount, // the number of the line among the file's data lines, from 1
    Code,     // the distributor code as the line asks for it
};

// What happens to a value longer than its field.
enum class TooLong {
    Refuse, // a code or number: the export stops and names the file, the line and the field
    Cut,    // a name, address or phone number: cut to the field
};

// One field of a line: where its value comes from, how it is written and how much room it has.
struct LineField {
    QString name; // for the refusal message ("item code")
    FieldText text = FieldText::Text;
    int column = -1; // the result column read (none for Literal, RowCount and Code)
    int width = 0;   // fixed-width slot; 0: the value as it is (joined files, line end)
    QString fixed;   // Literal's text, Batch's text for an empty batch
    int cutTo = 0;   // names kept to their first characters before the slot is filled
    TooLong tooLong = TooLong::Refuse;
};

// The shape of a file's data lines.
enum class LineJoin {
    Fixed,     // fields one after the other, each filled to its width
    Separated, // fields followed each by the separator, then the code
    Between,   // fields with the separator between them
};

struct LineLayout {
    LineJoin join = LineJoin::Fixed;
    QString separator; // "#$#" or "$"
    std::vector<LineField> fields;
};

// A value that does not fit its field, or a line the file cannot hold.
class FieldRefused : public std::runtime_error {
public:
    explicit FieldRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Field helpers for the layout tables.
LineField literal(const QString& text, int width = 0);
LineField blanks(int width);
LineField textField(const QString& name, int column, int width = 0, int cutTo = 0);
// A text kept to its slot (names, addresses, phone numbers): cut, never refused.
LineField cutField(const QString& name, int column, int width, int cutTo = 0);
LineField numberField(const QString& name, int column, int width = 0);
LineField amountField(const QString& name, int column, int width = 0);
LineField dateField(const QString& name, FieldText format, int column, int width = 0);
LineField batchField(const QString& name, int column, const QString& blank, int width = 0);
LineField codeField(int width = 0);
LineField rowCountField();

// The text of one value as a field writes it, Null as the field's empty value.
QString fieldText(const LineField& field, const Value& value);

// Writes one line of a layout; `file` and `line` name the place in a refusal. Characters outside
// printable ASCII, and the separator's own "$" inside a value of a "$" file, become "?" so that
// neither widths nor fields move.
QString writeLine(const LineLayout& layout, const QList<Value>& row, const QString& code,
                  qsizetype line, const QString& file);

// The text of a line as the file holds it: ASCII, ended by CR LF.
QByteArray fileLine(const QString& text);

} // namespace vz::distribution
