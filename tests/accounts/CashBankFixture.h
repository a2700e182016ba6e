#pragma once

// Rows and readings the cash book, bank, expense and balance sheet tests share.

#include "data/Database.h"
#include "report/RenderedReport.h"
#include "support/SampleRows.h"
#include "support/WidgetDriver.h"

#include <QDate>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

namespace vz::test {

// The day the tests run on.
inline QDate cashToday()
{
    return QDate(2024, 3, 12);
}

inline void addCashRow(Database& db, int sno, int loc, const QDate& date, double in, double out,
                       const QString& detail = QStringLiteral("cash"))
{
    insertRow(db, "CashinHand",
              {{"SNO", Value(sno)},
               {"LOC", Value(loc)},
               {"Dat", Value(date)},
               {"Inv_Card", Value(0)},
               {"RefNo", Value(0)},
               {"AccNo", Value(0)},
               {"Detail", Value(detail)},
               {"Inc", Value(in)},
               {"Out", Value(out)},
               {"Bal", Value(0.0)}});
}

inline void addExpense(Database& db, int sno, const QDate& date, const QString& head,
                       const QString& name, double amount)
{
    insertRow(db, "Expenses",
              {{"SNO", Value(sno)},
               {"dat", Value(date)},
               {"EHead", Value(head)},
               {"HName", Value(name)},
               {"Details", Value(name)},
               {"Amount", Value(amount)}});
}

inline void addBank(Database& db, int sno, const QString& name, const QString& accNo = "A-1")
{
    insertRow(db, "Bank", {{"SNO", Value(sno)}, {"Name", Value(name)}, {"AccNo", Value(accNo)}});
}

// The stored balance of every cash-book row in SNO order.
inline QStringList cashBalances(Database& db)
{
    return queryRows(db, "SELECT Bal FROM CashinHand ORDER BY SNO");
}

// Balances of one bank's entries in number order.
inline QStringList bankBalances(Database& db, int bank)
{
    return queryRows(db, "SELECT Bal FROM BStat WHERE BSNo = ? ORDER BY nbr", {Value(bank)});
}

// True when every stored running balance, of the cash book and of every bank, equals one
// computed afresh from the amounts.
inline bool balancesRecomputeTheSame(Database& db)
{
    double cash = 0.0;
    QSqlQuery c = db.exec("SELECT Inc, Out, Bal FROM CashinHand ORDER BY SNO");
    while (c.next()) {
        cash += db.read(c, 0).numberOr(0) - db.read(c, 1).numberOr(0);
        if (db.read(c, 2).numberOr(0) != cash)
            return false;
    }
    QHash<qint64, double> banks;
    QSqlQuery b = db.exec("SELECT BSNo, w_D, Amount, Bal FROM BStat ORDER BY BSNo, nbr");
    while (b.next()) {
        double& bal = banks[db.read(b, 0).toLong()];
        const double amount = db.read(b, 2).numberOr(0);
        bal += db.read(b, 1).textOr("") == "Deposite" ? amount : -amount;
        if (db.read(b, 3).numberOr(0) != bal)
            return false;
    }
    return true;
}

// The text a control of a rendered report shows first.
inline QString reportText(const RenderedReport& report, const QString& control)
{
    const QStringList texts = report.texts(control);
    return texts.isEmpty() ? QString() : texts.first();
}

template <typename W> W* child(QWidget& window, const QString& name)
{
    W* w = window.findChild<W*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// A person's double-click on a grid cell, which opens its editor.
inline void doubleClickCell(QTableWidget& grid, int row, int column)
{
    grid.scrollToItem(grid.item(row, column));
    const QPoint at = grid.visualItemRect(grid.item(row, column)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    keys::settle();
}

// Enter in a grid cell's editor: the editor hands its text over on the next turn of the event
// loop, and an editable grid tells its owner on the turn after.
inline void enterInCell()
{
    keys::enter();
    keys::settle();
}

// What a grid shows, row by row, cells joined by "|".
inline QStringList gridRows(const QTableWidget& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace vz::test
