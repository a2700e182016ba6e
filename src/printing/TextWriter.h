#pragma once

#include <QByteArray>
#include <QString>

namespace vz {

class RawPort;

// Where text printing goes: a raw port, a page drawn through the system printer, or a test.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(const QByteArray& bytes) = 0;
};

// A text sink writing to an open raw port. Once the port refuses bytes, nothing more is sent:
// the printout is failed, and what follows would print without what went before.
class PortTextSink final : public TextSink {
public:
    explicit PortTextSink(RawPort& port) : m_port(port) {}
    void write(const QByteArray& bytes) override;
    bool failed() const { return m_failed; }

private:
    RawPort& m_port;
    bool m_failed = false;
};

// ESC/P control bytes of the dot-matrix printers.
namespace EscP {
constexpr char Condensed = 15;    // SI: condensed print
constexpr char CondensedOff = 18; // DC2
constexpr char DoubleWidth = 14;  // SO: double width for the rest of the line
constexpr char LineFeed = 10;
constexpr char FormFeed = 12;
inline QByteArray bold(bool on)
{
    return on ? QByteArray("\x1b"
                           "E")
              : QByteArray("\x1b"
                           "F");
}
// Line spacing of n/72 inch.
inline QByteArray lineSpacing(int n)
{
    return QByteArray("\x1b"
                      "A") +
           char(qBound(0, n, 255));
}
inline QByteArray reverseFeed(int n)
{
    return QByteArray("\x1bj") + char(qBound(0, n, 255));
}
} // namespace EscP

// Writes lines of text by columns, as text printouts are laid out: columns count from 1, text
// is written as Latin-1, and every line ends with CR LF. Control bytes count one column each, as
// the printouts' column counts were made with them in the line.
class TextWriter {
public:
    explicit TextWriter(TextSink& sink) : m_sink(sink) {}

    // Text at the current column.
    TextWriter& text(const QString& text);
    // Moves to `column` and writes the text; past that column already, on a new line first.
    TextWriter& at(int column, const QString& text);
    // Writes the text so that it ends at `lastColumn`.
    TextWriter& rightAt(int lastColumn, const QString& text);
    // "Right to n" of the invoice printouts: the text at n minus its length, so that it ends
    // one column left of n.
    TextWriter& rightTo(int column, const QString& text);
    // A number as printed numbers read: a blank (a minus sign when negative), its digits in the
    // shortest form up to 15 significant digits, and one blank.
    TextWriter& number(double value);
    // Moves to the start of the next 14-column print zone.
    TextWriter& zone();
    // `count` copies of a character.
    TextWriter& fill(int count, char c = '-');
    // Bytes sent as they are (printer controls, font changes).
    TextWriter& control(const QByteArray& bytes);
    TextWriter& control(char byte) { return control(QByteArray(1, byte)); }
    // Ends the line (CR LF).
    TextWriter& endLine();
    // A whole line of text.
    TextWriter& line(const QString& text = QString()) { return this->text(text).endLine(); }

    int column() const { return m_column; }

    // The number form `number` writes, without the blanks around it.
    static QString numberText(double value);

private:
    void raw(const QByteArray& bytes);

    TextSink& m_sink;
    int m_column = 1;
};

} // namespace vz
