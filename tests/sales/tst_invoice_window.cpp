#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/ReadableText.h"
#include "sales/frmInv1.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"
#include "InvoiceFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::sales;

namespace {

// The invoice window on the fixture the counter clerk's session starts from: customer 12 with
// a balance of 500, item A1 with stock 10, cost 8, sale price 10 and sales tax 2.
struct WindowFixture : test::InvoiceFixture {
    std::unique_ptr<frmInv1> window;

    WindowFixture()
    {
        company(1, "ACME");
        customer(12, "KHAN TRADERS", 500, "MAIN ROAD", "LAHORE", "042-1", "0300-1");
        test::insertRow(db(), "AccDet",
                        {{"NBR", 1},
                         {"Entry", 1},
                         {"AccNo", 12},
                         {"CurrAmt", 500.0},
                         {"credit", 500.0},
                         {"Debit", 0.0}});
        item("A1", "PANADOL", 10, 8, 10, 1, 10, 12, 2);
    }

    frmInv1& openWindow()
    {
        // The stock recount of each lookup counts from the opening stock.
        db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
        // A database on a server is kept by the server's backup: no copy, no box.
        if (test::testBackend() == Backend::Sqlite)
            env.prompt.expectMessage("Copying data Base");
        window = std::make_unique<frmInv1>(env.session(), ticks, hooks);
        window->resize(900, 700);
        window->show();
        window->open();
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusName() const { return focused() ? focused()->objectName() : QString(); }
    QString shown(const QString& control) const
    {
        QWidget* w = window->control(control);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        return {};
    }
    // Types into the focused control and presses Enter, as the clerk does.
    void typeEnter(const QString& text)
    {
        QWidget* w = focused();
        QVERIFY(w);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }
    // From the account box: customer 12, then A1 at its price, quantity 3, discount 10.
    void typeSaleOfA1()
    {
        window->control("Text8")->setFocus();
        QTRY_COMPARE(focusName(), QString("Text8"));
        typeEnter("12");
        typeEnter("A1");
        press(Qt::Key_Return);
        typeEnter("3");
        typeEnter("10");
    }
};

// How a label's text shows as the label is drawn: "<text colour> on <background>", or "lost"
// when no pixel stands out of the background in a colour of its own.
QString howTextShows(QWidget* widget)
{
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label)
        return "no label";
    const QImage image = label->grab().toImage();
    const QColor back = image.pixelColor(0, 0);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += forms::coloursCollide(image.pixelColor(x, y), back) ? 0 : 1;
    if (inked == 0)
        return "lost";
    return label->palette().color(QPalette::WindowText).name() + " on " + back.name();
}

} // namespace

class InvoiceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void clerkTypesAnInvoice()
    {
        WindowFixture f;
        f.ticks.ticked << "DblEntDis";
        frmInv1& w = f.openWindow();
        const QDate today = f.env.clock.today();

        // Opening: today's key, the dated backup copy and the next invoice number.
        QCOMPARE(InfoStore(f.db()).read(InfoRow::FirstStartDayKey).textOr(""), dayKey(today));
        const QDir backup(f.env.paths().underData(
            QStringLiteral("DataBase/") + today.toString(QStringLiteral("dd-MMM-yyyy"))));
        if (test::testBackend() == Backend::Sqlite)
            QVERIFY2(backup.exists() && !backup.entryList(QDir::Files).isEmpty(),
                     qPrintable(backup.path()));
        QCOMPARE(f.shown("Label16"), QString("Inv # :1"));

        // The customer by account number.
        w.control("Text8")->setFocus();
        QTRY_COMPARE(f.focusName(), QString("Text8"));
        f.typeEnter("12");
        QCOMPARE(f.shown("Text10"), QString("KHAN TRADERS"));
        QCOMPARE(f.shown("Label27"), QString("500.00"));
        QCOMPARE(f.focusName(), QString("Text1(0)"));

        // A1 at price 10, quantity 3, discount 10, sales tax 2.
        f.typeEnter("A1");
        QCOMPARE(f.shown("Text2(0)"), QString("PANADOL"));
        QCOMPARE(f.shown("Text12(0)"), QString("2.00"));
        QCOMPARE(f.focusName(), QString("Text5(0)"));
        QCOMPARE(f.shown("Text5(0)"), QString("10.00"));
        f.press(Qt::Key_Return);
        QCOMPARE(f.focusName(), QString("Text3(0)"));

        // Quantity 11 is more than the stock: the clerk answers No and stays in the cell.
        f.env.prompt.expectAsk("Insufficient Stock", PromptAnswer::No,
                               "The existing stock has only 10 items + 0 Bonus. Do yuou want to "
                               "continue?");
        f.typeEnter("11");
        QCOMPARE(f.focusName(), QString("Text3(0)"));
        f.typeEnter("3");
        QCOMPARE(f.focusName(), QString("Text7(0)"));

        // A discount above 80 is refused.
        f.env.prompt.expectMessage("Extra High !!", "Extra high discount??????");
        f.typeEnter("81");
        QCOMPARE(f.focusName(), QString("Text7(0)"));
        f.typeEnter("10");

        QCOMPARE(f.shown("Text6(0)"), QString("33.00"));
        QCOMPARE(w.entry().lines().at(0, ColProfit), QString("3.00"));
        QCOMPARE(f.shown("SBG1(12)"), QString("3"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        QCOMPARE(f.shown("SBG1(16)"), QString("533"));
        QCOMPARE(f.focusName(), QString("Text1(1)"));

        // The same item again under "Do not allow".
        f.env.prompt.expectMessage("Double Entry",
                                   "Item Name PANADOL code : A1 already entered. Make changes to "
                                   "that one");
        f.typeEnter("A1");
        QCOMPARE(f.focusName(), QString("Text1(1)"));
        QCOMPARE(f.shown("Text2(1)"), QString());
        VZ_VERIFY_PROMPT(f.env);
    }

    void clerkSavesACreditSaleAndTakesAPayment()
    {
        WindowFixture f;
        f.ticks.ticked << "mnuAlCr";
        frmInv1& w = f.openWindow();
        f.typeSaleOfA1();
        QCOMPARE(f.shown("Label12"), QString("33.00"));

        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes, "Do you want to save the List?");
        QTest::mouseClick(w.control("Command11"), Qt::LeftButton);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        QCOMPARE(f.shown("Label16"), QString("Inv # :1"));
        QCOMPARE(f.shown("Label27"), QString("533.00"));
        QCOMPARE(f.shown("Text11"), QString("0"));
        QCOMPARE(f.focusName(), QString("Text8"));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, Qty, profit FROM Invoice"),
                 QStringList{"A1|3|3"});

        // Back to the rows, then Home to the received amount: 20 paid.
        f.press(Qt::Key_Down);
        QCOMPARE(f.focusName(), QString("Text1(1)"));
        f.press(Qt::Key_Home);
        QCOMPARE(f.focusName(), QString("Text11"));
        f.typeEnter("20");
        QCOMPARE(f.shown("Label27"), QString("513.00"));
        QCOMPARE(f.shown("Label26"), QString("New Balance ="));
        QCOMPARE(test::queryRows(f.db(), "SELECT CurrAmt, Debit, Credit FROM AccDet WHERE "
                                         "Invno = 1"),
                 QStringList{"33|20|13"});
        QCOMPARE(f.db().scalar("SELECT BALANCE FROM customer WHERE AccNo = 12").toDouble(),
                 513.0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The status text keeps its colours on the window's green: "Saved" in the same green
    // stands on a background of its own, and gives it back once the window takes another
    // colour.
    void statusTextStandsOutOfTheWindowColour()
    {
        WindowFixture f;
        f.ticks.ticked << "mnuAlCr";
        frmInv1& w = f.openWindow();
        QWidget* status = w.control("Label40");
        QCOMPARE(howTextShows(status), QString("#c0c0c0 on #008000"));
        f.typeSaleOfA1();
        QCOMPARE(f.shown("Label40"), QString("Not Saved"));
        QCOMPARE(howTextShows(status), QString("#ff0000 on #008000"));

        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes, "Do you want to save the List?");
        f.press(Qt::Key_F5);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        QCOMPARE(howTextShows(status), QString("#008000 on #ffffff"));

        // The Color menu's main background: red, then the green again.
        w.entry().recolour(InfoRow::InvoiceBackColor, forms::VbColour::Red);
        QCOMPARE(howTextShows(status), QString("#008000 on #ff0000"));
        w.entry().recolour(InfoRow::InvoiceBackColor, 32768);
        QCOMPARE(howTextShows(status), QString("#008000 on #ffffff"));
    }

    // A click on the return box says so and sends the clerk to the code cell; F7 there unticks it.
    void returnBoxOnTheWindow()
    {
        WindowFixture f;
        frmInv1& w = f.openWindow();
        w.control("Text8")->setFocus();
        QTRY_COMPARE(f.focusName(), QString("Text8"));
        auto* box = qobject_cast<QCheckBox*>(w.control("Check2"));
        QVERIFY(box);
        f.env.prompt.expectMessage("Return Stock", "Invoice will be returned");
        QTest::mouseClick(box, Qt::LeftButton);
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(box->isChecked());
        QCOMPARE(f.focusName(), QString("Text1(0)"));
        f.press(Qt::Key_F7);
        QVERIFY(!box->isChecked());
        QCOMPARE(f.focusName(), QString("Text1(0)"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The return box and the tracking tick reach the logic once however they are ticked: the
    // return box says so once, the tracking tick is stored.
    void ticksReachTheLogicWhateverTicksThem_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("return box by Space") << "Check2" << true;
        QTest::newRow("return box set by a caller") << "Check2" << false;
        QTest::newRow("tracking tick by Space") << "Check1" << true;
        QTest::newRow("tracking tick set by a caller") << "Check1" << false;
    }
    void ticksReachTheLogicWhateverTicksThem()
    {
        QFETCH(QString, tick);
        QFETCH(bool, bySpace);
        WindowFixture f;
        frmInv1& w = f.openWindow();
        w.control("Text8")->setFocus();
        QTRY_COMPARE(f.focusName(), QString("Text8"));
        auto* box = qobject_cast<QCheckBox*>(w.control(tick));
        QVERIFY(box && !box->isChecked());
        if (tick == "Check2")
            f.env.prompt.expectMessage("Return Stock", "Invoice will be returned");
        if (bySpace) {
            box->setFocus();
            f.press(Qt::Key_Space);
        } else {
            box->setChecked(true);
        }
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(box->isChecked());
        QCOMPARE(w.entry().screen().text(tick), QString("1"));
        if (tick == "Check2")
            QCOMPARE(f.focusName(), QString("Text1(0)"));
        else
            QCOMPARE(InfoStore(f.db()).read(InfoRow::UseTrackingSale).toText(), QString("1"));
    }

    void deletingALineRedisplaysTheRows()
    {
        WindowFixture f;
        for (int k = 1; k <= 14; ++k)
            f.item(QStringLiteral("B%1").arg(k, 2, 10, QLatin1Char('0')),
                   QStringLiteral("ITEM %1").arg(k, 2, 10, QLatin1Char('0')), 100, 5, 10);
        frmInv1& w = f.openWindow();
        w.control("Text8")->setFocus();
        QTRY_COMPARE(f.focusName(), QString("Text8"));
        f.press(Qt::Key_Down); // an empty account box: the counter sale
        QCOMPARE(f.shown("Text10"), QString("Counter Sale"));
        for (int k = 1; k <= 14; ++k) {
            QCOMPARE(f.focusName().left(6), QString("Text1("));
            f.typeEnter(QStringLiteral("B%1").arg(k, 2, 10, QLatin1Char('0')));
            f.press(Qt::Key_Return); // price
            f.typeEnter("1");        // quantity
            f.typeEnter("0");        // discount: commit
        }
        QCOMPARE(w.entry().state().LastLine, 14);
        // Up to line 3 (array row 2) with Ctrl+Up and two Downs, then F9.
        f.press(Qt::Key_Up, Qt::ControlModifier);
        f.press(Qt::Key_Down);
        f.press(Qt::Key_Down);
        QCOMPARE(f.focusName(), QString("Text1(2)"));
        f.env.prompt.expectAsk("Deletion", PromptAnswer::Yes, "Do you want to delete this row?");
        f.press(Qt::Key_F9);
        QCOMPARE(w.entry().state().LastLine, 13);
        QStringList codes;
        for (int i = 0; i < kVisibleRows; ++i)
            codes << f.shown(cellName(Cell::Code, i));
        QCOMPARE(codes, QStringList({"B01", "B02", "B04", "B05", "B06", "B07", "B08", "B09", "B10",
                                     "B11", "B12"}));
        QCOMPARE(f.focusName(), QString("Text1(2)"));
        QCOMPARE(f.shown("SBM1(1)"), QString("Items : 3 / 13"));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(InvoiceWindowTest)
#include "tst_invoice_window.moc"
