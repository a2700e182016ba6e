/*
 * Builds a small trading period in a test database, opens the closing panel on it and reads back
 * what a closing changed. The constructor fixes the clock and the administrator's password; a test
 * then calls addPeriod() for the rows and panel() for an opened panel, and logs in with logIn().
 * The hooks report each closing step to the fixture through its own address, so the fixture must
 * stay in place and outlive the panel. The archive helpers and snapshot() serve to compare the
 * state before and after.
 */
#pragma once

#include "closing/ClosingPanel.h"
#include "support/LightPasswords.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace vz::test {

// A period to close on 13-12-2026: sale invoices 1 (20-11-2026, net 950, profit 150) and 2
// (500, 100) and the return invoice -1 (380, 60); customers 4 (owes 250), 5 (is owed 250) and
// 6 (0); suppliers 7 (300) and the general one (-40); a cash book 1000 in, 1500 out; December's
// month row with sale 1000 and closed sale 200; item A1 with 10 in stock and a batch.
struct ClosingFixture {
    TestEnv env;
    // The number of the last step reported, not a count; it stays 0 until a closing reports one.
    int steps = 0;
    // Optional. The hook looks it up at each step, so a test may set it even after the panel has
    // been made.
    std::function<void(int)> afterStep;

    // The archive names further down spell this day out by hand, as 13-Dec-2026 and 20261213, so a
    // change of date has to be made there too.
    static QDate today() { return QDate(2026, 12, 13); }

    explicit ClosingFixture(bool realBoxes = false)
    {
        if (realBoxes)
            env.useRealBoxes();
        env.clock.set(QDateTime(today(), QTime(11, 0)));
        // Stored as a hash, while logIn() types the plain text; its default argument must stay the
        // same password as here.
        env.session().globals.adminPassword = lightlyHashed(QStringLiteral("Secret1"));
    }

    Database& db() { return env.db(); }

    // The argument moves the date of invoice 1 only; the other rows keep theirs.
    void addPeriod(const QDate& firstSale = QDate(2026, 11, 20))
    {
        Database& d = db();
        // The sign of the number decides the kind: 1 and 2 get Qty 1 and Ret 0, while -1 gets Qty
        // 0 and Ret 1. The amounts of the return are stored as positive values.
        const auto invoice = [&](int no, const QDate& dat, double net, double profit) {
            insertRow(d, "InvPar",
                      {{"InvNo", no}, {"AccNo", 4}, {"Name", QString("Shifa")}, {"dat", dat}});
            insertRow(d, "Invoice",
                      {{"InvNo", no},
                       {"nbr", 1},
                       {"ItemCode", QString("A1")},
                       {"ItemName", QString("Aspirin")},
                       {"Qty", no > 0 ? 1 : 0},
                       {"Ret", no > 0 ? 0 : 1},
                       {"Net", net},
                       {"profit", profit}});
        };
        invoice(1, firstSale, 950, 150);
        invoice(2, QDate(2026, 12, 1), 500, 100);
        invoice(-1, QDate(2026, 12, 2), 380, 60);
        // One customer for each sign of balance. They add up to 0, so a netted total differs from
        // one that counts only what is owed to the shop, which is 250.
        for (const auto& [acc, balance] : {std::pair{4, 250.0}, {5, -250.0}, {6, 0.0}})
            insertRow(d, "customer",
                      {{"AccNo", acc}, {"Name", QString("C%1").arg(acc)}, {"BALANCE", balance}});
        insertRow(d, "AccDet",
                  {{"AccNo", 4},
                   {"Dat", QDate(2026, 11, 20)},
                   {"Detail", QString("Invoice")},
                   {"Credit", 250.0},
                   {"Bal", 250.0}});
        insertRow(d, "Topay", {{"AccNo", 7}, {"Name", QString("Getz")}, {"AMT", 300.0}});
        // An update and not an insert, because supplier 0 already exists in a new database.
        d.exec("UPDATE Topay SET AMT = -40 WHERE AccNo = 0");
        insertRow(d, "PartyDet",
                  {{"AccNo", 7}, {"Dat", QDate(2026, 11, 21)}, {"Debit", 300.0}, {"Bal", 300.0}});
        insertRow(d, "CashinHand",
                  {{"SNO", 1},
                   {"LOC", 0},
                   {"Dat", QDate(2026, 11, 25)},
                   {"Detail", QString("Sale")},
                   {"Inc", 1000.0},
                   {"Out", 0.0},
                   {"Bal", 1000.0}});
        // The balance runs on from the row before: 1000 - 1500 = -500, so the cash book ends below
        // zero.
        insertRow(d, "CashinHand",
                  {{"SNO", 2},
                   {"LOC", 0},
                   {"Dat", QDate(2026, 12, 3)},
                   {"Detail", QString("Rent")},
                   {"Inc", 0.0},
                   {"Out", 1500.0},
                   {"Bal", -500.0}});
        insertRow(d, "YearRep",
                  {{"Yr", 2026},
                   {"mont", 12},
                   {"Sale", 1000.0},
                   {"profit", 120.0},
                   {"csale", 200.0},
                   {"cprofit", 20.0},
                   {"Exp", 0.0}});
        insertRow(d, "Expenses", {{"SNO", 1}, {"dat", QDate(2026, 12, 5)}, {"Amount", 75.0}});
        insertRow(d, "stock",
                  {{"ItemCode", QString("A1")},
                   {"ItemName", QString("Aspirin")},
                   {"Stock", 10},
                   {"Bonus", 2},
                   {"OpStock", 0},
                   {"OpBonus", 0},
                   {"Perpr", 5.0},
                   {"Track", -1}});
        // The batch holds the 10 in stock; the bonus of 2 is not part of it.
        insertRow(d, "Expiry",
                  {{"Itemcode", QString("A1")}, {"Batch", QString("B1")}, {"Qty", 10}});
    }

