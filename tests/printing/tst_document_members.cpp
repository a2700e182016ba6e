// The members with work tables or labels of their own: the thermal rolls, the personal forms,
// the official pad, the company-wise invoice and the purchase card branches, read from the
// rendered model and the database.

#include "DocumentFixture.h"
#include "support/TestMain.h"

#include "data/DbError.h"
#include "data/RunGlobals.h"

#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::DocumentFixture;
using vz::test::insertRow;
using vz::test::itemOf;
using vz::test::queryRows;
using vz::test::shown;
using vz::test::text;
using vz::test::topInBand;

namespace {

// Fills only the member, the report name and the document number. The other fields keep the
// defaults of DocumentLayoutCall, so a test sets what it depends on after this call. The card
// branches start from DocumentFixture::fullCall instead.
DocumentLayoutCall callOf(DocumentMember member, const QString& report, qint32 docNo)
{
    DocumentLayoutCall call;
    call.member = member;
    call.report = report;
    call.docNo = docNo;
    return call;
}

// Adds to the shared fixture the rows that these members read or rewrite: company numbers, work
// rows keyed by workstation, and purchase card lines. The two readers at the end return table
// contents as plain strings, so a test can compare what a print left in the database as well as
// what it rendered.
struct MemberFixture : DocumentFixture {
    // The CompN value of this workstation's work rows. Tests store a second row under "[ OTHER ]"
    // to prove that a print keeps to its own key.
    QString key() { return env.session().globals.workstationKey; }

    // The invoice lines are stored without a company argument, so their company is set afterwards.
    // Call this before printing: the company-wise print renumbers nbr, and the old number would
    // then find a different line.
    void setCompany(qint32 invNo, int nbr, int cmp)
    {
        // The values bind by position, so they follow the placeholders (Cmp, InvNo, nbr) and not
        // the order of the parameters.
        db().exec("UPDATE Invoice SET Cmp = ? WHERE InvNo = ? AND nbr = ?",
                  {Value(cmp), Value(invNo), Value(nbr)});
    }
    // SNO is the number that setCompany writes into Cmp. A Cmp without such a row is the missing
    // company of the renumbering test.
    void company(int sno, const QString& name)
    {
        insertRow(db(), "company", {{"SNO", sno}, {"Name", name}});
    }
    // One work row of the unsaved list or the unsaved card.
    void workRow(const QString& table, const QString& compN, int sn, const QString& name, int qty,
                 double price, double disc, double net)
    {
        // The unsaved card takes its price in TP, the other work tables in STP. The column is
        // chosen by table name, so a new work table gets STP unless it is added here.
        const bool card = table == QLatin1String("ChngStock");
        // The bonus is fixed at 1, which is why a quantity of 4 prints as 5 on a form that adds
        // the bonus. Net is stored as given and not worked out, so the caller must pass a figure
        // that fits: 10 x 25 less 10% is 225.
        insertRow(db(), table,
                  {{"SN", sn},
                   {"Code", name.left(2)},
                   {"Name", name},
                   {"Stock", qty},
                   {"Bon", 1},
                   {card ? "TP" : "STP", price},
                   {"Disc", disc},
                   {"Net", net},
                   {"CompN", compN}});
    }
    // One line of a purchase card or purchase return.
    void cardLine(const QString& table, int nbr, int sno, const QString& name, int stock, double tp,
                  double total)
    {
        // The supplier, bonus 2, discount 5 and tax 1 are the same for each card line. Total is
        // not computed here: for 6 pieces at 20 the caller passes 114, which is 120 less 5%, with
        // the tax of 1 left out.
        insertRow(db(), table,
                  {{"nbr", nbr},
                   {"SNO", sno},
                   {"dat", QDate(2026, 12, 10)},
                   {"Party", 7},
                   {"Name", "ZAHID SUPPLIERS"},
                   {"ItemCode", name.left(2)},
                   {"ItemName", name},
                   {"Stock", stock},
                   {"Bonus", 2},
                   {"TP", tp},
                   {"Disc", 5},
                   {"Stax", 1},
                   {"Total", total},
                   {"Batch", "C9"}});
    }
    // Returns the pad's work rows of one workstation as "SN Name Stock". Taking the key as a
    // parameter lets a test check that another workstation's rows were left alone. The order by SN
    // makes the list comparable and shows the numbering too.
    QStringList padCopy(const QString& compN)
    {
        QStringList rows;
        QSqlQuery q = db().exec("SELECT SN, Name, Stock FROM LastInv3 WHERE CompN = ? ORDER BY SN",
                                {Value(compN)});
        while (q.next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toString())
                        .arg(q.value(2).toInt());
        return rows;
    }
    // Returns the stored lines as "nbr ItemName Cmp" in the order of nbr, so a renumbering shows
    // up both in the numbers and in the sequence of names.
    QStringList invoiceLines(qint32 invNo)
    {
        QStringList rows;
        QSqlQuery q = db().exec(
            "SELECT nbr, ItemName, Cmp FROM Invoice WHERE InvNo = ? ORDER BY nbr", {Value(invNo)});
        while (q.next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toString())
                        .arg(q.value(2).toInt());
        return rows;
    }
};

} // namespace

