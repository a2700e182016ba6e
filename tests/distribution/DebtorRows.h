#pragma once

#include "RecoveryRows.h"
#include "SaleReportRows.h"
#include "platform/RawPort.h"

#include <QFile>

namespace vz::test::debtors {

using salereports::addLine;

// The customers' balances of the fixture.
inline void setDebtorBalances(Database& db)
{
    for (const auto& [accNo, balance] :
         {std::pair{4, 2345.67}, std::pair{5, 1.0}, std::pair{6, 0.6}, std::pair{7, 500.0},
          std::pair{8, 1200.0}, std::pair{9, 300.4}, std::pair{10, 0.0}})
        db.exec("UPDATE customer SET BALANCE = ? WHERE AccNo = ?", {Value(balance), Value(accNo)});
}

// Three areas; customers 4 to 10 with balances around the lists' limits (2345.67, exactly 1,
// 0.6, 500 for a name with a quote, 1200 in area 3, 300.4, and 0); invoices 21 to 25 and the
// return -1 of the range, three of them for customer 7, one (23) stamped with an area other than
// its customer's and without a received amount; suppliers owing, owed and settled. The business
// header in info rows 1, 15, 16.
inline void addDebtorRows(Database& db, const QDate& today)
{
    db.exec("DELETE FROM Terr");
    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "Model Town"}});
    insertRow(db, "Terr", {{"SNO", 2}, {"Area", "Saddar"}});
    insertRow(db, "Terr", {{"SNO", 3}, {"Area", "Gulberg"}});
    const auto customer = [&](int accNo, const QString& name, const QString& address,
                              const QString& city, int area, const QString& phone, double balance) {
        insertRow(db, "customer",
                  {{"AccNo", accNo},
                   {"Name", name},
                   {"Address", address},
                   {"City", city},
                   {"Terr", area},
                   {"PhNo", phone},
                   {"BALANCE", balance}});
    };
    customer(4, "Al-Shifa Medicos", "Shop 3, Main Bazar", "Lahore", 1, "0300-1111111", 2345.67);
    customer(5, "Bismillah Store", "Railway Road", "Lahore", 2, "", 1.0);
    customer(6, "City Pharmacy", "Mall Road", "Lahore", 1, "", 0.6);
    customer(7, "D'Souza Chemist", "Saddar Bazar", "Karachi", 2, "021-2222222", 500.0);
    customer(8, "Eastern Medical", "Main Boulevard", "Lahore", 3, "", 1200.0);
    customer(9, "Faisal Drugs", "Kutchery Road", "Multan", 1, "", 300.4);
    customer(10, "Ghani Medical", "Circular Road", "Lahore", 1, "", 0.0);

    const auto header = [&](int invNo, int accNo, const QString& name, int area,
                            std::optional<double> received) {
        Row more = {{"Terr", area}};
        if (received)
            more += Row{{"Rec", *received}};
        addInvoiceHeader(db, invNo, accNo, name, today, more);
    };
    header(21, 10, "Ghani Medical", 1, 0.0);
    addLine(db, 21, 1, "P1", "Panadol", 12,
            {{"Qty", 10}, {"Bonus", 1}, {"Tradeprice", 10.0}, {"Disc", 5.0}, {"Net", 95.0}});
    header(22, 7, "D'Souza Chemist", 2, 100.0);
    addLine(db, 22, 1, "P1", "Panadol", 12, {{"Qty", 5}, {"Tradeprice", 10.0}, {"Net", 50.0}});
    addLine(db, 22, 2, "B1", "Brufen", 12, {{"Qty", 2}, {"Ret", 2}, {"Tradeprice", 20.0}});
    header(23, 9, "Faisal Drugs", 3, std::nullopt);
    addLine(db, 23, 1, "A1", "Augmentin", 7, {{"Qty", 3}, {"Tradeprice", 50.0}, {"Net", 150.0}});
    header(24, 7, "D'Souza Chemist", 2, 0.0);
    addLine(db, 24, 1, "P1", "Panadol", 12, {{"Qty", 1}, {"Tradeprice", 10.0}, {"Net", 10.0}});
    header(25, 7, "D'Souza Chemist", 1, 0.0);
    addLine(db, 25, 1, "A1", "Augmentin", 7,
            {{"Qty", 1}, {"Tradeprice", 50.0}, {"Disc", 10.0}, {"Net", 45.0}});
    header(-1, 4, "Al-Shifa Medicos", 1, 0.0);
    addLine(db, -1, 1, "P1", "Panadol", 12,
            {{"Ret", 2}, {"BonRet", 1}, {"Tradeprice", 10.0}, {"Net", 20.0}});

    insertRow(db, "Topay", {{"AccNo", 1}, {"Name", "Ali Traders"}, {"AMT", 1500.5}});
    insertRow(db, "Topay",
              {{"AccNo", 2}, {"Name", "Bashir & Sons Distributors Ltd"}, {"AMT", -200.0}});
    insertRow(db, "Topay", {{"AccNo", 3}, {"Name", "Settled Co"}, {"AMT", 0.0}});

    recovery::setBusiness(db);
}

// The panel of a menu item on the fixture's rows.
struct DebtorDesk : recovery::PanelDesk {
    explicit DebtorDesk(const QString& item, std::shared_ptr<TextPage> systemPage = {})
        : PanelDesk(item, addDebtorRows, {}, std::move(systemPage))
    {
    }
    void printDirect(bool direct)
    {
        screen().setText("Option1", direct ? "1" : "0");
        screen().setText("Option2", direct ? "0" : "1");
    }
    void setRange(const QString& first, const QString& last, const QString& area = {})
    {
        screen().setText("Text12", first);
        screen().setText("Text13", last);
        screen().setText("Text14", area);
    }
};

// A main window on the fixture's rows whose "&Distribution" menu opens the panel.
struct DebtorMain : recovery::PanelMain {
    DebtorMain() : PanelMain(addDebtorRows)
    {
        // The start-up posts the invoices' missing ledger rows and recomputes the balances from
        // them; the lists read the balances the fixture gives.
        setDebtorBalances(env.db());
    }
    // What the text printouts wrote to the workstation's port.
    QByteArray printed(const QString& port = QStringLiteral("LPT1"))
    {
        QFile file(FileRawPort(env.session().services.paths).target(port));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace vz::test::debtors
