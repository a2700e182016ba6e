#pragma once

#include "data/BoundQuery.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace vz {
class Database;
class TextWriter;
} // namespace vz

namespace vz::distribution {

class DistributionPanel;

// What the area sale matrix is asked for: one company's items of a group range, over a period
// (both days included).
struct AreaSaleChoice {
    qint32 company = 0;
    QString fromGroup;
    QString toGroup;
    QDate start;
    QDate end;
};

// Areas with a column of their own in the matrix, `T0` to `T40`; the sales of other areas count
// only in the item's total, its value and the legend.
inline constexpr int kLastAreaColumn = 40;

// Writes this workstation's matrix: its `TempArSale` rows (one per invoice line of the choice,
// the customer's present area, the item's present trade price) and its `ArSale` rows (one per item
// code, the net quantity of each area in its column). One transaction; `beforeCommit` runs just
// before the commit. Throws on failure and leaves the tables as they were.
void buildAreaSale(Database& db, const QString& workstationKey, const AreaSaleChoice& choice,
                   const std::function<void()>& beforeCommit = {});
// The legend of the areas that sold, in area order: "T3---CITY( 1520) ,  " for each.
QString areaSaleLegend(Database& db, const QString& workstationKey);
// The matrix rows as the layout binds them: code, name, T0 to T40 and the value.
BoundQuery areaSaleRows(const QString& workstationKey);

// One line of the detailed list: an item's sale to one area, by the area stamped on the invoice.
struct AreaDetailLine {
    QString itemCode;
    QString itemName;
    qint64 area = 0;
    QString areaName;
    double tradePrice = 0;
    double sold = 0;
    double returned = 0;
    double net = 0;
    double value = 0;
};

struct AreaDetailHeading {
    QString businessName;
    QString businessAddress;
    QString businessPhone;
    QString companyName;
    QDate start;
    QDate end;
};

// The lines of the company's invoice lines in the period, by area and item name.
std::vector<AreaDetailLine> readAreaDetailLines(Database& db, qint32 company, const QDate& start,
                                                const QDate& end);
// The detailed list as the dot-matrix port prints it. `lines` is not empty.
void writeAreaDetailPrintout(TextWriter& w, const AreaDetailHeading& heading,
                             const std::vector<AreaDetailLine>& lines);

// The panel's buttons: "Report" (the matrix) and "Detailed Report".
void showAreaSaleMatrix(DistributionPanel& panel);
void showAreaSaleDetail(DistributionPanel& panel);

} // namespace vz::distribution
