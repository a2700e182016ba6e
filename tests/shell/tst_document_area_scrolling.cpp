#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "shell/frmMD.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

using namespace vz;
using test::keys::settle;

namespace {

// The room a 1366 x 768 screen gives the program when its text is scaled by 1.25.
const QSize kSmallRoom(1093, 614);

// The real main window of the size given, shown and active.
struct MainWindow {
    test::TestEnv env;
    std::unique_ptr<frmMD> md;

    explicit MainWindow(QSize size)
    {
        env.session();
        // Today's first invoice window has been opened already: no backup copy here.
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        md = std::make_unique<frmMD>(env.session());
        md->resize(size);
        md->show();
        md->activateWindow();
        if (!QTest::qWaitForWindowActive(md.get()))
            qWarning("the main window did not become active");
    }
    ~MainWindow() { md.reset(); }

    // Opens the window as its menu item does.
    QWidget* open(const QString& name, ShowMode mode = ShowMode::Maximised)
    {
        QWidget* window = md->windows().show(name, mode);
        settle();
        return window;
    }
    QMdiArea* area() const { return md->mdiArea(); }
};

// Whether the whole of `widget` can be seen now in the document area.
bool inSight(QWidget* widget, QWidget* window)
{
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return test::visiblePart(window).contains(place);
}

} // namespace

// On a small screen, or one whose text is scaled up, the document windows keep the size their
// controls need and the main window's document area scrolls to them: every control stays in the
// clerk's reach, by the scroll bars and by the keyboard.
class DocumentAreaScrollingTest : public QObject {
    Q_OBJECT
private slots:
    void documentWindowsStayInReach_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"frmInv1", "frmInvVw1", "Stock", "StockEx", "shStock", "StCard",
                                 "StCardEx", "ShStCard", "StockChng", "LGR", "DLREP"})
            QTest::newRow(name) << QString(name);
    }
    void documentWindowsStayInReach()
    {
        QFETCH(QString, name);
        MainWindow main(kSmallRoom);
        QWidget* window = main.open(name);
        QVERIFY2(window, qPrintable(name + " did not open"));
        const QStringList findings = test::checkReachable(window);
        for (const QString& finding : findings)
            qInfo("%s/%s", qPrintable(name), qPrintable(finding));
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) + " findings"));
        // The window takes the room it has, or the size its controls need where that is more:
        // a centred frame never widens it further.
        const QSize room = main.area()->viewport()->size();
        QCOMPARE(window->width(), std::max(room.width(), window->minimumWidth()));
        QCOMPARE(window->height(), std::max(room.height(), window->minimumHeight()));
        for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && !child->isHidden())
                QVERIFY2(window->rect().contains(child->geometry()),
                         qPrintable(child->objectName() + " stands past the window's edge"));
        }
    }

    // The invoice is taller than the room: the area scrolls to its button row, the focus brings
    // the Save button into sight, and its keys press it.
    void invoiceSaveButtonReachedByTheKeyboard()
    {
        MainWindow main(kSmallRoom);
        QWidget* invoice = main.open("frmInv1");
        QVERIFY(invoice);
        auto* save = invoice->findChild<QAbstractButton*>("Command11");
        QVERIFY(save);
        QVERIFY(main.area()->verticalScrollBar()->isVisible());
        const QRect place(save->mapTo(invoice, QPoint(0, 0)), save->size());
        QVERIFY(test::reachablePart(invoice).contains(place));

        // Pressed, the button's work is left out: only its clicks are counted.
        QObject::disconnect(save, &QAbstractButton::clicked, nullptr, nullptr);
        int clicks = 0;
        QObject::connect(save, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        save->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(inSight(save, invoice));
        test::keys::enter();
        QCOMPARE(clicks, 1);
        test::keys::press(Qt::Key_S, Qt::AltModifier); // "&Save Invoice"
        QCOMPARE(clicks, 2);
        // Back in the first box the area shows the top of the invoice again.
        auto* code = invoice->findChild<QWidget*>("Text8");
        QVERIFY(code);
        code->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(inSight(code, invoice));
    }

    // Purchase View's last columns lie past the room's right edge: the area scrolls across to
    // them.
    void purchaseViewLastColumnReached()
    {
        MainWindow main(kSmallRoom);
        QWidget* viewer = main.open("StCard");
        QVERIFY(viewer);
        QWidget* rows = viewer->findChild<QWidget*>("Frame1");
        QVERIFY(rows);
        QWidget* last = nullptr;
        for (auto* box : rows->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            if (box->objectName().endsWith("(0)") && (!last || box->x() > last->x()))
                last = box;
        }
        QVERIFY(last);
        QScrollBar* across = main.area()->horizontalScrollBar();
        QVERIFY(across->isVisible());
        QVERIFY(!inSight(last, viewer));
        across->setValue(across->maximum());
        settle();
        QVERIFY2(inSight(last, viewer), qPrintable(last->objectName()));
    }

    // A window opened, or brought back, while the area stands scrolled to another one is in
    // reach whole, from its top left corner on.
    void windowsSwitchedWhileScrolled()
    {
        MainWindow main(kSmallRoom);
        QWidget* viewer = main.open("StCard");
        QVERIFY(viewer);
        main.area()->horizontalScrollBar()->setValue(main.area()->horizontalScrollBar()->maximum());
        main.area()->verticalScrollBar()->setValue(main.area()->verticalScrollBar()->maximum());
        settle();
        QWidget* invoice = main.open("frmInv1");
        QVERIFY(invoice);
        QCOMPARE(test::reachablePart(invoice), invoice->rect());
        QCOMPARE(test::checkReachable(invoice), QStringList());
        QCOMPARE(test::visiblePart(invoice).topLeft(), QPoint(0, 0));
        main.md->windows().show("StCard", ShowMode::Maximised);
        settle();
        QCOMPARE(test::reachablePart(viewer), viewer->rect());
        QCOMPARE(test::visiblePart(viewer).topLeft(), QPoint(0, 0));
    }

    // Where the room holds the window nothing scrolls, and the window fills the room as it
    // always did.
    void roomyScreenShowsNoScrollBars()
    {
        MainWindow main(QSize(1366, 768));
        for (const char* name : {"frmInv1", "StCard", "Stock"}) {
            QWidget* window = main.open(name);
            QVERIFY(window);
            QCOMPARE(window->size(), main.area()->viewport()->size());
            QVERIFY(!main.area()->horizontalScrollBar()->isVisible());
            QVERIFY(!main.area()->verticalScrollBar()->isVisible());
        }
    }
};

VZ_TEST(DocumentAreaScrollingTest)
#include "tst_document_area_scrolling.moc"
