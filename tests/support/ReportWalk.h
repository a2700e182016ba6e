#pragma once

#include "support/TestEnv.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QAbstractButton;
class QTabWidget;
class QWidget;

namespace vz {
class Database;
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

// The remote print queue's rows and flags: a print on the remote printer queues its job there,
// and the queue's poll claims and finishes it.
extern const Allowed kRemoteQueue;
// The company-wise invoice layout numbers the lines it prints in company order.
extern const Allowed kCompanyWise;

// The main window on a filled shop (FilledShop), logged in, its boxes answered as a clerk who
// prints answers them, walked through every print, preview, report and export of the program.
// Each command is measured: with `comparesTables` the business's tables are read before and after
// it, and `onShown` sees the report previews it left open before they are closed.
class ReadingShop {
public:
    ReadingShop();
    ~ReadingShop();

    TestEnv env;
    QTemporaryDir exports;
    std::unique_ptr<frmMD> md;
    const QStringList tables;
    QMap<QString, QByteArray> last;
    bool lastValid = false;
    // Reads the business's tables around every command and notes those a command changed.
    bool comparesTables = true;
    QStringList findings;
    QStringList ran;
    qsizetype shownBoxes = 0;
    // The steps run on a modal window while the registry shows it.
    std::function<void(QWidget*)> onModal;
    // Sees each report preview a command left open, with the command's label, before it closes.
    std::function<void(const QString&, const ReportPreview&)> onShown;

    Database& db();
    RunGlobals& globals();
    void tick(const QString& item);
    void closePreviews();
    // Runs one command and notes every table it changed beyond what it may change.
    void measure(const QString& label, const std::function<void()>& command,
                 const Allowed& allowed = {});
    // Runs a menu item (as its menu does) that shows or prints by itself.
    void runItem(const QString& item);
    // Opens a window by its menu item; the window, or nothing for a modal one.
    QWidget* openWindow(const QString& item, const QString& className);
    // Clicks each report button of the window, for each of its round options in turn when it has
    // any (they choose what the reports show), on each page of its tabs (and of the tabs within
    // them). `onPage` readies a page once it is shown (a code typed into its search box, say).
    void clickReports(const QString& label, QWidget* window, const QStringList& skipped = {},
                      const std::function<void(QWidget*, const QString&, int)>& onPage = {});
    // Types the text into a box of the window as a clerk does: the box focused, its text
    // replaced, then Enter.
    static void typeInto(QWidget* window, const QString& box, const QString& text);
    void closeWindow(const QString& className);

private:
    QMap<QString, QByteArray> digests(const Allowed& allowed);
    void showPreviews(const QString& label);
    static QList<QPointer<QAbstractButton>> reportButtons(QWidget* window,
                                                          const QStringList& skipped);
    void chooseFirstCodes(const QString& label, QWidget* window);
    static QTabWidget* tabsAround(QWidget* widget, QWidget* window);
    void walkPages(const QString& label, QWidget* window, const QStringList& skipped,
                   const std::function<void(QWidget*, const QString&, int)>& onPage,
                   QTabWidget* within);
    void clickReportsOnPage(const QString& label, QWidget* window, const QStringList& skipped);
};

// The print styles of the Options menu: every laser and thermal layout, and text printing.
QStringList printStyles();

// The walks, each on the shop as it is handed over:
// the Report menu's reports, the modal report windows and the Distribution panels;
void walkReportMenu(ReadingShop& shop);
// every report button of the menus' report windows;
void walkReportWindows(ReadingShop& shop);
// the sale invoice viewer's prints and exports on every style, and the remote printer's queue;
void walkInvoiceViewer(ReadingShop& shop);
// the purchase card viewers' prints on every card layout and text style.
void walkCardViewers(ReadingShop& shop);

} // namespace vz::test
