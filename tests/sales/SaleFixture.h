#pragma once

#include "InvoiceFixture.h"
#include "data/DayKey.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/SmsSettings.h"
#include "platform/HttpClient.h"
#include "support/LoopbackHttpServer.h"

#include <QTest>

namespace vz::test {

// An opened invoice window on the counter clerk's usual data: customer 12 "KHAN TRADERS" with a
// ledger of 500 and the mobile number 03001234567, the counter account 1, and item A1 with an
// opening stock of 10, cost 8, sale price 10 and sales tax 2. The hooks count the prints and the
// administrator password asks; SMS notices go to a loopback server once `smsGateway()` is set.
struct SaleFixture : InvoiceFixture {
    LoopbackHttpServer server;
    QtHttpClient http{5000};
    bool passwordGiven = true;
    int passwordAsks = 0;
    int prints = 0;

    SaleFixture()
    {
        company(1, "ACME");
        customer(1, "COUNTER SALE", 0);
        customer(12, "KHAN TRADERS", 500, "MAIN ROAD", "LAHORE", "03001234567");
        insertRow(db(), "AccDet",
                  {{"NBR", 1},
                   {"Entry", 1},
                   {"AccNo", 12},
                   {"CurrAmt", 500.0},
                   {"Credit", 500.0},
                   {"Debit", 0.0},
                   {"Loc", 1}});
        item("A1", "PANADOL", 10, 8, 10, 1, 10, 12, 2);
        db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
        // Today's first invoice window has been opened already: no backup copy here.
        InfoStore(db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        hooks.adminGate = [this] {
            ++passwordAsks;
            return passwordGiven;
        };
        hooks.print = [this](const printing::InvoicePrintRequest&) {
            ++prints;
        };
        hooks.http = &http;
    }

    sales::InvoiceEntry& open()
    {
        make().open();
        return *entry;
    }

    // SMS notices through the phone gateway at the loopback server, as the settings keep them.
    void smsGateway()
    {
        InfoStore info(db());
        info.write(14, InfoColumn::Vallu4, Value("1"));
        info.write(15, InfoColumn::Vallu4, Value("shop"));
        info.write(16, InfoColumn::Vallu4, Value("secret"));
        info.write(17, InfoColumn::Vallu4, Value(server.base()));
        loadSmsSettings(db(), env.session().globals.sms);
    }
    // The messages the gateway received.
    QStringList smsSent() const
    {
        QStringList messages;
        for (const auto& got : server.received()) {
            const QByteArray target = got.target;
            for (const auto& [name, value] : decodeForm(target.mid(target.indexOf('?') + 1))) {
                if (name == "message")
                    messages << value;
            }
        }
        return messages;
    }

    // The clerk's invoice: the account, then the item with its quantity and discount in the
    // entry row, committed with Enter in the discount cell.
    void sell(const QString& account, const QString& code, const QString& qty, const QString& disc)
    {
        entry->setFocus("Text8");
        type("Text8", account);
        enter("Text8");
        const QString row = QString::number(entry->state().CurVisRow);
        entry->setFocus("Text1(" + row + ")");
        type("Text1(" + row + ")", code);
        enter("Text1(" + row + ")");
        enter("Text5(" + row + ")");
        type("Text3(" + row + ")", qty);
        enter("Text3(" + row + ")");
        type("Text7(" + row + ")", disc);
        enter("Text7(" + row + ")");
    }

    // F5 in the code cell of the focused row, answered Yes; `boxes` queues what the save shows.
    void saveWithF5(const std::function<void()>& boxes = {})
    {
        env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes, "Do you want to save the List?");
        if (boxes)
            boxes();
        QVERIFY(key(sales::cellName(sales::Cell::Code, entry->state().CurVisRow), Qt::Key_F5));
    }

    double number(const QString& sql, const QList<Value>& params = {})
    {
        return db().scalar(sql, params).numberOr(-1);
    }
    int count(const QString& table) { return int(CountRecords(db(), table, "1 = 1").numberOr(-1)); }
};

// The SMS notice of a sale, as the customer reads it.
inline QString saleSms(const QString& name, const QDate& day, int invNo, int total, double previous,
                       double paid)
{
    return QStringList{"Dear :" + name,
                       " On Dated :" + day.toString("dd-MMM-yyyy"),
                       QString(" Your Inv:(%1) Net Total : %2,").arg(invNo).arg(total),
                       QString(" Prev Balace: %1,").arg(previous),
                       QString(" G.Total : %1,").arg(total + previous),
                       QString(" You Paid : %1,").arg(paid),
                       QString(" Net Balance: %1").arg(total + previous - paid),
                       " ",
                       " Thank You for visiting us."}
        .join("\r\n");
}

} // namespace vz::test