// Qt Test runs a slot once for each row of the slot named the same with _data at its end. The
// names and types in addColumn must match those in QFETCH, or the fetch fails at run time. Each
// run builds its own MemberFixture and sets its ticks, rows and call fields before it prints.
class DocumentMembersTest : public QObject {
    Q_OBJECT
private slots:
    // The thermal roll: with the balance 100 + 250 - 50 = 300; without it the warranty moves up
    // into the block's room.
    void thermalBalanceBlock_data()
    {
        QTest::addColumn<bool>("balance");
        QTest::newRow("balance") << true;
        QTest::newRow("no balance") << false;
    }
    void thermalBalanceBlock()
    {
        QFETCH(bool, balance);
        MemberFixture f;
        f.ticks.ticked << "WarPrint";
        // Texts 43, 44, 45 and 82 are expected on one line, joined by blanks, and text 47 after an
        // empty line. The letters differ so that a swapped or dropped text shows in LbWR.
        f.info(43, "a");
        f.info(44, "b");
        f.info(45, "c");
        f.info(82, "d");
        f.info(47, "body");
        f.invoice(4);
        f.line(4, 1, "Panadol", 10, 25, 10, 0, 225);
        DocumentLayoutCall call = callOf(DocumentMember::Thermal1, "rptInvTherm1", 4);
        call.showBalance = balance;
        // The four figures are passed in ready-made. This roll prints the first in Label29, the
        // third in Label34 and the last in Label36; other reports use the same label names for
        // other figures.
        call.balance = {100, 250, 50, 300};
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label7"), QString("12/ KHAN TRADERS"));
        QCOMPARE(text(r, "Label25"), QString("MAIN ROAD,   (CNIC:)"));
        QCOMPARE(text(r, "Label8"), QString("25.00"));
        QCOMPARE(text(r, "Label9"), QString("250.00"));
        QCOMPARE(text(r, "LbWR"), QString("a b c d\r\n\r\nbody"));
        // Item names are stored in mixed case and printed in capitals. The columns are name,
        // price, quantity, net and discount: 10 at 25 less 10% gives 225.
        QCOMPARE(r.bandLines("Section1"), QStringList{"PANADOL | 25.00 | 10 | 225.00 | 10.00"});
        QCOMPARE(shown(r, "Label36"), balance);
        if (balance) {
            QCOMPARE(text(r, "Label29"), QString("100.00"));
            QCOMPARE(text(r, "Label34"), QString("50.00"));
            QCOMPARE(text(r, "Label36"), QString("300.00"));
        } else {
            // The tops are compared only for the roll without the balance, where the warranty
            // heading, the line and the text close up. A change to the height of the balance block
            // or to the spacing has to be carried into these numbers.
            QCOMPARE(topInBand(r, "LbWH"), 470);
            QCOMPARE(topInBand(r, "Line1"), 770);
            QCOMPARE(topInBand(r, "LbWR"), 830);
        }
    }

