// The period summary window driven as a clerk drives it: the options by their keys, "Sho&w", the
// tabs, the grids' bold font, the figures' Hide, the report and Close.

#include "PeriodSummaryFixture.h"

#include "stock/DSale.h"
#include "support/ReadersKeptOut.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

struct PeriodSummaryRoad : PeriodSummaryFixture {
    QPointer<stock::DSale> window;

    stock::DSale& openWindow()
    {
        env.clock.set(QDateTime(today(), QTime(11, 0)));
        env.session().globals.businessName = "Vaza Traders";
        stock::PeriodSummaryHooks hooks;
        hooks.reports = &presenter;
        hooks.close = [this] {
            ++closed;
            window->close();
        };
        window = new stock::DSale(env.session(), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->resize(1000, 700);
        window->show();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the summary window did not become active");
        keys::settle();
        return *window;
    }
    ~PeriodSummaryRoad() { delete window.data(); }
    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return shownText(widget(control)); }
    QueryGrid& grid(const QString& control) const
    {
        return *qobject_cast<QueryGrid*>(widget(control));
    }
    // A click, or a double click, on the grid's first cell.
    void clickCell(const QString& control, bool twice)
    {
        QueryGrid& g = grid(control);
        const QPoint at = g.visualRect(g.model()->index(0, 1)).center();
        // A double click is a click and then the second press.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
        keys::settle();
    }
};

} // namespace

