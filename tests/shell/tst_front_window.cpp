// Which child window of the real main window is in front: a report's preview as it opens and
// closes, and a child window's activation.

#include "../distribution/DistMainWindow.h"
#include "forms/FormWindow.h"
#include "forms/WindowLogic.h"
#include "forms/WindowRegistry.h"
#include "report/ReportPreview.h"
#include "sales/frmInv1.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace vz;
using test::keys::press;
using test::keys::settle;

namespace {

struct OwnEnv {
    test::TestEnv env;
};

// The main window as a clerk finds it after the start: the keyboard main menu open, the menus
// usable, 1366 x 768, shown and active. A modal window runs in an application-modal dialog that
// does not block the test and goes when its window goes.
struct StartedMainWindow : OwnEnv, test::DistMainWindow {
    StartedMainWindow() : DistMainWindow(env)
    {
        md->windows().setModalRunner([this](QWidget* window) {
            auto* dialog = new QDialog(md.get());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setWindowModality(Qt::ApplicationModal);
            auto* layout = new QVBoxLayout(dialog);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(window);
            QObject::connect(window, &QObject::destroyed, dialog, &QDialog::accept);
            dialog->show();
            dialog->activateWindow();
        });
        if (!QTest::qWaitForWindowActive(md.get()))
            qWarning("the main window did not become active");
    }

