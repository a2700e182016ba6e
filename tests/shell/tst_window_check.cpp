#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "shell/frmMD.h"
#include "support/ButtonKeysCheck.h"
#include "support/ModalWindows.h"
#include "support/OptionSetCheck.h"
#include "support/TabWalkCheck.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace vz;

namespace {

// Controls a window lays over others or shows one at a time, by window, each with its reason.
const QHash<QString, test::WindowCheckExceptions>& exceptionsByWindow()
{
    static const QHash<QString, test::WindowCheckExceptions> table = {
        // The screen's picture lies under everything else on it.
        {"PWRD", {{"Image1"}, {}}},
        // The date picker lies over the value box it writes its day into.
        {"DLREP", {{"DTP"}, {}}},
        // Tab from the first row's last cell reaches the next row's code cell, which hands the
        // focus back to the row being typed, as the purchase rows keep the clerk in their row.
        {"StockEx", {{}, {"Txt11"}}},
    };
    return table;
}

// The Tab walk's findings but for the controls whose findings the window allows.
QStringList tabWalkFindings(QWidget* window, const test::WindowCheckExceptions& exceptions)
{
    QStringList findings;
    for (const QString& finding : test::checkTabWalk(window)) {
        const QString control = finding.section(QLatin1Char(':'), 0, 0);
        if (!exceptions.ignored.contains(control.section(QLatin1Char('('), 0, 0)))
            findings << finding;
    }
    return findings;
}

// With VZ_WINDOW_SCREENS naming a folder, the screen as the check saw it is kept there as
// <window>.png, to be looked at.
void keepScreen(QWidget* shown, const QString& name)
{
    const QString folder = qEnvironmentVariable("VZ_WINDOW_SCREENS");
    if (folder.isEmpty())
        return;
    test::keys::settle();
    QDir().mkpath(folder);
    shown->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A row for each window of the program by its name (the modal ones too when `modal`).
void addWindowRows(bool modal)
{
    QTest::addColumn<QString>("name");
    test::TestEnv env;
    env.session();
    frmMD md(env.session());
    QStringList names = md.windows().classNames();
    names.sort();
    for (const QString& name : std::as_const(names)) {
        if (!md.windows().isPlaceholder(name) && (modal || !test::runsModal(name)))
            QTest::newRow(qPrintable(name)) << name;
    }
}

} // namespace

// Opens every window of the program the way the main window opens it, inside a main window of
// 1366 x 768, fills its grids with the widest values their columns take, and checks what a clerk
// sees of it and that every box and grid column holding a figure declares the form its text takes;
// then tries each set of its options. In a smaller room every control stays in reach.
class WindowCheckTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowOpensUsable_data()
    {
        addWindowRows(true);
    }

    void everyWindowOpensUsable()
    {
        QFETCH(QString, name);
        test::TestEnv env;
        env.session();
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        frmMD md(env.session());
        md.resize(1366, 768);
        md.show();
        QVERIFY(QTest::qWaitForWindowExposed(&md));
        QCOMPARE(md.size(), QSize(1366, 768));
        const test::WindowCheckExceptions exceptions = exceptionsByWindow().value(name);
        QStringList findings;
        bool shown = false;
        md.windows().setModalRunner([&](QWidget* window) {
            // As the registry runs it, without blocking.
            QDialog dialog(&md);
            auto* layout = new QVBoxLayout(&dialog);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(window);
            dialog.show();
            test::keys::settle();
            const test::OpeningTexts opening = test::openingTexts(window);
            test::fillWidest(window, env.db());
            keepScreen(&dialog, name);
            findings = test::checkWindow(window, window->rect(), exceptions);
            findings << test::checkDeclaredForms(window, opening);
            findings << test::checkOptionSets(window);
            findings << tabWalkFindings(window, exceptions);
            const QPointer<QWidget> alive(window);
            findings << test::checkButtonKeys(window);
            shown = true;
            delete alive.data();
        });
        QWidget* window =
            md.windows().show(name, test::runsModal(name) ? ShowMode::Modal : ShowMode::Plain);
        if (window) {
            test::keys::settle();
            const test::OpeningTexts opening = test::openingTexts(window);
            test::fillWidest(window, env.db());
            keepScreen(&md, name);
            findings = test::checkWindow(window, test::visiblePart(window), exceptions);
            findings << test::checkDeclaredForms(window, opening);
            // The room holds the window: the document area does not scroll.
            if (md.mdiArea()->horizontalScrollBar()->isVisible() ||
                md.mdiArea()->verticalScrollBar()->isVisible())
                findings << name + QStringLiteral(": the document area scrolls");
            findings << test::checkOptionSets(window);
            findings << tabWalkFindings(window, exceptions);
            findings << test::checkButtonKeys(window);
            shown = true;
        }
        QVERIFY2(shown, qPrintable(name + " did not open"));
        for (const QString& finding : std::as_const(findings))
            qInfo("%s/%s", qPrintable(name), qPrintable(finding));
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) + " findings"));
    }

    // The room a 1366 x 768 screen gives the program when its text is scaled by 1.25: every
    // window of the document area opens as the main window opens it, and the area scrolls to
    // each of its enabled controls, by its scroll bars and as Tab walks through them. (The modal
    // windows are dialogs of their own.)
    void everyWindowInReachInASmallRoom_data()
    {
        addWindowRows(false);
    }
    void everyWindowInReachInASmallRoom()
    {
        QFETCH(QString, name);
        test::TestEnv env;
        env.session();
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        frmMD md(env.session());
        md.resize(1093, 614);
        md.show();
        QVERIFY(QTest::qWaitForWindowExposed(&md));
        QWidget* window = md.windows().show(name, ShowMode::Plain);
        QVERIFY2(window, qPrintable(name + " did not open"));
        test::keys::settle();
        QStringList findings = test::checkReachable(window);
        findings << tabWalkFindings(window, exceptionsByWindow().value(name));
        for (const QString& finding : findings)
            qInfo("%s/%s", qPrintable(name), qPrintable(finding));
        QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) + " findings"));
    }
};

VZ_TEST(WindowCheckTest)
#include "tst_window_check.moc"
