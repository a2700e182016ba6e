#pragma once

#include "data/BoundQuery.h"
#include "data/InfoStore.h"
#include "distribution/AreaChoice.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vz {
class Database;
class TextPage;
class TextWriter;
} // namespace vz

namespace vz::distribution {

class DistributionPanel;

// A customer who owes, with his balance rounded to a whole amount.
struct DebtorLine {
    qint32 accNo = 0;
    QString name;
    QString address;
    QString city;
    double balance = 0;
};

// What a debtor list prints, read before the printer is opened.
struct DebtorList {
    BusinessLines business;
    QDate today;
    QString areaNames;
    std::vector<DebtorLine> lines;
};

// A supplier the business owes (or who owes it, with a negative amount).
struct DueLine {
    qint32 accNo = 0;
    QString name;
    double amount = 0;
};

// The customers of the areas whose balance is above 1, in account order. With a range, those
// to whom any invoice of the range (whatever its area) was made out are left out. Throws DbError.
std::vector<DebtorLine> readDebtors(Database& db, const AreaChoice& areas,
                                    std::optional<std::pair<qint32, qint32>> notInvoicedIn = {});
// The rows of the debtor report: code, name, address, balance and phone, by name.
BoundQuery debtorReportRows(const AreaChoice& areas);
// Every supplier with a balance other than 0, in account order. Throws DbError.
std::vector<DueLine> readDueAmounts(Database& db);

// The debtor list as text lines for the dot-matrix printer.
void writeDebtorList(TextWriter& writer, const DebtorList& list, int feedLines);
// The debtor list drawn on the system printer's page, its columns set apart by blanks.
void drawDebtorList(TextPage& page, const DebtorList& list, int feedLines);
// The list of amounts due to suppliers for the dot-matrix printer.
void writeDueAmounts(TextWriter& writer, const BusinessLines& business, const QDate& today,
                     const std::vector<DueLine>& lines, int feedLines);

// `Command3` "Print Debiter List": the chosen areas' debtors not invoiced in the slip's range.
void printDebtorList(DistributionPanel& panel);
// `Command25` "Debiter's List": every debtor of the chosen areas, as text or on `rptDeb1`.
void showDebtorList(DistributionPanel& panel);
// `Command24` "Due Amounts": the suppliers' balances, always on the dot-matrix port.
void printDueAmounts(DistributionPanel& panel);

} // namespace vz::distribution