class PeriodSummaryRoadTest : public QObject {
    Q_OBJECT
private slots:
    void monthDetailByKeysAndClicks()
    {
        PeriodSummaryRoad f;
        f.addMonthOfDocuments();
        stock::DSale& w = f.openWindow();
        QCOMPARE(w.windowTitle(), QString());
        QCOMPARE(f.shown("Label3"), QString("March 14, 2026"));
        QCOMPARE(f.shown("Label4"), QString("Today Sale Report"));
        QCOMPARE(f.shown("Label2(0)"), QString("Gross Sale :        256.00"));
        QCOMPARE(f.grid("DG").rows().totalRows(), 2);
        QVERIFY(!f.widget("DTP1")->isVisible());

        // A button's marked letter clicks it as a short press does, once its press has shown.
        keys::press(Qt::Key_M, Qt::AltModifier); // "This &Month"
        QTRY_COMPARE(f.shown("Label4"), QString("This Month Sale Report"));
        QCOMPARE(f.shown("Label7"), QString("This Month Report"));
        QCOMPARE(f.shown("Label2(14)"), QString("1186.40"));
        QCOMPARE(f.shown("Label2(24)"), QString("1472"));
        QCOMPARE(gridHeader(f.grid("DG")), QString("Date:|Name|Inv No|Gross Prof|Profit|Total"));

        QTest::mouseClick(f.widget("Option2(1)"), Qt::LeftButton); // "Detail Report"
        keys::settle();
        QCOMPARE(f.grid("DG").rows().totalRows(), 3); // nothing yet
        keys::press(Qt::Key_W, Qt::AltModifier);      // "Sho&w"
        QTRY_COMPARE(f.grid("DG").rows().totalRows(), 4);
        QCOMPARE(gridRows(f.grid("DG")).value(0),
                 QString("90|Chand Medical|05-Mar-2026|C3|Calpol|1|0|1000.00|0|0|1000.00"));
        QCOMPARE(f.grid("DG").rows().totalRows(), 4);

        // The figures hide and show again by their label; the sales grid turns bold by a click.
        QTest::mouseClick(f.widget("Label9"), Qt::LeftButton);
        QVERIFY(f.widget("Label2(0)")->isHidden());
        QVERIFY(f.widget("Label2(3)")->isHidden());
        QCOMPARE(f.shown("Label9"), QString("Show"));
        QTest::mouseClick(f.widget("Label9"), Qt::LeftButton);
        QVERIFY(!f.widget("Label2(0)")->isHidden());
        f.clickCell("DG", false);
        QVERIFY(f.grid("DG").isBold());

        // The purchases' tab by its key; its grid turns bold by a double click.
        keys::press(Qt::Key_H, Qt::AltModifier); // "Purc&hase"
        QCOMPARE(qobject_cast<QTabWidget*>(f.widget("SSTab1"))->currentIndex(), 2);
        QCOMPARE(f.shown("Label5"), QString("1502.50"));
        QCOMPARE(gridHeader(f.grid("MSP")),
                 QString("Nbr|Name|Dated|Itemcode|ItemName|STP|Stock|Bonus|Total"));
        f.clickCell("MSP", true);
        QVERIFY(f.grid("MSP").isBold());

        // A date range: the pickers show; the range takes effect at "Sho&w".
        keys::press(Qt::Key_D, Qt::AltModifier); // "&Date wise"
        QTRY_VERIFY(f.widget("DTP1")->isVisible());
        QCOMPARE(f.shown("Label4"), QString("Date wise Sale Report"));
        qobject_cast<QDateEdit*>(f.widget("DTP1"))->setDate(QDate(2026, 3, 5));
        qobject_cast<QDateEdit*>(f.widget("DtP2"))->setDate(QDate(2026, 3, 5));
        keys::settle();
        keys::press(Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(f.grid("DG").rows().totalRows(), 1);
        QCOMPARE(f.shown("Label2(4)"), QString("1000.00"));

        keys::press(Qt::Key_S, Qt::AltModifier); // "&Sale"
        QTest::mouseClick(f.widget("Command4"), Qt::LeftButton);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        QCOMPARE(f.presenter.last().bandLines("Section1"),
                 QStringList{"05-March-2026 | 30 | Chand Medical | 90 | 1000.00"});
        QCOMPARE(f.presenter.last().texts("Label1"),
                 QStringList{"From : 05/03/2026  To : 05/03/2026"});

        QTest::mouseClick(f.widget("Command2"), Qt::LeftButton);
        QTRY_VERIFY(f.window.isNull());
        QCOMPARE(f.closed, 1);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The period's reads run beside the window: while another workstation holds the invoice lines
    // against every reader (PostgreSQL: SQLite keeps no reader out), the window's thread serves
    // its events under the wait box, and once the other lets go the figures and the grids are the
    // month's stored ones.
    void monthIsReadBesideTheWindow()
    {
        PeriodSummaryRoad f;
        f.addMonthOfDocuments();
        f.openWindow();
        const ReadersKeptOut other(f.env.db(), f.env.prompt, "Invoice");
        const int waitsBefore = f.env.prompt.waits().size();
        keys::press(Qt::Key_M, Qt::AltModifier); // "This &Month"
        QTRY_COMPARE(f.shown("Label4"), QString("This Month Sale Report"));
        if (other.held())
            QVERIFY2(other.letGo(), "the window's thread served no event while the month was read");
        QCOMPARE(f.env.prompt.waits().size(), waitsBefore + 1);
        QCOMPARE(f.env.prompt.waits().last().title, QString("Daily Sale"));
        QCOMPARE(f.shown("Label2(4)"), QString("1256.00"));
        QCOMPARE(f.shown("Label2(14)"), QString("1186.40"));
        QCOMPARE(f.shown("Label2(24)"), QString("1472"));
        QCOMPARE(f.grid("DG").rows().totalRows(), 3);
        QCOMPARE(f.shown("Label5"), QString("1502.50"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // "Gross Sale" and the summary's gross add the sales as the grid lists them, each at what it
    // charged: sales of lines worth 693.84 and 50.40, listed at 694.00 and 50.00, make 744.00.
    void grossSaleAddsTheSalesAsListed()
    {
        PeriodSummaryRoad f;
        addSaleInvoice(f.db(), 1, 12, "Ali Traders", PeriodSummaryFixture::today(),
                       {{"A1", "Amoxil", 4, 0, 0, 0, 100.105, 0, 0, 90, 400.42, 40.42},
                        {"B2", "Brufen", 2, 0, 0, 0, 146.71, 0, 0, 100, 293.42, 93.42}});
        addSaleInvoice(f.db(), 2, 12, "Ali Traders", PeriodSummaryFixture::today(),
                       {{"B2", "Brufen", 1, 0, 0, 0, 50.4, 0, 0, 40, 50.4, 10.4}});
        f.openWindow();
        double listed = 0;
        for (const QString& row : gridRows(f.grid("DG")))
            listed += row.section(QLatin1Char('|'), -1).toDouble();
        QCOMPARE(listed, 744.0);
        QCOMPARE(f.shown("Label2(0)"), QString("Gross Sale :        744.00"));
        QCOMPARE(f.shown("Label2(4)"), QString("744.00"));
        QCOMPARE(f.shown("Label2(14)"), QString("744.00"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The period options make one choice among themselves, the view options another: a click
    // chooses one alone and keeps it chosen when it comes again, and the arrow keys go from one
    // period to the next.
    void periodAndViewAreChosenApart()
    {
        PeriodSummaryRoad f;
        stock::DSale& w = f.openWindow();
        const auto chosen = [&w] {
            QStringList on;
            for (auto* option : w.findChildren<QRadioButton*>()) {
                if (option->isChecked())
                    on << option->objectName();
            }
            on.sort();
            return on.join(' ');
        };
        QCOMPARE(chosen(), QString("Option1(0) Option2(0)"));

        QTest::mouseClick(f.widget("Option1(1)"), Qt::LeftButton); // "This &Month"
        keys::settle();
        QCOMPARE(chosen(), QString("Option1(1) Option2(0)"));
        QCOMPARE(f.shown("Label4"), QString("This Month Sale Report"));
        QTest::mouseClick(f.widget("Option1(1)"), Qt::LeftButton);
        keys::settle();
        QCOMPARE(chosen(), QString("Option1(1) Option2(0)"));

        QTest::mouseClick(f.widget("Option2(1)"), Qt::LeftButton); // "Detail Report"
        keys::settle();
        QCOMPARE(chosen(), QString("Option1(1) Option2(1)"));

        f.widget("Option1(1)")->setFocus(Qt::TabFocusReason);
        keys::press(Qt::Key_Right);
        QCOMPARE(keys::focusName(), QString("Option1(2)"));
        QCOMPARE(chosen(), QString("Option1(2) Option2(1)"));
        QCOMPARE(f.shown("Label4"), QString("Date wise Sale Report"));
        QVERIFY(f.widget("DTP1")->isVisible());
        keys::press(Qt::Key_Left);
        keys::press(Qt::Key_Left);
        QCOMPARE(keys::focusName(), QString("Option1(0)"));
        QCOMPARE(chosen(), QString("Option1(0) Option2(1)"));
        QCOMPARE(f.shown("Label4"), QString("Today Sale Report"));
        QVERIFY(!f.widget("DTP1")->isVisible());
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(PeriodSummaryRoadTest)
#include "tst_period_summary_road.moc"
