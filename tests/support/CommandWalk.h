#pragma once

#include "support/ScriptedPrompt.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QTabWidget;
class QWidget;

namespace vz {
class frmMD;
class ReportPreview;
struct RunGlobals;
} // namespace vz

namespace vz::test {

// What a command may leave changed: whole tables, and columns left out of a table's comparison
// (its rows compared without them, in any order).
struct Allowed {
    QStringList tables;
    QHash<QString, QStringList> columns;
};

// The codes the walk types into the windows' search boxes: an item, a customer and a supplier
// of the data it walks on.
struct WalkCodes {
    QString item = QStringLiteral("A1");
    QString customer = QStringLiteral("4");
    QString supplier = QStringLiteral("7");
};

// How the walk's boxes are answered, as a clerk who prints answers them: a print is let
// through, anything that would change or remove is declined, and a folder asked for is
// `exportFolder`.
ScriptedPrompt::Answers walkAnswers(const QString& exportFolder);

// Runs the program's print, preview, report and export commands on a main window that is loaded,
// logged in and shown: the items of the menus that print by themselves, and every report button
// of the windows the menus open, under each of their options and on each page of their tabs.
// Each command goes through `measure`, which runs it (the command, the events it leaves, and the
// report previews it opened closed again) and notes what it wants of it. Made on the window, the
// walk stops the remote print queue's poll, runs modal windows in a dialog of its own (onModal
// runs on them), turns every section's password off and has reports shown, not printed straight.
class CommandWalk {
public:
    using Command = std::function<void()>;
    using Measure =
        std::function<void(const QString& label, const Command& command, const Allowed& allowed)>;

    CommandWalk(frmMD& md, RunGlobals& globals, Measure measure, WalkCodes codes = {});

    frmMD& md() { return m_md; }
    RunGlobals& globals() { return m_globals; }
    const WalkCodes& codes() const { return m_codes; }

    // Called whenever the walk changes a setting outside a command (an option ticked, a box
    // left, an option button chosen).
    std::function<void()> settingChanged;
    // Runs the walk's own steps between its commands: an option button chosen, a box typed into
    // before the buttons, a window closed. Unset, they just run.
    std::function<void(const QString& label, const Command& step)> aroundStep;
    // The commands that print, show or export (not the steps that open the windows and pages
    // they stand on) are run only where this answers true; unset, all are.
    std::function<bool(const QString& label)> wanted;
    // The menu items that the walk has run so far.
    QStringList itemsRun;
    // The steps run on a modal window while the registry shows it.
    std::function<void(QWidget*)> onModal;
    // What did not go as the walk expects: a window that did not open.
    QStringList findings;
    // Sees each report preview a command left open, with the command's label, before the walk
    // closes it.
    std::function<void(const QString& label, const ReportPreview&)> onShown;

    void tick(const QString& item);
    // Tells settingChanged that the walk changed a setting outside a command.
    void noteSettingChanged();
    // Runs a step that later commands stand on (a window opened, a page shown, a code chosen).
    void measure(const QString& label, const Command& command, const Allowed& allowed = {});
    // Runs a command that prints, shows or exports, where it is wanted.
    void runCommand(const QString& label, const Command& command, const Allowed& allowed = {});
    // Runs one of the walk's own steps through aroundStep.
    void runStep(const QString& label, const Command& step);
    // Runs a menu item (as its menu does) that shows or prints by itself.
    void runItem(const QString& item, const QString& label);
    // Opens a window by its menu item; the window, or nothing for a modal one.
    QWidget* openWindow(const QString& item, const QString& className);
    // Clicks each report button of the window, for each of its round options in turn when it has
    // any (they choose what the reports show), on each page of its tabs (and of the tabs within
    // them). `onPage` readies a page once it is shown (a code typed into its search box, say).
    void clickReports(const QString& label, QWidget* window, const QStringList& skipped = {},
                      const std::function<void(QWidget*, const QString&, int)>& onPage = {});
    void closeWindow(const QString& className);
    // Closes every window the registry has open.
    void closeAllWindows();
    void closePreviews();
    // Types the text into a box of the window as a clerk does: the box focused, its text
    // replaced, then Enter, then Tab.
    static void typeInto(QWidget* window, const QString& box, const QString& text);

private:
    void chooseFirstCodes(const QString& label, QWidget* window);
    void walkPages(const QString& label, QWidget* window, const QStringList& skipped,
                   const std::function<void(QWidget*, const QString&, int)>& onPage,
                   QTabWidget* within);
    void clickReportsOnPage(const QString& label, QWidget* window, const QStringList& skipped);

    frmMD& m_md;
    RunGlobals& m_globals;
    Measure m_measure;
    WalkCodes m_codes;
};

// The parts of the walk. The Report menu's own reports on the laser, thermal and text styles,
// the modal report windows and every panel of the Distribution menu.
void walkReportMenu(CommandWalk& walk);
// Every report button of the menus' report windows.
void walkReportWindows(CommandWalk& walk);
// The sale invoice viewer's prints and exports on every print style and page, and the remote
// printer's queue: the sale the viewer opens on, then the returns.
void walkInvoiceViewer(CommandWalk& walk);
// The purchase card viewers' prints on every card layout, print style and page.
void walkCardViewers(CommandWalk& walk);

// Every item of the main window's menus that the walk has not run, its action triggered as a
// click on it does, and the windows it opened closed again; option ticks are settings, not
// commands, and are left alone.
void walkMenuItems(CommandWalk& walk);
// Each item of the keyboard main menu, chosen by its number key.
void walkKeyboardMenu(CommandWalk& walk);

} // namespace vz::test
