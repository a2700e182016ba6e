#pragma once

#include "printing/TextWriter.h"

#include <QDate>
#include <QString>

namespace vz {
struct BusinessLines;
}

namespace vz::distribution {

// Column rules of the distribution panel's text printouts, over a TextWriter: numbers and
// amounts placed by the column they end before, and the parts of the invoice-range printouts
// that differ from the area slips' frame (PanelPrintouts.h): their header, a title closed by
// another code, rules of other widths.
class PanelColumns {
public:
    explicit PanelColumns(TextWriter& writer) : m_w(writer) {}
    TextWriter& writer() { return m_w; }

    // A number as a printed number reads (" 12 ") that ends before `column`: it starts at
    // `column` minus the length of its digits, so the blank leads and its last digit stands at
    // `column`.
    PanelColumns& numberBefore(int column, double value);
    // A number at a column, with the blanks of a printed number around it.
    PanelColumns& numberAt(int column, double value);
    // A money text ("0.00") ending one column before `column`.
    PanelColumns& moneyBefore(int column, double value);

    // The header of the invoice-range printouts: as the area slips' header (PanelPrintouts.h),
    // but the name line starts with condensed off.
    void rangeHeader(const BusinessLines& business);
    // The title line: condensed and double width, the title, then `after`.
    void title(const QString& text, char after = EscP::Condensed);
    // A line of `width` copies of `c`.
    void rule(int width = 135, char c = '-');
    // "Dated : " and the day as dd/mm/yyyy.
    void dated(const QDate& today);

private:
    TextWriter& m_w;
};

} // namespace vz::distribution
