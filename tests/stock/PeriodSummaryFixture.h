#pragma once

#include "StockRows.h"
#include "forms/QueryGrid.h"
#include "stock/PeriodSummary.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"

#include <memory>

namespace vz::test {

// A purchase line (`stcard`) or purchase return line (`StockReturn`) of a card.
inline void addCardLine(Database& db, const QString& table, int nbr, int sno, const QDate& day,
                        const QString& party, const QString& code, const QString& name, double stp,
                        int units, int bonus, double total)
{
    insertRow(db, table,
              {{"nbr", nbr},
               {"SNO", sno},
               {"dat", day},
               {"Name", party},
               {"ItemCode", code},
               {"ItemName", name},
               {"STP", stp},
               {"Stock", units},
               {"Bonus", bonus},
               {"Total", total}});
}

// One sale line with the figures the summary reads.
struct SaleLine {
    QString code;
    QString name;
    int qty = 0;
    int bonus = 0;
    int ret = 0;
    int bonRet = 0;
    double price = 0; // Tradeprice
    double disc = 0;
    double stax = 0;
    double per = 0; // unit cost
    double net = 0;
    double profit = 0;
};

inline void addSaleInvoice(Database& db, int invNo, int accNo, const QString& name,
                           const QDate& day, const QList<SaleLine>& lines)
{
    addInvoiceHeader(db, invNo, accNo, name, day);
    int nbr = 0;
    for (const SaleLine& l : lines)
        addInvoiceLine(db, invNo, ++nbr, l.code, l.name,
                       {{"Qty", l.qty},
                        {"Bonus", l.bonus},
                        {"Ret", l.ret},
                        {"BonRet", l.bonRet},
                        {"Tradeprice", l.price},
                        {"Disc", l.disc},
                        {"Stax", l.stax},
                        {"Per", l.per},
                        {"Net", l.net},
                        {"profit", l.profit}});
}

// The period summary's logic over a month of documents; today is 14 March 2026 (the fixture's
// pinned clock):
// - 14 March: invoice 101 (two lines, net 208.25, profit 34), invoice 102 returned in full
//   through the invoice viewer (its line's stored amounts 0, its 4 units in `Ret`), and the
//   return invoice -3 (2 units and 1 bonus back, stored net 21.60, profit 3.60);
// - 5 March: invoice 90 (net 1000, profit 200); 28 February: invoice 80 (another month);
// - purchases: card 7 of 14 March (950.00 and 152.50), card 6 of 2 March (400.00); a purchase
//   return of 14 March (30.50).
struct PeriodSummaryFixture {
    TestEnv env;
    RecordingPresenter presenter;
    int closed = 0;
    std::unique_ptr<stock::PeriodSummary> summary;

    static QDate today() { return QDate(2026, 3, 14); }

    Database& db() { return env.db(); }

    void addMonthOfDocuments()
    {
        Database& d = db();
        addSaleInvoice(d, 101, 12, "Ali Traders", today(),
                       {{"A1", "Amoxil", 10, 1, 0, 0, 12, 10, 0, 9, 108.0, 9.0},
                        {"B2", "Brufen", 5, 0, 0, 0, 20, 0, 0.5, 15, 100.25, 25.0}});
        addSaleInvoice(d, 102, 2, "Bilal Store", today(),
                       {{"A1", "Amoxil", 4, 0, 4, 0, 12, 0, 0, 9, 0.0, 0.0}});
        addSaleInvoice(d, -3, 12, "Ali Traders", today(),
                       {{"A1", "Amoxil", 0, 0, 2, 1, 12, 10, 0, 9, 21.6, 3.6}});
        addSaleInvoice(d, 90, 30, "Chand Medical", QDate(2026, 3, 5),
                       {{"C3", "Calpol", 1, 0, 0, 0, 1000, 0, 0, 800, 1000.0, 200.0}});
        addSaleInvoice(d, 80, 30, "Chand Medical", QDate(2026, 2, 28),
                       {{"C3", "Calpol", 5, 0, 0, 0, 1000, 0, 0, 860, 5000.0, 700.0}});
        addCardLine(d, "stcard", 7, 1, today(), "Karim Pharma", "A1", "Amoxil", 9.5, 100, 5, 950.0);
        addCardLine(d, "stcard", 7, 2, today(), "Karim Pharma", "B2", "Brufen", 15.25, 10, 0,
                    152.5);
        addCardLine(d, "stcard", 6, 1, QDate(2026, 3, 2), "Noor Pharma", "C3", "Calpol", 800, 1, 0,
                    400.0);
        addCardLine(d, "StockReturn", 3, 1, today(), "Karim Pharma", "B2", "Brufen", 15.25, 2, 0,
                    30.5);
    }

    stock::PeriodSummary& open()
    {
        env.clock.set(QDateTime(today(), QTime(11, 0)));
        env.session().globals.businessName = "Vaza Traders";
        stock::PeriodSummaryHooks hooks;
        hooks.reports = &presenter;
        hooks.close = [this] {
            ++closed;
        };
        summary = std::make_unique<stock::PeriodSummary>(env.session(), hooks);
        summary->open();
        return *summary;
    }

    QString text(const QString& control) const { return summary->screen().text(control); }
    QString figure(int index) const { return text(QStringLiteral("Label2(%1)").arg(index)); }
};

// A grid's header and rows, the cells of a row joined by '|'.
inline QString gridHeader(const QueryGrid& grid)
{
    QStringList cells;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        cells << grid.rows().headerText(c);
    return cells.join(QLatin1Char('|'));
}

inline QStringList gridRows(const QueryGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rows().totalRows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            cells << grid.text(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace vz::test
