#include "RegisterFixture.h"

#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

using namespace vz;
using namespace vz::test;

namespace {

struct PurchaseRegisterLogic : RegisterLogic<distribution::PurchaseRegister> {
    PurchaseRegisterLogic() { start(); }
    QString totals() const
    {
        return reg->screen().text("Label2") + "|" + reg->screen().text("Label6") + "|" +
               reg->screen().text("Label7");
    }
};

// A line of card 9 of 13 March from supplier 7: `units` of B1 at 4.00, bought at `per` less
// `disc` percent.
void addBoltLine(Database& db, int sno, int units, double per, double disc)
{
    insertRow(db, "stcard",
              {{"nbr", 9},
               {"SNO", sno},
               {"dat", QDate(2026, 3, 13)},
               {"Party", 7},
               {"ItemCode", "B1"},
               {"ItemName", "Bolt one"},
               {"TP", 4.0},
               {"Per", per},
               {"Stock", units},
               {"Bonus", 0},
               {"Disc", disc},
               {"Total", units * per},
               {"Cmp", 6}});
}

// The controls of a frame that stand over its caption.
QStringList coveringTitle(QGroupBox* frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    QStringList covering;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->geometry().intersects(title))
            covering << child->objectName();
    }
    return covering;
}

} // namespace

// The purchase register: five filters over the card lines, the two lists with their totals, the
// report under purchase captions and the supplier's remaining stock.
class PurchaseRegisterTest : public QObject {
    Q_OBJECT
private slots:
    // Two lines of one item in one card, stored out of their order, are listed in the order of
    // their line numbers, alike on every engine.
    void linesOfOneItemFollowTheirNumbers()
    {
        PurchaseRegisterLogic f;
        for (const auto& [sno, units] : {std::pair{2, 30}, std::pair{1, 12}})
            addBoltLine(f.env.db(), sno, units, 4.0, 0.0);
        f.tick("Check2");
        f.set("Text4", "9");
        f.set("Text5", "9");
        QCOMPARE(f.shownList(), (QStringList{"13-Mar-26|9|B1|Bolt one|12|4.00|4.00|0.00|48.00",
                                             "13-Mar-26|9|B1|Bolt one|30|4.00|4.00|0.00|120.00"}));
        VZ_VERIFY_PROMPT(f.env);
    }

