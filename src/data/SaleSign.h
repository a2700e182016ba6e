#pragma once

#include <QString>

namespace vz {

// The sign of a number as a factor in SQL: 1, -1, or 0 for zero (where a division by the
// number's size would fail).
QString signOf(const QString& expression);

// A sale line's figure (its net amount, its profit) as it counts in a sales total. The lines of
// a return invoice, numbered below zero, hold what came back as positive figures: they count
// against the sales. A line of an invoice numbered 0 counts nothing, as in the month's summary.
QString signedSaleFigure(const QString& figure,
                         const QString& invoiceNumber = QStringLiteral("Invoice.InvNo"));

} // namespace vz
