// The shell's small dialogs driven by their widgets: the gate and the administrator password
// window as the main window runs them, in a modal dialog, and the table view.

#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "forms/QueryGrid.h"
#include "forms/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "shell/frmTable.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace vz;
namespace keys = vz::test::keys;

namespace {

// The program with real message boxes and its main window shown, the administrator password
// "Shop".
struct ShownProgram {
    test::TestEnv env;
    test::BoxAnswerer boxes;
    std::unique_ptr<frmMD> md;

    ShownProgram()
    {
        env.useRealBoxes();
        env.session();
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        InfoStore(env.db()).write(InfoRow::AdminPassword, Value("Shop"));
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
        md->show();
    }
    QPointer<QWidget> dialog; // the modal dialog while one is up

    // Runs `command` (which shows a modal window) and `script` once the modal dialog is up; a
    // dialog the script leaves open is closed, so the test never hangs.
    void whileModal(const std::function<void()>& command, const std::function<void()>& script)
    {
        bool ran = false;
        QTimer waiting;
        waiting.setInterval(0);
        QObject::connect(&waiting, &QTimer::timeout, [&] {
            dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            waiting.stop();
            ran = true;
            const auto run = [&] {
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                keys::settle();
                script();
            };
            run();
            keys::settle();
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        });
        waiting.start();
        command();
        waiting.stop();
        QVERIFY(ran);
    }
    // The window manager hands the keyboard back to the dialog once a box over it is gone.
    void boxGone()
    {
        keys::settle();
        if (dialog)
            QApplication::setActiveWindow(dialog);
        keys::settle();
    }
};

} // namespace

class SmallDialogRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // The gate comes up with its box focused and selected: a wrong password typed over it is
    // refused with a box and selected again, the right one opens the ledger.
    void gateTakesThePasswordFromTheKeyboard()
    {
        ShownProgram p;
        p.md->options().setTicked("LGR1");
        p.whileModal([&] { p.md->commands().run("Legr"); },
                     [&] {
                         QCOMPARE(keys::focusName(), QString("Text1"));
                         auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                         QCOMPARE(box->selectedText(), QString("Text1"));
                         p.boxes.expect("Sorry!", "OK", "Password invalid. Can not open");
                         keys::typeEnter("shop");
                         QVERIFY(p.boxes.allShown());
                         p.boxGone();
                         QCOMPARE(keys::focusName(), QString("Text1"));
                         QCOMPARE(box->selectedText(), QString("shop"));
                         keys::typeEnter("Shop");
                     });
        QCOMPARE(p.md->windows().count("LGR"), 1);
        VZ_VERIFY_BOXES(p.boxes);
    }

    // The administrator window in its dialog: Enter walks the boxes to "Save Changes" and
    // presses it there; the password is stored, and Esc closes the window.
    void administratorPasswordChangedFromTheKeyboard()
    {
        ShownProgram p;
        bool closed = false;
        p.whileModal([&] { p.md->commands().run("Adm"); },
                     [&] {
                         QCOMPARE(QApplication::activeModalWidget()->findChild<QWidget*>(
                                      "FrmAdmn") != nullptr,
                                  true);
                         QCOMPARE(keys::focusName(), QString("Text1"));
                         keys::typeEnter("Shop");
                         QCOMPARE(keys::focusName(), QString("Text2"));
                         keys::typeEnter("new");
                         keys::typeEnter("new");
                         QCOMPARE(keys::focusName(), QString("Command1"));
                         p.boxes.expect("Administrator Password", "OK", "Password Changed");
                         keys::enter();
                         QVERIFY(p.boxes.allShown());
                         p.boxGone();
                         QCOMPARE(keys::focusName(), QString("Command2"));
                         keys::press(Qt::Key_Escape);
                         keys::settle();
                         closed = QApplication::activeModalWidget() == nullptr;
                     });
        QVERIFY(closed);
        const QString stored = InfoStore(p.env.db()).read(InfoRow::AdminPassword).toText();
        QVERIFY(Passwords::matches(stored, "new"));
        VZ_VERIFY_BOXES(p.boxes);
    }

    // The table view: a statement typed over the first one and run with the "Show" button
    // reached by Tab.
    void tableViewRunsTheTypedStatement()
    {
        test::TestEnv env;
        test::insertRow(env.db(), "customer", {{"AccNo", 12}, {"Name", "KHAN"}});
        frmTable window(env.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(keys::focusName(), QString("Text1"));
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type("select Name from customer where AccNo > 3");
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Command1"));
        keys::press(Qt::Key_Space);
        auto* grid = window.findChild<QueryGrid*>("MS");
        QCOMPARE(grid->rows().totalRows(), 1);
        QCOMPARE(grid->text(0, 1), QString("KHAN"));
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(SmallDialogRoadsTest)
#include "tst_small_dialog_roads.moc"
