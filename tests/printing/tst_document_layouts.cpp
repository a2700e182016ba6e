// The document layouts' common steps on the default invoice layout, read from the rendered
// model: header, totals, balance block, warranty, headings, returns, direct print and errors.

#include "DocumentFixture.h"
#include "DocumentMemberData.h"
#include "support/TestMain.h"

#include "platform/AppPaths.h"
#include "report/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::DocumentFixture;
using vz::test::itemOf;
using vz::test::shown;
using vz::test::text;
using vz::test::topInBand;

class DocumentLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    // Header, lines and totals of a saved two-line invoice, with the balance block.
    void savedInvoiceWithBalance()
    {
        DocumentFixture f;
        f.invoice(5);
        f.line(5, 2, "Panadol", 3, 10, 10, 2, 33);
        f.line(5, 1, "Brufen", 2, 12.5, 0, 1, 25);
        DocumentLayoutCall call = DocumentFixture::fullCall(5);
        call.showBalance = true;
        call.balance = {500, 58, 20, 538};
        f.print(call);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.title, QString("Invoice"));
        QCOMPARE(text(r, "Label18"), QString("S A L E    I N V O I C E"));
        QCOMPARE(text(r, "Label6"), QString("5"));
        QCOMPARE(text(r, "Label24"), QString("12"));
        // No customer row: an empty CNIC.
        QCOMPARE(text(r, "Label25"), QString("KHAN TRADERS,   (CNIC:)"));
        QCOMPARE(text(r, "Label26"), QString("MAIN ROAD"));
        QCOMPARE(text(r, "Label22"), QString("14- Dec - 2026"));
        QCOMPARE(text(r, "Label28"), QString("1      ALI"));
        // Lines by serial, names in capitals, the rate as a percentage, the discount amount.
        QCOMPARE(r.bandLines("Section1"),
                 QStringList({"1 | 2 | 0 | BRUFEN | B1 | 12.50 | 1.00 | 0.00% | 25.00 | 0.00",
                              "2 | 3 | 0 | PANADOL | B1 | 10.00 | 2.00 | 10.00% | 33.00 | 3.00"}));
        QCOMPARE(text(r, "Label19"), QString("Items : 2"));
        QCOMPARE(text(r, "Label31"), QString("58.00"));
        QCOMPARE(text(r, "Label30"), QString("3.00"));
        QCOMPARE(text(r, "Label35"), QString("8.00"));
        QCOMPARE(text(r, "Label36"), QString("500.00"));
        QCOMPARE(text(r, "Label37"), QString("20.00"));
        QCOMPARE(text(r, "Label21"), QString("Grand Total :"));
        QCOMPARE(text(r, "Label42"), QString("558.00"));
        QCOMPARE(text(r, "Label38"), QString("538.00"));
    }

    // Totals print as whole amounts, halves away from zero.
    void totalsAsWholeAmounts_data()
    {
        QTest::addColumn<double>("second");
        QTest::addColumn<QString>("net");
        QTest::newRow("56.40") << 26.40 << "56.00";
        QTest::newRow("56.60") << 26.60 << "57.00";
        QTest::newRow("56.50") << 26.50 << "57.00";
    }
    void totalsAsWholeAmounts()
    {
        QFETCH(double, second);
        QFETCH(QString, net);
        DocumentFixture f;
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 0, 0, 30);
        f.line(1, 2, "Brufen", 2, 13.2, 0, 0, second);
        f.print(DocumentFixture::fullCall(1));
        QCOMPARE(text(f.presenter.last(), "Label31"), net);
    }

    // Warranty 1 wins over 2; without either the block is hidden, and without the balance
    // block too the balance labels sit at the top of the report footer.
    void warranty_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("body");
        QTest::newRow("warranty 1") << QStringList{"WarPrint"} << "a b c d"
                                    << "body 1";
        QTest::newRow("warranty 2") << QStringList{"WarPrint2"} << "e f g h"
                                    << "body 2";
        QTest::newRow("both") << QStringList{"WarPrint", "WarPrint2"} << "a b c d"
                              << "body 1";
        QTest::newRow("none") << QStringList{} << ""
                              << "";
    }
    void warranty()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, lines);
        QFETCH(QString, body);
        DocumentFixture f;
        const QList<QPair<int, QString>> rows = {
            {43, "a"}, {44, "b"}, {45, "c"}, {82, "d"}, {47, "body 1"},
            {83, "e"}, {84, "f"}, {85, "g"}, {86, "h"}, {87, "body 2"}};
        for (const auto& [nbr, value] : rows)
            f.info(nbr, value);
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 0, 0, 30);
        f.print(DocumentFixture::fullCall(1));
        const RenderedReport& r = f.presenter.last();
        const bool printed = !lines.isEmpty();
        for (const char* name : {"Label29", "Label32", "Label33", "Label34"})
            QCOMPARE(shown(r, name), printed);
        QCOMPARE(shown(r, "Label39"), false);
        if (printed) {
            QCOMPARE(text(r, "Label32"), lines);
            QCOMPARE(text(r, "Label34"), body);
            QCOMPARE(topInBand(r, "Label39"), 500);
        } else {
            QCOMPARE(topInBand(r, "Label39"), 0);
            QCOMPARE(topInBand(r, "Line2"), 0);
        }
    }

    // Headings off: the title moves to 806 twips and the headings stay empty; on, they hold
    // the business header.
    void headings()
    {
        DocumentFixture f;
        f.env.session().globals.businessName = "AL NOOR TRADERS";
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 0, 0, 30);
        f.print(DocumentFixture::fullCall(1));
        QCOMPARE(topInBand(f.presenter.last(), "Label18"), 806);
        QCOMPARE(text(f.presenter.last(), "Lbcomp"), QString());
        f.ticks.ticked << "Cmpprt";
        f.print(DocumentFixture::fullCall(1));
        QCOMPARE(topInBand(f.presenter.last(), "Label18"), 950);
        QCOMPARE(text(f.presenter.last(), "Lbcomp"), QString("AL NOOR TRADERS"));
    }

    // A return prints its returned quantities under its own title, discount and tax over Ret.
    void returnInvoice()
    {
        DocumentFixture f;
        f.invoice(-1);
        f.line(-1, 1, "Panadol", 2, 10, 10, 2, 18, true);
        DocumentLayoutCall call = DocumentFixture::fullCall(-1);
        call.isReturn = true;
        f.print(call);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label18"), QString("RETURN INVOICE"));
        QCOMPARE(text(r, "Label6"), QString("-1"));
        QCOMPARE(r.bandLines("Section1"),
                 QStringList({"1 | 2 | 0 | PANADOL | B1 | 10.00 | 2.00 | 10.00% | 18.00 | 2.00"}));
        QCOMPARE(text(r, "Label30"), QString("2.00"));
        QCOMPARE(text(r, "Label35"), QString("4.00"));
    }

    // "Print Directly": one job of one copy on the printer, no preview.
    void printDirectly()
    {
        DocumentFixture f;
        f.ticks.ticked << "mnuPrtD";
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 0, 0, 30);
        f.print(DocumentFixture::fullCall(1));
        QCOMPARE(f.presenter.shown.size(), size_t(0));
        QCOMPARE(f.presenter.printed.size(), size_t(1));
        QCOMPARE(f.presenter.printed[0].copies, 1);
        QCOMPARE(f.presenter.printed[0].report.name, QString("rptInv"));
    }

    // A number without a saved header ends in one "Print Error" box and shows nothing.
    void missingInvoice()
    {
        DocumentFixture f;
        f.env.prompt.expectMessage("Print Error");
        f.print(DocumentFixture::fullCall(9));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.presenter.shown.size(), size_t(0));
    }

    // The members' own columns, line count or units, and balance block, on one invoice with a
    // bonus line.
    void members_data()
    {
        QTest::addColumn<DocumentMember>("member");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("count"); // Label19
        QTest::addColumn<QString>("units"); // Label20, where the member has it
        QTest::addColumn<bool>("grandTotal");
        using M = DocumentMember;
        QTest::newRow("full") << M::Full << "rptInv"
                              << "1 | 3 | 2 | PANADOL | B1 | 10.00 | 2.00 | 10.00% | 33.00 | 3.00"
                              << "Items : 2"
                              << "" << true;
        QTest::newRow("distribution")
            << M::Dist << "rptInvDist"
            << "1 | 3 | 2 | PANADOL | B1 | 10.00 | 2.00 | 10.00% | 33.00 | 3.00"
            << "Items : 2"
            << "" << true;
        QTest::newRow("short") << M::Short << "rptInvShort"
                               << "1 | 3 | PANADOL | 10.00 | 33.00"
                               << "Items : 2"
                               << "" << true;
        QTest::newRow("full page") << M::Full2 << "rptInv2"
                                   << "1 | 3 | 2 | PANADOL | B1 | 10.00 | 2.00 | 10.00 | 33.00"
                                   << "7"
                                   << "" << false;
        QTest::newRow("batch expiry")
            << M::BatchExp << "rptInvExp"
            << "1 | PANADOL | 3 | 2 | B1 | Jun-27 | 10.00 | 2.00 | 10.00 | 33.00"
            << "Invoice Total"
            << "Units : 7" << false;
    }
    void members()
    {
        QFETCH(DocumentMember, member);
        QFETCH(QString, report);
        QFETCH(QString, firstLine);
        QFETCH(QString, count);
        QFETCH(QString, units);
        QFETCH(bool, grandTotal);
        DocumentFixture f;
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 10, 2, 33);
        f.line(1, 2, "Brufen", 2, 12.5, 0, 1, 25);
        f.db().exec("UPDATE Invoice SET Bonus = 2, Expiry = ? WHERE nbr = 1",
                    {Value(QDate(2027, 6, 30))});
        DocumentLayoutCall call = DocumentFixture::fullCall(1);
        call.member = member;
        call.report = report;
        call.showBalance = true;
        call.balance = {100, 58, 0, 158};
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.name, report);
        QCOMPARE(r.bandLines("Section1").value(0), firstLine);
        QCOMPARE(text(r, "Label19"), count);
        if (!units.isEmpty())
            QCOMPARE(text(r, "Label20"), units);
        QCOMPARE(text(r, "Label38"), QString("158.00"));
        QCOMPARE(shown(r, "Label42"), grandTotal);
    }

    // The distribution layout: the monogram whenever there is one, the warranty-1 body even
    // without a warranty, warranty 2 with the signature picture.
    void distributionPictures()
    {
        DocumentFixture f;
        const QString mono = f.env.paths().path(AppPaths::Path::MonoFolder);
        QVERIFY(QDir().mkpath(mono));
        for (const char* name : {"Monogram.jpg", "Sign.jpg"}) {
            QFile file(QDir(mono).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        f.info(47, "body 1");
        f.info(87, "body 2");
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 0, 0, 30);
        DocumentLayoutCall call = DocumentFixture::fullCall(1);
        call.member = DocumentMember::Dist;
        call.report = "rptInvDist";
        f.print(call);
        const RenderedReport& plain = f.presenter.last();
        QCOMPARE(itemOf(plain, "imgMono")->image, QDir(mono).filePath("Monogram.jpg"));
        QCOMPARE(text(plain, "Label34"), QString("body 1"));
        for (const char* name : {"Label29", "Label32", "Label33", "imgSign", "Line14"})
            QVERIFY2(!shown(plain, name), name);

        f.ticks.ticked << "WarPrint2";
        f.print(call);
        const RenderedReport& second = f.presenter.last();
        QCOMPARE(text(second, "Label34"), QString("body 2"));
        QCOMPARE(itemOf(second, "imgSign")->image, QDir(mono).filePath("Sign.jpg"));
        QVERIFY(shown(second, "Label29"));
    }

    // The smart invoice: name and address in one header line, eight columns, only the net,
    // rounded to a whole amount and spelled out, and no balance block whatever the call says.
    void smartInvoice()
    {
        DocumentFixture f;
        f.env.session().globals.businessName = "VAZA TRADERS";
        f.invoice(7);
        f.line(7, 1, "Panadol", 3, 10, 10, 2, 1000.30);
        f.line(7, 2, "Brufen", 2, 12.5, 0, 1, 50.30);
        f.db().exec("UPDATE Invoice SET Batch = 'lot9' WHERE nbr = 2");
        DocumentLayoutCall call = DocumentFixture::fullCall(7);
        call.member = DocumentMember::Smart;
        call.report = "rptInvSmart";
        call.showBalance = true;
        call.balance = {100, 1051, 0, 1151};
        f.print(call);
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.title, QString("Invoice Report"));
        QCOMPARE(text(r, "Label25"), QString("KHAN TRADERS MAIN ROAD,   (CNIC:)"));
        QCOMPARE(text(r, "Label6"), QString("7"));
        QCOMPARE(text(r, "Label22"), QString("14- Dec - 2026"));
        QCOMPARE(text(r, "Label18"), QString("PO Date -"));
        QCOMPARE(r.bandLines("Section1"),
                 QStringList({"1 | PANADOL | 3 | 10.00 | B1 | 10.00 | 2.00 | 1000.30",
                              "2 | BRUFEN | 2 | 12.50 | LOT9 | 0.00 | 1.00 | 50.30"}));
        QCOMPARE(text(r, "Label31"), QString("1051.00"));
        QCOMPARE(text(r, "Label20"), QString("One Thousand Fifty One"));
        QCOMPARE(text(r, "Label24"), QString("VAZA TRADERS"));
        QVERIFY(!itemOf(r, "Label36"));
        // No warranty: its heading, lines and signature line are hidden, the note stays.
        QVERIFY(!shown(r, "Label29"));
        QVERIFY(!shown(r, "Label45"));
        QVERIFY(shown(r, "Label12"));
    }

    // The full-page layout keeps its warranty in the page footer and drops that whole band
    // when no warranty prints.
    void fullPageWarrantyBand()
    {
        DocumentFixture f;
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 0, 0, 30);
        DocumentLayoutCall call = DocumentFixture::fullCall(1);
        call.member = DocumentMember::Full2;
        call.report = "rptInv2";
        f.print(call);
        QVERIFY(f.presenter.last().bandLines("Section3").isEmpty());
        f.ticks.ticked << "WarPrint";
        f.print(call);
        QCOMPARE(f.presenter.last().bandLines("Section3").size(), 1);
    }

    // The full-page layout as a PDF: header, lines and total read back as text.
    void fullPagePdf()
    {
        DocumentFixture f;
        f.invoice(1);
        f.line(1, 1, "Panadol", 3, 10, 10, 2, 33);
        DocumentLayoutCall call = DocumentFixture::fullCall(1);
        call.member = DocumentMember::Full2;
        call.report = "rptInv2";
        f.print(call);
        QTemporaryDir dir;
        const QString file = dir.filePath("invoice.pdf");
        QVERIFY(ReportPainter::writePdf(f.presenter.last(), file));
        QProcess process;
        process.start("pdftotext", {"-layout", file, "-"});
        QVERIFY(process.waitForFinished(30000));
        const QString pdf = QString::fromUtf8(process.readAllStandardOutput());
        // pdftotext spaces the letters of the spaced-out title its own way.
        QVERIFY2(QString(pdf).remove(' ').contains("SALEINVOICE"), qPrintable(pdf));
        QVERIFY2(pdf.contains("KHAN TRADERS"), qPrintable(pdf));
        QVERIFY2(pdf.contains("PANADOL"), qPrintable(pdf));
        QVERIFY2(pdf.contains("33.00"), qPrintable(pdf));
    }
};

VZ_TEST(DocumentLayoutsTest)
#include "tst_document_layouts.moc"
