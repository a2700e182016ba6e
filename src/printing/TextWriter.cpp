/*
 * Lays text out by column and passes it to a sink as bytes, keeping a running column so that later
 * calls can place text relative to what the line already holds. Text, padding and numbers go out
 * through text(), which counts characters; control() counts bytes, and endLine() returns to column
 * 1.
 */
#include "printing/TextWriter.h"

#include "platform/RawPort.h"

#include <cmath>

namespace vz {

void PortTextSink::write(const QByteArray& bytes)
{
    if (!m_failed && !m_port.write(bytes))
        m_failed = true;
}

void TextWriter::raw(const QByteArray& bytes)
{
    m_sink.write(bytes);
}

TextWriter& TextWriter::text(const QString& text)
{
    raw(text.toLatin1());
    m_column += int(text.size());
    return *this;
}

TextWriter& TextWriter::at(int column, const QString& text)
{
    column = qMax(1, column);
    // Only a column already passed needs a new line: after "ABC" the column is 4, and at(4) goes
    // on directly.
    if (m_column > column)
        endLine();
    if (column > m_column)
        this->text(QString(column - m_column, QLatin1Char(' ')));
    return this->text(text);
}

TextWriter& TextWriter::rightAt(int lastColumn, const QString& text)
{
    // Three characters at lastColumn 10 start at 8 and fill 8 to 10.
    return at(lastColumn + 1 - int(text.size()), text);
}

TextWriter& TextWriter::rightTo(int column, const QString& text)
{
    return at(column - int(text.size()), text);
}

QString TextWriter::numberText(double value)
{
    // The sign is left off until the leading zero is gone: -0.5 becomes 0.5, then .5, then -.5.
    QString text = QString::number(std::fabs(value), 'g', 15);
    const int e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1.5e+07 reads as 1.5E+07.
        const QString mantissa = text.left(e);
        const int exponent = text.mid(e + 1).toInt();
        text = mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1); // .5 as printed numbers show it
    return (value < 0 ? QStringLiteral("-") : QString()) + text;
}

TextWriter& TextWriter::number(double value)
{
    const QString digits = numberText(value);
    return text((value < 0 ? QString() : QStringLiteral(" ")) + digits + QLatin1Char(' '));
}

TextWriter& TextWriter::zone()
{
    // Columns 1 to 14 lead to 15, and column 15 leads to 29.
    const int next = ((m_column - 1) / 14 + 1) * 14 + 1;
    return text(QString(next - m_column, QLatin1Char(' ')));
}

TextWriter& TextWriter::fill(int count, char c)
{
    return text(QString(qMax(0, count), QLatin1Char(c)));
}

TextWriter& TextWriter::control(const QByteArray& bytes)
{
    raw(bytes);
    m_column += int(bytes.size());
    return *this;
}

TextWriter& TextWriter::endLine()
{
    raw(QByteArrayLiteral("\r\n"));
    m_column = 1;
    return *this;
}

} // namespace vz