    void listsFiltersAndTotals_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");
        const QString a1 = "03-Mar-26|7|A1|Amoxil|105|9.50|9.31|2.00|950.00";
        const QString a2 = "03-Mar-26|7|A2|Brufen|10|15.25|15.25|0.00|152.50";
        const QString b1 = "12-Mar-26|8|B1|Bolt one|20|4.00|3.80|5.00|76.00";
        QTest::newRow("no filter") << false << ""
                                   << ""
                                   << "" << QStringList{a1, a2, b1} << "1178.50|Total Disc:|23.00";
        QTest::newRow("grouped") << true << ""
                                 << ""
                                 << ""
                                 << QStringList{"A1|Amoxil|105|9.50|9.31|19.00|950.00",
                                                "A2|Brufen|10|15.25|15.25|0.00|152.50",
                                                "B1|Bolt one|20|4.00|3.80|4.00|76.00"}
                                 << "1178.50|Total Disc:|23.00";
        QTest::newRow("dates") << false << "Check1"
                               << "DTP1"
                               << "2026-03-05" << QStringList{b1} << "76.00|Total Disc:|4.00";
        QTest::newRow("cards") << false << "Check2"
                               << "Text4"
                               << "8" << QStringList{b1} << "76.00|Total Disc:|4.00";
        QTest::newRow("company") << false << "Check4"
                                 << "Combo2"
                                 << "5      Acme" << QStringList{a1, a2}
                                 << "1102.50|Total Disc:|19.00";
        // A supplier code of one digit matches its cards.
        QTest::newRow("supplier") << false << "Check5"
                                  << "Combo3"
                                  << "7      Noor Pharma" << QStringList{b1}
                                  << "76.00|Total Disc:|4.00";
        QTest::newRow("item") << false << "Check7"
                              << "Text1"
                              << "A2" << QStringList{a2} << "152.50|Total Disc:|0.00";
        QTest::newRow("no such item") << false << "Check7"
                                      << "Text1"
                                      << "Q9" << QStringList{} << "0.00|Total Disc:|0.00";
    }
    void listsFiltersAndTotals()
    {
        QFETCH(bool, grouped);
        QFETCH(QString, tick);
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        PurchaseRegisterLogic f;
        QCOMPARE(f.screen().text("Text5"), QString("8"));
        if (grouped)
            f.reg->clicked("Option2");
        if (!tick.isEmpty()) {
            f.tick(tick);
            f.set(control, value);
        }
        QCOMPARE(f.shownList(), rows);
        QCOMPARE(f.totals(), totals);
        VZ_VERIFY_PROMPT(f.env);
    }

    void reportsUnderPurchaseCaptions()
    {
        PurchaseRegisterLogic f;
        f.reg->clicked("Command2");
        const RenderedReport detailed = f.presenter.last();
        QCOMPARE(detailed.name, QString("rptSale"));
        QCOMPARE(detailed.texts("Label9"), QStringList{"P U R C H A S E   R E P O R T"});
        QCOMPARE(detailed.texts("Label11").value(0), QString("Inv No #   All "));
        QCOMPARE(detailed.texts("Label14").value(0), QString("Parties : All"));
        QVERIFY(detailed.texts("Label12").isEmpty());
        QVERIFY(detailed.texts("Label15").isEmpty());
        QCOMPARE(detailed.texts("Cap6").value(0), QString("TP"));
        QCOMPARE(detailed.texts("Cap7").value(0), QString("Cost"));
        QCOMPARE(detailed.texts("Label21").value(0), QString("Disc"));
        QCOMPARE(detailed.texts("Text6"), (QStringList{"9.50", "15.25", "4.00"}));
        QCOMPARE(detailed.texts("Label18"), QStringList{"1178.50"});
        QCOMPARE(detailed.texts("Label20"), QStringList{"23.00"});

        f.tick("Check2");
        f.set("Text4", "7");
        f.set("Text5", "7");
        f.tick("Check5");
        f.set("Combo3", "20      Karim Pharma");
        f.reg->clicked("Option2");
        f.reg->clicked("Command2");
        const RenderedReport grouped = f.presenter.last();
        QCOMPARE(grouped.name, QString("rptSale2"));
        QCOMPARE(grouped.texts("Label11").value(0), QString("From Card No # 7  To Card No # 7"));
        QCOMPARE(grouped.texts("Label14").value(0), QString("Supplier : 20      KARIM PHARMA"));
        QCOMPARE(grouped.texts("Label1").value(0), QString("DVal"));
        QCOMPARE(grouped.texts("Cap3").value(0), QString("Qty"));
        QCOMPARE(grouped.texts("Text4"), (QStringList{"9.50", "15.25"}));
        QCOMPARE(grouped.texts("Label2"), QStringList{"19.00"});
        QCOMPARE(grouped.texts("Label18"), QStringList{"1102.50"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // "Report" from the window's button on a card of many lines: the lines are read and laid
    // out on a worker, the first page shown while the rest is still built (the build held at its
    // second page until then), and the footer's totals, added up in the same pass, equal the
    // stored lines' sums. "Show List" adds up its totals on a worker too.
    void reportAndTotalsBesideTheWindow()
    {
        RegisterFixture f;
        for (int sno = 1; sno <= 150; ++sno)
            addBoltLine(f.env.db(), sno, 2, 3.8, 2.5);
        f.presenter.holdAtPage = 2;
        const QPointer<distribution::frmPRC> window = f.shownWindow<distribution::frmPRC>();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(window);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& shown = f.presenter.last();
        QVERIFY(shown.pageCount() >= 3);
        QVERIFY2(f.presenter.pagesWhenShown.front() <= 2,
                 qPrintable(QString::number(f.presenter.pagesWhenShown.front())));
        QCOMPARE(f.presenter.grown.value(f.presenter.grown.size() - 1), true);
        QCOMPARE(shown.texts("Text2").size(), 3 + 150);
        QCOMPARE(shown.texts("Label18"), QStringList{"2318.50"});
        QCOMPARE(shown.texts("Label20"), QStringList{"53.00"});

        window->control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Totals"));
        QCOMPARE(shownText(window->control("Label2")), QString("2318.50"));
        QCOMPARE(shownText(window->control("Label7")), QString("53.00"));
        VZ_VERIFY_PROMPT(f.env);
        window->close();
    }

    // Every item ever bought from the supplier, with its present stock, zero or below too; the
    // supplier's tick is set when it was not.
    void supplierRemainingStock()
    {
        PurchaseRegisterLogic f;
        f.set("Combo3", "20      Karim Pharma");
        QVERIFY(!f.screen().control("Frame7").enabled);
        f.reg->clicked("Command4");
        QCOMPARE(f.screen().text("Check5"), QString("1"));
        QVERIFY(f.screen().control("Frame7").enabled);
        const RenderedReport stock = f.presenter.last();
        QCOMPARE(stock.name, QString("rptSupSt"));
        QCOMPARE(stock.texts("Label1"), QStringList{"Supplier : 20      Karim Pharma"});
        QCOMPARE(stock.bandLines("Section1"), (QStringList{"A1 | Amoxil | 10.00 | 90 | 900.00",
                                                           "A2 | Brufen | 15.25 | 0 | 0.00"}));
        QCOMPARE(stock.texts("Label6"), QStringList{"900.00"});
        // Already ticked, the tick and its frame stay as they are.
        f.set("Combo3", "7      Noor Pharma");
        f.reg->clicked("Command4");
        QCOMPARE(f.screen().text("Check5"), QString("1"));
        QVERIFY(f.screen().control("Frame7").enabled);
        QCOMPARE(f.presenter.last().bandLines("Section1"),
                 QStringList{"B1 | Bolt one | 4.00 | -2 | -8.00"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // The window by keys: the supplier ticked and chosen by the arrow keys, the grouped list,
    // then the supplier's stock.
    void windowRoad()
    {
        RegisterFixture f;
        QPointer<distribution::frmPRC> window =
            new distribution::frmPRC(f.env.session(), f.hooks());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->resize(1366, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(checkWindow(window, visiblePart(window)), QStringList());
        QCOMPARE(coveringTitle(qobject_cast<QGroupBox*>(window->control("Frame2"))), QStringList());
        window->control("Check5")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(window->control("Frame7")->isEnabled());
        window->control("Combo3")->setFocus();
        keys::press(Qt::Key_Home);
        while (!shownText(window->control("Combo3")).startsWith("7 ")) {
            keys::press(Qt::Key_Down);
            // A key that found no widget with the keyboard would go round for ever.
            if (QTest::currentTestFailed())
                return;
        }
        QTest::mouseClick(window->control("Option2"), Qt::LeftButton);
        window->control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        auto* grid = qobject_cast<QueryGrid*>(window->control("MSG"));
        QCOMPARE(registerRows(*grid), QStringList{"B1|Bolt one|20|4.00|3.80|4.00|76.00"});
        QCOMPARE(shownText(window->control("Label2")), QString("76.00"));
        QCOMPARE(shownText(window->control("Label7")), QString("4.00"));
        // The report's preview is named for the purchases, not for the sale layout it uses.
        window->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(f.presenter.last().name, QString("rptSale2"));
        QCOMPARE(f.presenter.last().title, QString("Purchase Report"));
        window->control("Command4")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(f.presenter.last().name, QString("rptSupSt"));
        VZ_VERIFY_PROMPT(f.env);
        delete window.data();
    }
};

VZ_TEST(PurchaseRegisterTest)
#include "tst_purchase_register.moc"
