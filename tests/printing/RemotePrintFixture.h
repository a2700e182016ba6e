#pragma once

#include "printing/PrintRemote.h"
#include "support/CapturePort.h"
#include "support/FakeTicks.h"
#include "support/RecordingTextPage.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

namespace vz::test {

// A saved invoice line as the reprint reads it back.
struct SavedLine {
    QString code;
    QString name;
    Value qty;
    Value bonus;
    double tp = 0;
    Value disc;
    double stax = 0;
    double net = 0;
    QString batch;
};

// Saved invoice lines in line order; a negative number stores the quantities as returned ones.
inline void saveLines(Database& db, qint32 invNo, const QList<SavedLine>& lines)
{
    int nbr = 0;
    const bool isReturn = invNo < 0;
    for (const SavedLine& l : lines)
        insertRow(db, "Invoice",
                  {{"InvNo", invNo},
                   {"nbr", ++nbr},
                   {"ItemCode", l.code},
                   {"ItemName", l.name},
                   {isReturn ? "Ret" : "Qty", l.qty},
                   {isReturn ? "BonRet" : "Bonus", l.bonus},
                   {isReturn ? "Qty" : "Ret", 0},
                   {isReturn ? "Bonus" : "BonRet", 0},
                   {"Tradeprice", l.tp},
                   {"Disc", l.disc},
                   {"Stax", l.stax},
                   {"Net", l.net},
                   {"Batch", l.batch}});
}

// The printing workstation: saved invoices in the database, captured ports and page.
struct RemotePrintFixture {
    TestEnv env;
    FakeTicks ticks;
    CapturePort port;
    RecordingTextPage page;

    RemotePrintFixture()
    {
        env.clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 15, 30)));
        RunGlobals& globals = env.session().globals;
        globals.dotMatrixLayout = 0;
        globals.dotMatrixPort = 1;
        globals.feedLinesAfterBill = 2;
        globals.reverseFeedLines = 2;
        insertRow(db(), "Saleman", {{"SID", 3}, {"Name", "Ali Raza"}});
        const QList<QPair<int, QString>> rows = {
            {1, "AL NOOR TRADERS"}, {15, "GT ROAD"}, {16, "042-111"}, {43, "W1 a"}, {44, "W1 b"},
            {45, "W1 c"},           {82, "W1 d"},    {47, "W1 body"}, {83, "W2 a"}, {84, "W2 b"},
            {85, "W2 c"},           {86, "W2 d"},    {87, "W2 body"}};
        for (const auto& [nbr, text] : rows)
            db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value(text), Value(nbr)});
    }
    Database& db() { return env.db(); }

    // A saved invoice; a negative number stores the quantities as returned ones.
    void save(qint32 invNo, const QList<SavedLine>& lines, const QString& name = "Khan Traders")
    {
        insertRow(db(), "InvPar",
                  {{"InvNo", invNo},
                   {"AccNo", 12},
                   {"Name", name},
                   {"Address", "Main Road"},
                   {"SID", 3},
                   {"dat", QDate(2026, 12, 13)}});
        saveLines(db(), invNo, lines);
    }
    // The usual two lines: one with bonus, discount and tax, one without.
    void saveSample(qint32 invNo)
    {
        save(invNo,
             {{"A1", "Panadol Extra 500mg Tablets Strip of 10", 12, 2, 10.5, 10, 0.5, 120.4, "B-1"},
              {"Z9", "Brufen", 4, Value(), 14, Value(), 0, 56, ""}});
    }

    printing::RemotePrintResult print(qint32 invNo)
    {
        printing::RemotePrintContext context{db(), ticks, env.session().globals,
                                             port, page,  env.clock.now()};
        return printing::PrintRemote(context, invNo);
    }
};

} // namespace vz::test