    closing::ClosHooks hooks()
    {
        closing::ClosHooks h;
        h.afterClosingStep = [this](int step) {
            // The step is recorded before the test's own callback runs, so the number is kept even
            // if that callback throws.
            steps = step;
            if (afterStep)
                afterStep(step);
        };
        return h;
    }

    // Takes the hooks by value, so a test can start from hooks(), add its own callbacks and hand
    // the result over. The panel comes back already opened.
    std::unique_ptr<closing::ClosingPanel> panel(closing::ClosHooks h)
    {
        auto p = std::make_unique<closing::ClosingPanel>(env.session(), std::move(h));
        p->open();
        return p;
    }
    std::unique_ptr<closing::ClosingPanel> panel() { return panel(hooks()); }

    // Types the password and Enter; the 10-day rule follows.
    static void logIn(closing::ClosingPanel& p, const QString& password = "Secret1")
    {
        // The text goes in first, since the Enter that follows is what submits it.
        p.textTyped("Text1", password);
        p.keyPress("Text1", '\r');
    }

    QString archiveFolder() const { return env.paths().dataRoot() + "/Closing/13-Dec-2026"; }
    bool onSqlite() { return db().backend() == Backend::Sqlite; }
    // Whether the day's archive exists (a file, or a schema on PostgreSQL).
    bool archiveExists()
    {
        // On PostgreSQL an archive is a schema of the same database, so the catalogue is asked for
        // its name; on SQLite it is a file in the day's folder.
        if (!onSqlite())
            return db().scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE "
                               "schema_name = 'closing_20261213'")
                       .toLong() == 1;
        return QFileInfo::exists(archiveFolder() + "/QData.db");
    }
    // Every file the closing left in the archive folder.
    QStringList archiveFiles() const
    {
        // Hidden files are listed too, so a leftover whose name starts with a dot is not missed. A
        // folder that does not exist gives an empty list.
        return QDir(archiveFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    // The tables a closing changes, as rows.
    QStringList snapshot()
    {
        QStringList rows;
        // The ordering in the queries that return several rows keeps two snapshots comparable as
        // plain lists. The last two tables are only counted, as is Invoice.
        for (const char* sql :
             {"SELECT SNO, DatStart, DatEnd, Days, Sale, Profit FROM closing ORDER BY SNO",
              "SELECT AccNo, Credit, Debit, Bal FROM AccDet ORDER BY AccNo",
              "SELECT AccNo, Debit, Bal FROM PartyDet ORDER BY AccNo",
              "SELECT InvNo FROM InvPar ORDER BY InvNo", "SELECT COUNT(*) FROM Invoice",
              "SELECT SNO, Inc, Out, Bal FROM CashinHand ORDER BY SNO",
              "SELECT Sale, csale, Exp FROM YearRep ORDER BY Yr, mont",
              "SELECT ItemCode, Stock, OpStock, Track FROM stock ORDER BY ItemCode",
              "SELECT COUNT(*) FROM Expenses", "SELECT COUNT(*) FROM Expiry"})
            rows << QString(sql).section(' ', 0, 2) + ": " + queryRows(db(), sql).join("; ");
        return rows;
    }
};

} // namespace vz::test
