#pragma once

#include <QString>

namespace vz {

class Dialect;

// A line's discount as every printout shows it (a sale's, a return's, a purchase card's): its
// gross (price x quantity) less its discounted gross (the gross less the rate) as the line's
// amount keeps it, each to the paisa. A line of ten at 21.15 less 1 % (211.50 less 2.115) is
// kept at 209.39, so its discount is 2.11; a document's discount is the sum of its lines'
// discounts, and its gross less its discount is what its lines keep, whatever layout prints it.
double lineDiscount(double price, double qty, double rate);

// The same in SQL, from the line's columns or expressions.
QString lineDiscountSql(const Dialect& dialect, const QString& price, const QString& qty,
                        const QString& rate);

} // namespace vz
