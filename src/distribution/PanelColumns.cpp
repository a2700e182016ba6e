/*
 * Places numbers, amounts and fixed lines on a text printout by column, passing the work to the
 * one TextWriter it refers to. The placing methods return the object so that calls can be chained
 * within a line, while the header, title, rule and date methods end their own lines.
 */
#include "distribution/PanelColumns.h"

#include "data/InfoStore.h"
#include "report/Formatter.h"

namespace vz::distribution {

namespace {

// The digits and decimal point of a printed number, without its sign.
int digitCount(double value)
{
    QString digits = TextWriter::numberText(value);
    if (digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    return int(digits.size());
}

} // namespace

PanelColumns& PanelColumns::numberBefore(int column, double value)
{
    // With 12 and column 40 the number starts at 38: the blank takes 38, the digits 39 and 40. The
    // sign is not counted, so -12 starts at 38 too.
    return numberAt(column - digitCount(value), value);
}

PanelColumns& PanelColumns::numberAt(int column, double value)
{
    m_w.at(column, QString()).number(value);
    return *this;
}

PanelColumns& PanelColumns::moneyBefore(int column, double value)
{
    m_w.rightTo(column, Formatter::money(value));
    return *this;
}

void PanelColumns::rangeHeader(const BusinessLines& business)
{
    m_w.control(EscP::CondensedOff).control(EscP::DoubleWidth).line(business.name);
    m_w.endLine();
    m_w.control(EscP::CondensedOff).line(business.address);
    m_w.control(EscP::Condensed).line(business.phone);
    m_w.endLine();
    m_w.endLine();
}

void PanelColumns::title(const QString& text, char after)
{
    m_w.control(EscP::Condensed).control(EscP::DoubleWidth).text(text).control(after).endLine();
}

void PanelColumns::rule(int width, char c)
{
    m_w.fill(width, c).endLine();
}

void PanelColumns::dated(const QDate& today)
{
    m_w.line(QStringLiteral("Dated : ") +
             Formatter::formatDate(today, QStringLiteral("dd/mm/yyyy")));
}

} // namespace vz::distribution
