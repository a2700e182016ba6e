// Which document layout the print-style ticks choose for the invoice window's invoice, and the
// arguments it is called with.

#include "DocumentMemberData.h"
#include "printing/InvoicePrintRequest.h"
#include "support/FakeTicks.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::FakeTicks;

// Feeds sets of tick names and an invoice request to chooseInvoiceLayout and checks the layout
// call that comes back, without printing anything. The data method fills a table, and Qt Test runs
// memberByTicks once for each row, with fresh ticks and a fresh request, so no row depends on
// another. The last test needs no table: it asks twice with one request and changes only the ticks
// in between.
class InvoiceLayoutChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void memberByTicks_data()
    {
        // Rows stream their values in the order of these columns, and QFETCH finds them by name
        // and type, so a change here must be matched in every row and in memberByTicks.
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("account");
        QTest::addColumn<DocumentMember>("member");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("showBalance");

        using M = DocumentMember;
        const QStringList none;
        QTest::newRow("no style") << none << true << "12" << M::Full << "rptInv" << false;
        QTest::newRow("Full Page")
            << QStringList{"mnuFullpage"} << true << "12" << M::Full2 << "rptInv2" << false;
        QTest::newRow("distribution, balance")
            << QStringList{"mnuDistMono", "Prp"} << true << "12" << M::Dist << "rptInvDist" << true;
        QTest::newRow("smart before thermal") << QStringList{"mnuSmartInv", "mnuThermal"} << true
                                              << "12" << M::Smart << "rptInvSmart" << false;
        // Two style ticks at once pin the precedence: batch expiry wins over the full page, which
        // alone would give Full2.
        QTest::newRow("batch expiry") << QStringList{"mnuBEP", "mnuFullpage"} << true << "12"
                                      << M::BatchExp << "rptInvExp" << false;
        QTest::newRow("personal") << QStringList{"mnuPersonal", "Prp"} << true << "12"
                                  << M::Personal << "rptPersonal2" << true;
        // Shares the member Personal with the row above, so only the report name tells the two
        // apart.
        QTest::newRow("half paper")
            << QStringList{"mnuHalfP"} << true << "12" << M::Personal << "rptInvHalfP" << false;
        QTest::newRow("official pad")
            << QStringList{"mnuMemo"} << true << "12" << M::Pad << "rptInv3" << false;
        // "Prp" is ticked, yet no balance is expected: this layout call goes without it.
        QTest::newRow("company wise") << QStringList{"mnuCmpStyl", "Prp"} << true << "12"
                                      << M::ByCompany << "InvRepC" << false;
        QTest::newRow("thermal 1, credit account") << QStringList{"mnuThermal", "Prp"} << true
                                                   << "12" << M::Thermal1 << "rptInvTherm1" << true;
        // Account 3 drops the balance here despite "Prp". The next row keeps it for the same
        // account on Full, and "thermal short" keeps it for account 12 on Thermal2.
        QTest::newRow("thermal 2, counter sale") << QStringList{"mnuTherm2", "Prp"} << true << "3"
                                                 << M::Thermal2 << "rptInvTherm2" << false;
        QTest::newRow("laser, counter sale")
            << QStringList{"Prp"} << true << "3" << M::Full << "rptInv" << true;
        QTest::newRow("full page short")
            << QStringList{"mnuFPShort"} << true << "12" << M::Short << "rptInvShort" << false;
        QTest::newRow("thermal short") << QStringList{"mnuThShort", "Prp"} << true << "12"
                                       << M::Thermal2 << "rptInvThermShort" << true;
        // Before the save, the batch expiry tick gives the same call as no style at all, and "Prp"
        // does not bring the balance.
        QTest::newRow("unsaved, batch expiry") << QStringList{"mnuBEP", "Prp"} << false << "12"
                                               << M::Personal << "rptPersonal2" << false;
        QTest::newRow("unsaved, thermal 2") << QStringList{"mnuTherm2"} << false << "12"
                                            << M::LastSaleThermal << "rptInvThermUS" << false;
        QTest::newRow("unsaved, no style")
            << none << false << "12" << M::Personal << "rptPersonal2" << false;
    }
    void memberByTicks()
    {
        QFETCH(QStringList, ticks);
        QFETCH(bool, saved);
        QFETCH(QString, account);
        QFETCH(DocumentMember, member);
        QFETCH(QString, report);
        QFETCH(bool, showBalance);
        FakeTicks options;
        for (const QString& t : ticks)
            options.ticked << t;
        InvoicePrintRequest request;
        request.invNo = 7;
        request.saved = saved;
        request.accountText = account;
        // The figures agree with each other: 500 + 33 - 20 = 513.
        request.balance = {500, 33, 20, 513};
        request.totalText = "33.00";
        request.salesman = "1      ALI";

        const std::optional<DocumentLayoutCall> call = chooseInvoiceLayout(options, request);
        // QVERIFY leaves the method on failure, so the dereferences below never meet an empty
        // optional.
        QVERIFY(call);
        QCOMPARE(call->member, member);
        QCOMPARE(call->report, report);
        QCOMPARE(call->showBalance, showBalance);
        QCOMPARE(call->saved, saved);
        QCOMPARE(call->docNo, 7);
        QCOMPARE(call->sourceKind, 0);
        // The figures are passed on even in rows where showBalance is false; the flag alone
        // differs.
        QCOMPARE(call->balance, request.balance);
        QCOMPARE(call->shortForm, false);
        QCOMPARE(call->printTwice, false);
        QCOMPARE(call->salesman, QString("1      ALI"));
        // The account text "12" must arrive as the number 12.
        if (member == DocumentMember::LastSaleThermal)
            QCOMPARE(call->accNo, 12);
    }

    // The text printing tick leaves the layouts out; a return passes its flag on.
    void textTickAndReturn()
    {
        FakeTicks options;
        InvoicePrintRequest request;
        request.invNo = -3;
        request.saved = true;
        request.isReturn = true;
        request.totalText = "56.60";
        // A return's amount is negative: 100 - 56.6 - 0 = 43.4.
        request.balance = {100, -56.6, 0, 43.4};
        const auto call = chooseInvoiceLayout(options, request);
        QVERIFY(call);
        QVERIFY(call->isReturn);
        QCOMPARE(call->docNo, -3);
        QCOMPARE(call->balance, request.balance);
        // Added to the same options after a successful choice, so this tick alone accounts for the
        // empty result.
        options.ticked << "Drpt";
        QVERIFY(!chooseInvoiceLayout(options, request));
    }
};

VZ_TEST(InvoiceLayoutChoiceTest)
#include "tst_invoice_layout_choice.moc"
