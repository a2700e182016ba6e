/*
 * Takes the names of the registered windows from a real main window and runs the check once for
 * each that is no placeholder, so a newly registered window is covered without a change here. Each
 * run builds its own environment and main window, then checks the window either inside the modal
 * runner or after a plain show. Findings are logged one by one before the run fails, because the
 * failure itself gives only their count.
 */
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "shell/frmMD.h"
#include "support/ModalWindows.h"
#include "support/OptionSetCheck.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace vz;

// Opens every window of the program that has option buttons the way the main window opens it,
// and checks that each set of options makes one choice, by clicks and by arrow keys.
class OptionSetsTest : public QObject {
    Q_OBJECT
private slots:
    void everyOptionSetMakesOneChoice_data()
    {
        QTest::addColumn<QString>("name");
        test::TestEnv env;
        env.session();
        frmMD md(env.session());
        QStringList names = md.windows().classNames();
        names.sort();
        for (const QString& name : std::as_const(names)) {
            if (!md.windows().isPlaceholder(name))
                QTest::newRow(qPrintable(name)) << name;
        }
    }

    void everyOptionSetMakesOneChoice()
    {
        QFETCH(QString, name);
        test::TestEnv env;
        env.session();
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        frmMD md(env.session());
        md.resize(1366, 768);
        md.show();
        md.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&md));
        QStringList findings;
        // Declared after md so that it is destroyed first; the dialog is md's child, and md would
        // otherwise delete it before this pointer does.
        std::unique_ptr<QDialog> dialog;
        md.windows().setModalRunner([&](QWidget* window) {
            // As the registry runs it, without blocking.
            dialog = std::make_unique<QDialog>(&md);
            auto* layout = new QVBoxLayout(dialog.get());
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(window);
            dialog->show();
            dialog->activateWindow();
            test::keys::settle();
            findings = test::checkOptionSets(window);
        });
        // A QPointer reads null once its window is gone; the check below is then skipped and the
        // findings collected by the modal runner stand.
        const QPointer<QWidget> window =
            md.windows().show(name, test::runsModal(name) ? ShowMode::Modal : ShowMode::Plain);
        if (window) {
            test::keys::settle();
            findings = test::checkOptionSets(window);
        }
        for (const QString& finding : std::as_const(findings))
            qInfo("%s/%s", qPrintable(name), qPrintable(finding));
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) + " findings"));
    }
};

VZ_TEST(OptionSetsTest)
#include "tst_option_sets.moc"