    QMdiArea* area() const { return md->mdiArea(); }
    // The child window at the front: the last shown one in the stacking order.
    QMdiSubWindow* frontChild() const
    {
        const QList<QMdiSubWindow*> stacked = area()->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }
    QWidget* activeChild() const
    {
        QMdiSubWindow* frame = area()->activeSubWindow();
        return frame ? frame->widget() : nullptr;
    }
    // Runs the menu item and returns the window of the class it opened.
    QWidget* open(const QString& item, const QString& window)
    {
        md->commands().run(item);
        settle();
        return md->windows().find(window);
    }
    // Puts the focus on the window's button and presses Enter, as the clerk does after Tab.
    static void pressButton(QWidget* window, const QString& button)
    {
        auto* target = window->findChild<QWidget*>(button);
        QVERIFY2(target, qPrintable(button));
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        press(Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    // The preview at the front, active and with the focus, as a report shows itself.
    bool previewAtFront() const
    {
        auto* preview = qobject_cast<ReportPreview*>(activeChild());
        return preview && frontChild() == area()->activeSubWindow() &&
               QApplication::activeWindow() == md.get() &&
               preview->isAncestorOf(QApplication::focusWidget());
    }
};

// A child window that counts how often it was activated.
class CountedActivations final : public forms::FormWindow {
    struct Logic final : forms::WindowLogic {
        forms::ScreenState state;
        int activations = 0;
        forms::ScreenState& screen() override { return state; }
        void activate() override { ++activations; }
    };

public:
    CountedActivations()
        : FormWindow(QStringLiteral("frmCounted"), QStringLiteral("Counted")),
          m_logic(adopt(std::make_unique<Logic>()))
    {
        build({"Text1", forms::ControlKind::Box, {}, 120, 120, 2000, 330});
        seedScreenState();
    }
    int activations() const { return m_logic.activations; }

private:
    Logic& m_logic;
};

} // namespace

class FrontWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Each way out of a preview leads back to the window whose button asked for it: its child
    // window active at the front, the focus on that button.
    void closingLeadsBackToTheAskingWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("way");
        const struct {
            const char* item;
            const char* window;
            const char* button;
        } askers[] = {
            {"DSRep", "DSale", "Command4"},
            {"mnusalerep", "frmSale", "Command2"},
            {"mnuPurch", "frmPRC", "Command2"},
            {"DatSalRep", "Dist", "Command28"},
        };
        for (const auto& asker : askers) {
            for (const char* way : {"Escape", "Ctrl+F4", "Close button"})
                QTest::addRow("%s, %s", asker.window, way)
                    << asker.item << asker.window << asker.button << way;
        }
    }
    void closingLeadsBackToTheAskingWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, way);
        StartedMainWindow main;
        QVERIFY(main.md->windows().find("PWRD"));
        QPointer<QWidget> asker = main.open(item, window);
        QVERIFY2(asker, qPrintable(window));
        auto* askerFrame = main.area()->activeSubWindow();
        QCOMPARE(askerFrame->widget(), asker.data());
        StartedMainWindow::pressButton(asker, button);
        QVERIFY(main.previewAtFront());
        QPointer<QMdiSubWindow> previewFrame = main.area()->activeSubWindow();

        if (way == "Escape") {
            press(Qt::Key_Escape);
        } else if (way == "Ctrl+F4") {
            press(Qt::Key_F4, Qt::ControlModifier);
        } else {
            // The frame's own Close, as its button and its menu run it.
            const QList<QAction*> actions = previewFrame->systemMenu()->actions();
            const auto close = std::find_if(actions.cbegin(), actions.cend(), [](QAction* a) {
                return a->text().remove('&') == QLatin1String("Close");
            });
            QVERIFY(close != actions.cend());
            (*close)->trigger();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QVERIFY(!previewFrame);
        QCOMPARE(QApplication::activeWindow(), main.md.get());
        QCOMPARE(main.activeChild(), asker.data());
        QCOMPARE(main.frontChild(), askerFrame);
        QCOMPARE(test::keys::focusName(), button);
        QVERIFY(asker->isAncestorOf(QApplication::focusWidget()));
    }

    // A report asked for from a dialog or a window of its own comes up in front of the
    // maximised daily report, and closing it leads back to the daily report.
    void previewOpensInFrontOfAMaximisedWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Customer Details") << "Cst"
                                          << "FrmCust"
                                          << "Command1";
        QTest::newRow("Customer Statement") << "CustDet"
                                            << "AccStatment"
                                            << "Command1";
    }
    void previewOpensInFrontOfAMaximisedWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        StartedMainWindow main;
        QPointer<QWidget> daily = main.open("Daily", "DLREP");
        QVERIFY(daily);
        QMdiSubWindow* dailyFrame = main.area()->activeSubWindow();
        QCOMPARE(dailyFrame->widget(), daily.data());
        QVERIFY(dailyFrame->isMaximized());
        QPointer<QWidget> focusInDaily = QApplication::focusWidget();
        QVERIFY(daily->isAncestorOf(focusInDaily));

        main.md->commands().run(item);
        settle();
        // A dialog holds the window; a window of its own is the active window itself.
        QWidget* active = QApplication::activeWindow();
        QWidget* asker =
            active->objectName() == window ? active : active->findChild<QWidget*>(window);
        QVERIFY2(asker, qPrintable(window));
        StartedMainWindow::pressButton(asker, button);
        QVERIFY(main.previewAtFront());
        QVERIFY(main.area()->activeSubWindow()->isMaximized());

        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QCOMPARE(QApplication::activeWindow(), main.md.get());
        QCOMPARE(main.activeChild(), daily.data());
        QCOMPARE(main.frontChild(), dailyFrame);
        QCOMPARE(QApplication::focusWidget(), focusInDaily.data());
    }

    // "Save and Print" on the maximised invoice with its printout viewed before printing: the
    // preview comes up in front and keeps the front while the invoice starts the next one; once
    // it is closed, the invoice is back in front with the focus where the invoice placed it.
    void savedInvoicePreviewKeepsTheFront()
    {
        StartedMainWindow main;
        test::insertRow(main.env.db(), "customer",
                        {{"AccNo", 12}, {"Name", "KHAN TRADERS"}, {"BALANCE", 0.0}});
        test::insertRow(main.env.db(), "stock",
                        {{"ItemCode", "A1"},
                         {"ItemName", "PANADOL"},
                         {"Stock", 10},
                         {"Bonus", 0},
                         {"OpStock", 10},
                         {"OpBonus", 0},
                         {"perpr", 8.0},
                         {"STP", 10.0},
                         {"Tradeprice", 10.0},
                         {"retail", 10.0},
                         {"Stax", 0.0},
                         {"Cmp", 1}});
        main.md->options().choose("mnuAlCr");
        main.md->options().choose("prtMan");
        QPointer<QWidget> invoice = main.open("inv1", "frmInv1");
        QVERIFY(invoice);
        QMdiSubWindow* invoiceFrame = main.area()->activeSubWindow();
        QCOMPARE(invoiceFrame->widget(), invoice.data());
        QVERIFY(invoiceFrame->isMaximized());
        QTRY_COMPARE(test::keys::focusName(), QString("Text8"));
        test::keys::typeEnter("12");
        QCOMPARE(test::keys::focusName(), QString("Text1(0)"));
        test::keys::typeEnter("A1");
        QCOMPARE(test::keys::focusName(), QString("Text5(0)"));
        test::keys::enter();
        QCOMPARE(test::keys::focusName(), QString("Text3(0)"));
        test::keys::typeEnter("3");
        QVERIFY2(main.env.promptClean(), qPrintable(main.env.prompt.problems().join("\n")));
        QCOMPARE(test::keys::focusName(), QString("Text7(0)"));
        test::keys::typeEnter("0");
        QCOMPARE(test::keys::focusName(), QString("Text1(1)"));

        main.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes);
        QTest::mouseClick(invoice->findChild<QWidget*>("Command6"), Qt::LeftButton);
        settle();
        QVERIFY2(main.env.promptClean(), qPrintable(main.env.prompt.problems().join("\n")));
        QVERIFY(main.previewAtFront());
        QCOMPARE(main.frontChild(), main.area()->activeSubWindow());
        QVERIFY(main.area()->activeSubWindow()->isMaximized());

        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QCOMPARE(main.activeChild(), invoice.data());
        QCOMPARE(main.frontChild(), invoiceFrame);
        auto* form = qobject_cast<sales::frmInv1*>(invoice.data());
        QVERIFY(form);
        const QString placed = form->entry().screen().focus();
        QVERIFY(!placed.isEmpty());
        QCOMPARE(test::keys::focusName(), placed);
        QVERIFY(invoice->isAncestorOf(QApplication::focusWidget()));
    }

    // A child window is activated each time it becomes the active child window, not when the
    // main window comes back from a dialog with it still the active one.
    void childWindowActivatedAsItComesToTheFront()
    {
        StartedMainWindow main;
        main.md->windows().registerWindow("frmCounted", "Counted",
                                          [](AppSession&) { return new CountedActivations; });
        QPointer<QWidget> opened = main.md->windows().show("frmCounted", ShowMode::Maximised);
        auto* counted = dynamic_cast<CountedActivations*>(opened.data());
        QVERIFY(counted);
        QCOMPARE(counted->activations(), 1);
        main.md->windows().show("PWRD", ShowMode::Maximised);
        main.md->windows().show("frmCounted", ShowMode::Maximised);
        QCOMPARE(counted->activations(), 2);

        QDialog box(main.md.get());
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
        main.md->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.md.get()));
        settle();
        QCOMPARE(main.activeChild(), opened.data());
        QCOMPARE(counted->activations(), 2);
    }
};

VZ_TEST(FrontWindowTest)
#include "tst_front_window.moc"
