// An invoice's discount prints the same on every layout: the sum of its lines' discounts to the
// paisa, each its gross less its discounted gross as the line's amount keeps it, so that a line's
// gross less its discount plus its tax is its amount on the page.

#include "DocumentFixture.h"
#include "support/TestMain.h"

#include <QTest>

#include <cmath>

using namespace vz;
using namespace vz::printing;
using vz::test::DocumentFixture;
using vz::test::insertRow;
using vz::test::text;

namespace {

DocumentLayoutCall discountCallOf(DocumentMember member, const QString& report, qint32 docNo)
{
    DocumentLayoutCall call;
    call.member = member;
    call.report = report;
    call.docNo = docNo;
    return call;
}

// Invoice 4: ten at 21.15 less 1 % (211.50 less 2.115), its amount 209.385 as the line was
// worked, kept as 209.39: the discount the page shows is 2.11.
struct DiscountFixture : DocumentFixture {
    DiscountFixture()
    {
        insertRow(db(), "company", {{"SNO", 7}, {"Name", "ABBOTT"}});
        invoice(4);
        line(4, 1, "Panadol", 10, 21.15, 1, 0, 209.385);
        db().exec("UPDATE Invoice SET Cmp = 7 WHERE InvNo = 4");
    }
};

qint64 discountPaisa(const QString& text)
{
    return std::llround(QString(text).remove(QLatin1Char(',')).toDouble() * 100);
}

} // namespace

class DiscountPrintedTest : public QObject {
    Q_OBJECT
private slots:
    // The full page ("Report View"): the line's discount column and the discount total.
    void reportViewPrintsThePaisa()
    {
        DiscountFixture f;
        f.print(DocumentFixture::fullCall(4));
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.bandLines("Section1"),
                 QStringList{"1 | 10 | 0 | PANADOL | B1 | 21.15 | 0.00 | 1.00% | 209.39 | 2.11"});
        QCOMPARE(text(r, "Label30"), QString("2.11"));
        // The line's gross less its discount plus its tax is the amount it prints.
        const QStringList cells = r.bandLines("Section1").value(0).split(" | ");
        QCOMPARE(
            discountPaisa(QString::number(cells.value(1).toDouble() * cells.value(5).toDouble())) -
                discountPaisa(cells.value(9)) +
                discountPaisa(
                    QString::number(cells.value(1).toDouble() * cells.value(6).toDouble())),
            discountPaisa(cells.value(8)));
    }

    void thermalPrintsThePaisa()
    {
        DiscountFixture f;
        f.print(discountCallOf(DocumentMember::Thermal1, "rptInvTherm1", 4));
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(text(r, "Label8"), QString("2.11"));
        QCOMPARE(text(r, "Label9"), QString("211.50"));
    }

    void companyWisePrintsThePaisa()
    {
        DiscountFixture f;
        f.ticks.ticked << "Prp";
        f.print(discountCallOf(DocumentMember::ByCompany, "InvRepC", 4));
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("fnDisT"), QStringList{"2.11"});
    }
};

VZ_TEST(DiscountPrintedTest)
#include "tst_discount_printed.moc"