    // Thermal 2: the invoice time, a discount as "10%" and none as a blank; no warranty tick
    // hides the warranty; headings off hide the business lines.
    void thermalTwoOnEitherReport_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("thermal 2") << "rptInvTherm2";
        QTest::newRow("thermal short") << "rptInvThermShort";
    }
    // Both reports go through the same member with the same two lines, one with a discount and one
    // without, so what is checked for one layout holds for the other unless the report name is
    // tested.
    void thermalTwoOnEitherReport()
    {
        QFETCH(QString, report);
        MemberFixture f;
        f.invoice(4);
        f.line(4, 1, "Panadol", 10, 25, 10, 0, 225);
        f.line(4, 2, "Brufen", 1, 12.5, 0, 0, 12.5);
        f.print(callOf(DocumentMember::Thermal2, report, 4));
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.name, report);
        QCOMPARE(text(r, "Label16"), QString("10:15:00"));
        const QStringList lines = r.bandLines("Section1");
        // The discount ending is required of rptInvTherm2 only; the short report passes by its
        // name. value(0) gives an empty string when nothing was printed, so the check then fails
        // with a message instead of reading past the list.
        QVERIFY2(lines.value(0).endsWith("| 10%") || report == "rptInvThermShort",
                 qPrintable(lines.join('\n')));
        QCOMPARE(shown(r, "LbWR"), false);
        QCOMPARE(shown(r, "LbWH"), false);
        QCOMPARE(shown(r, "Lbcomp"), false);
    }

    // The unsaved list on the roll: this workstation's copy only, the customer from the customer
    // table, and a counter sale without a customer row under the window's account and name.
    void lastSaleThermal_data()
    {
        QTest::addColumn<bool>("customerRow");
        QTest::addColumn<QString>("label7");
        QTest::addColumn<QString>("label25");
        QTest::newRow("customer") << true << "12/ KHAN TRADERS"
                                  << "MAIN ROAD,   (CNIC:42101)";
        QTest::newRow("counter sale") << false << "1/ CASH SALE"
                                      << "SHOP,   (CNIC:)";
    }
    void lastSaleThermal()
    {
        QFETCH(bool, customerRow);
        QFETCH(QString, label7);
        QFETCH(QString, label25);
        MemberFixture f;
        // Without a row, as in an older file that lacks its counter accounts.
        f.db().exec("DELETE FROM customer WHERE AccNo = 1");
        // The call below carries CASH SALE and SHOP in both cases. With this row present the roll
        // must still print KHAN TRADERS, which proves that the table goes before the window.
        if (customerRow)
            insertRow(f.db(), "customer",
                      {{"AccNo", 12},
                       {"Name", "KHAN TRADERS"},
                       {"Address", "MAIN ROAD"},
                       {"CNIC", "42101"}});
        // The stored bonus of 1 does not show on this roll: the expected quantity is 10. The
        // personal form, fed by the same helper, prints quantity plus bonus.
        f.workRow("LastInv", f.key(), 1, "Panadol", 10, 25, 10, 225);
        f.workRow("LastInv", "[ OTHER ]", 1, "Other", 5, 1, 0, 5);
        // No invoice 9 is stored. The number is only printed, in Label14, and the lines have to
        // come from LastInv because saved is false.
        DocumentLayoutCall call = callOf(DocumentMember::LastSaleThermal, "rptInvThermUS", 9);
        call.saved = false;
        call.accNo = customerRow ? 12 : 1;
        call.accountText = customerRow ? "12" : "1";
        call.customerName = "CASH SALE";
        call.customerAddress = "SHOP";
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label7"), label7);
        QCOMPARE(text(r, "Label25"), label25);
        QCOMPARE(text(r, "Label14"), QString("9"));
        QCOMPARE(text(r, "Label8"), QString("25.00"));
        QCOMPARE(r.bandLines("Section1"), QStringList{"PANADOL | 25.00 | 10 | 225.00 | 10.00"});
    }

    // The personal form: a saved invoice prints the sum of its lines and quantity plus bonus;
    // the unsaved list prints the window's header at the time of printing and this
    // workstation's copy.
    void personalSavedAndUnsaved()
    {
        MemberFixture f;
        // The unsaved form prints this clock's time, 16:45, in Label23. Without a fixed clock that
        // check would depend on when the test runs.
        f.env.clock.set(QDateTime(QDate(2026, 12, 14), QTime(16, 45)));
        insertRow(f.db(), "customer", {{"AccNo", 12}, {"PhNo", "0300-1"}});
        insertRow(f.db(), "Saleman", {{"SID", 3}, {"Name", "ALI"}, {"Address", "0333-9"}});
        f.invoice(4);
        // Ties the invoice to salesman 3, whose name and address then print in Label4 and Label5.
        f.db().exec("UPDATE InvPar SET SID = 3");
        f.line(4, 1, "Panadol", 10, 25, 10, 0, 225);
        // With the bonus of 2 the ten pieces print as 12, while the net stays 225.
        f.db().exec("UPDATE Invoice SET Bonus = 2");
        DocumentLayoutCall call = callOf(DocumentMember::Personal, "rptPersonal2", 4);
        call.showBalance = true;
        // Here Label34 is the sum before the payment, 100 + 225 = 325, and Label36 what is left
        // after it, 325 - 50 = 275.
        call.balance = {100, 225, 50, 275};
        f.print(call);
        // The checks on the saved form all come before the second print, after which last() gives
        // the unsaved form.
        const RenderedReport& saved = f.presenter.last();
        QCOMPARE(text(saved, "Label22"), QString("14-12-2026"));
        QCOMPARE(text(saved, "Label9"), QString("Contact # 0300-1"));
        QCOMPARE(text(saved, "Label4"), QString("ALI"));
        QCOMPARE(text(saved, "Label5"), QString("0333-9"));
        QCOMPARE(text(saved, "Label34"), QString("325.00"));
        QCOMPARE(text(saved, "Label36"), QString("275.00"));
        QCOMPARE(saved.bandLines("Section1"),
                 QStringList{"PANADOL | 12 | 25.00 | 1 | 10.00 | 225.00"});

        f.workRow("LastInv", f.key(), 1, "Brufen", 4, 10, 0, 40);
        f.workRow("LastInv", "[ OTHER ]", 1, "Other", 5, 1, 0, 5);
        DocumentLayoutCall unsaved = callOf(DocumentMember::Personal, "rptInvHalfP", 5);
        unsaved.saved = false;
        unsaved.accountText = "12";
        // Account 12 has a customer row, yet the window's name and address are expected in print.
        // This is the reverse of the last sale roll, where the customer row wins.
        unsaved.customerName = "WALK IN";
        unsaved.customerAddress = "BAZAAR";
        // The window holds number and name in one text. Only the name may reach Label4, so "3
        // ALI" prints as ALI.
        unsaved.salesman = "3    ALI";
        unsaved.date = QDate(2026, 12, 14);
        f.print(unsaved);
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label23"), QString("16:45"));
        QCOMPARE(text(r, "Label22"), QString("14-Dec-2026"));
        QCOMPARE(text(r, "Label25"), QString("WALK IN"));
        QCOMPARE(text(r, "Label26"), QString("BAZAAR"));
        QCOMPARE(text(r, "Label4"), QString("ALI"));
        // The second call leaves showBalance at its default, and the balance must be hidden.
        QCOMPARE(shown(r, "Label36"), false);
        // The quantity is 4 plus the bonus of 1 that workRow stores. One line in the list also
        // proves that the row of "[ OTHER ]" was not read.
        QCOMPARE(r.bandLines("Section1"), QStringList{"BRUFEN | 5 | 10.00 | 1 | 0.00 | 40.00"});
    }

    // The pad copies the printed lines to this workstation's LastInv3 rows: a sale's lines not
    // wholly returned, a return's returned lines; another workstation's rows stay.
    void padCopiesThePrintedLines_data()
    {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QStringList>("copy");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("units");
        QTest::newRow("sale") << false << QStringList{"1 Panadol 3", "2 Disprin 4"}
                              << "S A L E    I N V O I C E"
                              << "Units :9";
        QTest::newRow("return") << true << QStringList{"1 Brufen 2"} << "RETURN INVOICE"
                                << "Units :2";
    }
    void padCopiesThePrintedLines()
    {
        QFETCH(bool, isReturn);
        QFETCH(QStringList, copy);
        QFETCH(QString, title);
        QFETCH(QString, units);
        MemberFixture f;
        insertRow(f.db(), "customer", {{"AccNo", 12}, {"CNIC", "42101"}});
        f.workRow("LastInv3", "[ OTHER ]", 1, "Other", 5, 1, 0, 5);
        // An old row under this workstation's own key. The print must replace the copy and not add
        // to it, so "Stale" may not appear in the result.
        f.workRow("LastInv3", f.key(), 1, "Stale", 5, 1, 0, 5);
        f.invoice(4);
        if (isReturn) {
            f.line(4, 1, "Brufen", 2, 10, 0, 0, 20, true);
        } else {
            f.line(4, 1, "Panadol", 3, 10, 0, 0, 30);
            f.line(4, 2, "Brufen", 2, 10, 0, 0, 20);
            f.db().exec("UPDATE Invoice SET Ret = 2 WHERE nbr = 2"); // wholly returned
            f.line(4, 3, "Disprin", 4, 10, 0, 0, 40);
        }
        f.ticks.ticked << "WarPrint2";
        DocumentLayoutCall call = callOf(DocumentMember::Pad, "rptInv3", 4);
        call.isReturn = isReturn;
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.padCopy(f.key()), copy);
        QCOMPARE(f.padCopy("[ OTHER ]"), QStringList{"1 Other 5"});
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label18"), title);
        QCOMPARE(text(r, "Label24"), QString("12,   (CNIC:42101)"));
        QCOMPARE(text(r, "Label25"), QString("KHAN TRADERS"));
        QCOMPARE(text(r, "Label19"), units);
        // The report prints as many lines as were copied: two for the sale, though three are
        // stored.
        QCOMPARE(r.bandLines("Section1").size(), copy.size());
        // Warranty 2 prints nothing on the pad.
        QCOMPARE(shown(r, "Label29"), false);
    }

    // A fault before commit leaves this workstation's copy as it was, and reaches the caller.
    void padFaultLeavesTheCopy()
    {
        MemberFixture f;
        f.workRow("LastInv3", f.key(), 1, "Stale", 5, 1, 0, 5);
        f.invoice(4);
        f.line(4, 1, "Panadol", 3, 10, 0, 0, 30);
        // A copy of the fixture's context, changed for this print only. It is handed straight to
        // printDocumentLayout, because f.print takes just the call and leaves no place for the
        // hook.
        printing::DocumentPrintContext context = f.context();
        context.beforeCommit = [] {
            throw DbError("disk full");
        };
        bool thrown = false;
        try {
            printDocumentLayout(context, callOf(DocumentMember::Pad, "rptInv3", 4));
        } catch (const std::exception&) {
            thrown = true;
        }
        QVERIFY(thrown);
        // The old row is still there only if removing it and writing the new rows belong to one
        // transaction that is rolled back. Were the old rows cleared outside it, the list would be
        // empty here.
        QCOMPARE(f.padCopy(f.key()), QStringList{"1 Stale 5"});
        // The fault comes before anything reaches the presenter, so no report is shown for a copy
        // that was not stored.
        QVERIFY(f.presenter.shown.empty());
        VZ_VERIFY_PROMPT(f.env);
    }

    // Companies 7, 2, 7 print company 2 first and are renumbered 1, 2, 3; a line of a missing
    // company moves to 0 and prints under "General" though no company row 0 exists.
    void companyWiseRenumbers()
    {
        MemberFixture f;
        f.db().exec("DELETE FROM company WHERE SNO = 0");
        f.company(2, "GSK");
        f.company(7, "ABBOTT");
        f.ticks.ticked << "Prp";
        f.invoice(4);
        f.line(4, 1, "Panadol", 3, 10, 0, 0, 30);
        f.line(4, 2, "Brufen", 2, 10, 0, 0, 20);
        f.line(4, 3, "Disprin", 4, 10, 0, 0, 40);
        f.line(4, 4, "Gone", 1, 10, 0, 0, 10);
        // The lines get companies 7, 2, 7 and 9 in the order of their numbers. No company row 9 is
        // stored, which makes "Gone" the line of a missing company.
        f.setCompany(4, 1, 7);
        f.setCompany(4, 2, 2);
        f.setCompany(4, 3, 7);
        f.setCompany(4, 4, 9);
        DocumentLayoutCall call = callOf(DocumentMember::ByCompany, "InvRepC", 4);
        // The second figure agrees with the lines, 30 + 20 + 40 + 10 = 100. Label39 prints 500 +
        // 100 = 600 and Label34 what remains after 20, 580.
        call.balance = {500, 100, 20, 580};
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        // Panadol and Disprin share company 7 and keep their former order as 2 and 3. Gone gets
        // the last number although its company ends as 0, the place its old 9 has behind 7.
        QCOMPARE(f.invoiceLines(4),
                 QStringList({"1 Brufen 2", "2 Panadol 7", "3 Disprin 7", "4 Gone 0"}));
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.title, QString("Company wise Invoice Report"));
        // The printed groups follow the new company values 0, 2, 7. General therefore comes first,
        // and its line heads the report even though it carries the highest number.
        QCOMPARE(r.texts("txtCmpName"), QStringList({"General", "GSK", "ABBOTT"}));
        QCOMPARE(r.texts("Text3"), QStringList({"Gone", "Brufen", "Panadol", "Disprin"}));
        QCOMPARE(text(r, "Label34"), QString("580.00"));
        QCOMPARE(text(r, "Label39"), QString("600.00"));
    }

    // A fault before commit leaves the numbers; the viewer's print hides the balance and prints
    // twice directly.
    void companyWiseFaultAndViewer()
    {
        MemberFixture f;
        // The companies are stored with 7 before 2, and the lines likewise, so the order expected
        // at the end can only come from sorting by company number.
        f.company(7, "ABBOTT");
        f.company(2, "GSK");
        f.invoice(4);
        f.line(4, 1, "Panadol", 3, 10, 0, 0, 30);
        f.line(4, 2, "Brufen", 2, 10, 0, 0, 20);
        f.setCompany(4, 1, 7);
        f.setCompany(4, 2, 2);
        printing::DocumentPrintContext faulty = f.context();
        faulty.beforeCommit = [] {
            throw DbError("disk full");
        };
        // Unlike the pad, this member turns the fault into a message and does not throw, so there
        // is no try block. The expectation has to be registered before the print that raises it.
        f.env.prompt.expectMessage("Print Error");
        printDocumentLayout(faulty, callOf(DocumentMember::ByCompany, "InvRepC", 4));
        // Both the numbers and the companies are as they were stored, so the renumbering was
        // rolled back as a whole.
        QCOMPARE(f.invoiceLines(4), QStringList({"1 Panadol 7", "2 Brufen 2"}));

        // The second print runs on the same fixture after the failed one. With mnuPrtD ticked its
        // report lands in the presenter's printed list.
        f.ticks.ticked << "Prp"
                       << "mnuPrtD";
        DocumentLayoutCall call = callOf(DocumentMember::ByCompany, "InvRepC", 4);
        call.sourceKind = 1;
        call.printTwice = true;
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        // Printing twice means one job with two copies, not two jobs.
        QCOMPARE(f.presenter.printed.size(), size_t(1));
        QCOMPARE(f.presenter.printed[0].copies, 2);
        QCOMPARE(shown(f.presenter.printed[0].report, "Label34"), false);
        // The same invoice is renumbered now that nothing interrupts the commit, so the earlier
        // fault left nothing behind that blocks a later print.
        QCOMPARE(f.invoiceLines(4), QStringList({"1 Brufen 2", "2 Panadol 7"}));
    }

    // Cards on the family's layouts: saved from stcard or StockReturn, unsaved from this
    // workstation's ChngStock with the entry window's supplier; no warranty, no salesman.
    void cardBranches_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("line");
        // Six at 20 make 120; the 5% discount is 6.00, the last column, and leaves 114.00. The tax
        // of 1.00 has its own column and is not part of that total.
        QTest::newRow("card") << true << false << "PURCHASE CARD"
                              << "ZAHID SUPPLIERS"
                              << "1 | 6 | 2 | SURBEX | C9 | 20.00 | 1.00 | 5.00% | 114.00 | 6.00";
        QTest::newRow("return") << true << true << "PURCHASE RETURN"
                                << "ZAHID SUPPLIERS"
                                << "1 | 6 | 2 | SURBEX | C9 | 20.00 | 1.00 | 5.00% | 114.00 | 6.00";
        // The unsaved line has eight columns against ten, without batch and tax. Four at 20 with
        // no discount give 80.00.
        QTest::newRow("unsaved") << false << false << "PURCHASE CARD"
                                 << "NEW SUPPLIER"
                                 << "1 | 4 | 1 | SURBEX | 20.00 | 0.00% | 80.00 | 0.00";
    }
    void cardBranches()
    {
        QFETCH(bool, saved);
        QFETCH(bool, isReturn);
        QFETCH(QString, title);
        QFETCH(QString, supplier);
        QFETCH(QString, line);
        MemberFixture f;
        f.ticks.ticked << "WarPrint";
        // Stored for the unsaved case too, just as the ChngStock rows are stored for the saved
        // ones. Both sources hold a Surbex line with different quantities, 6 and 4, so a print
        // from the wrong table shows at once.
        f.cardLine(isReturn ? "StockReturn" : "stcard", 3, 1, "Surbex", 6, 20, 114);
        f.workRow("ChngStock", f.key(), 1, "Surbex", 4, 20, 0, 80);
        // For ChngStock workRow fills TP only. This gives STP the same price, so 20.00 is expected
        // whichever of the two columns is read. It runs before the other workstation's row is
        // added and does not touch it.
        f.db().exec("UPDATE ChngStock SET STP = TP");
        f.workRow("ChngStock", "[ OTHER ]", 1, "Other", 5, 1, 0, 5);
        DocumentLayoutCall call = DocumentFixture::fullCall(3);
        call.sourceKind = 3;
        call.saved = saved;
        call.isReturn = isReturn;
        // The window's account and name are passed in each case. A saved card must ignore them and
        // print its own 7 and ZAHID SUPPLIERS.
        call.accountText = "44";
        call.customerName = "NEW SUPPLIER";
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label18"), title);
        QCOMPARE(text(r, "Label1"), QString("Card:"));
        QCOMPARE(text(r, "Label24"), QString(saved ? "7" : "44"));
        QCOMPARE(text(r, "Label25"), supplier);
        QCOMPARE(text(r, "Label28"), QString(" "));
        QCOMPARE(shown(r, "Label29"), false);
        QCOMPARE(r.bandLines("Section1"), QStringList{line});
        QCOMPARE(text(r, "Label19"), QString("Items : 1"));
        QCOMPARE(text(r, "Label31"), QString(saved ? "114.00" : "80.00"));
    }

    // The purchase roll: a return's title, the card's supplier, and an empty address for a
    // supplier without one; no supplier's address is stored.
    void purchaseThermal()
    {
        MemberFixture f;
        // Neither supplier gets an address. Supplier 7 is the one on the card; supplier 8 is there
        // to show that rows the print does not concern stay unchanged as well.
        insertRow(f.db(), "Topay", {{"AccNo", 7}, {"Name", "ZAHID SUPPLIERS"}});
        insertRow(f.db(), "Topay", {{"AccNo", 8}, {"Name", "OTHER SUPPLIERS"}});
        f.cardLine("StockReturn", 3, 1, "Surbex", 6, 20, 114);
        DocumentLayoutCall call = callOf(DocumentMember::PurchaseThermal, "rptPurchTherm1", 3);
        call.isReturn = true;
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label3"), QString("PURCH. RETURN"));
        QCOMPARE(text(r, "Label7"), QString("7/ZAHID SUPPLIERS"));
        QCOMPARE(text(r, "Label25"), QString(""));
        // The quantity column holds stock plus bonus, 6 + 2 = 8, while the total stays the card's
        // 114.00.
        QCOMPARE(r.bandLines("Section1"), QStringList{"SURBEX | 20.00 | 8 | 114.00 | 5.00"});
        // The empty address belongs to the printout only. Both addresses must still be NULL
        // afterwards; a print that wrote the empty text back would change the first row.
        QCOMPARE(
            queryRows(f.db(), "SELECT AccNo, Address FROM Topay WHERE AccNo > 0 ORDER BY AccNo"),
            QStringList({"7|NULL", "8|NULL"}));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file;
// without it the class's meta-object code would not be linked in.
VZ_TEST(DocumentMembersTest)
#include "tst_document_members.moc"
