/*
 * Turns a gate code into its action. openGateTarget first closes a fixed list of windows, then
 * tries the table of plain codes, then the codes that need extra work, and last the one-letter
 * codes that switch a protection off. The caption matters just for CRD2, where it picks the
 * window, and for ADD, where it picks the tab.
 */
#include "shell/SectionGateTargets.h"

#include "data/AppSession.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "shell/MainCommands.h"
#include "shell/OptionGroups.h"
#include "shell/OptionsModel.h"
#include "shell/ScreenControls.h"
#include "shell/ShellAccess.h"

namespace vz {

namespace {

struct PlainTarget {
    const char* code;
    const char* window; // or one of the choosers of MainCommands::resolveTarget
    ShowMode show;
};

// Codes that only open a window.
const std::vector<PlainTarget>& plainTargets()
{
    static const std::vector<PlainTarget> targets = {
        {"STOCK", "@PurchaseEntry", ShowMode::Maximised},
        {"STCARD", "@PurchaseViewer", ShowMode::Maximised},
        {"PURCHREP", "frmPRC", ShowMode::Plain},
        {"STOCKCHNG", "StockChng", ShowMode::Maximised},
        {"CRD", "CRD", ShowMode::Maximised},
        {"EXP", "frmExpenses", ShowMode::Plain},
        {"DSALE", "DSale", ShowMode::Maximised},
        {"INV1", "frmInvVw1", ShowMode::Plain},
        {"BANK", "BankSt", ShowMode::Maximised},
        {"LGR", "LGR", ShowMode::Maximised},
        {"SALR", "frmSale", ShowMode::Maximised},
        {"CASHT", "CashnHand", ShowMode::Maximised},
        {"TABVW", "frmTable", ShowMode::Plain},
        {"DATASET", "DataSet", ShowMode::Maximised},
        {"DATACHNG", "DataChng", ShowMode::Maximised},
    };
    return targets;
}

int additionTab(const QString& caption)
{
    // Captions count from 1 and tabs from 0: "Addition Section3" matches at tab 2. A caption that
    // matches none of the four falls back to the first tab.
    for (int tab = 0; tab < 4; ++tab) {
        if (caption == QStringLiteral("Addition Section%1").arg(tab + 1))
            return tab;
    }
    return 0;
}

void showProfit(ShellAccess& shell)
{
    // The cast skips a window that offers no profit panels. The confirmation after the loop runs
    // once, even when no invoice is open.
    for (QWidget* invoice : shell.windows.findAll(QStringLiteral("frmInv1"))) {
        if (auto* panels = dynamic_cast<ProfitPanelControl*>(invoice))
            panels->showProfitPanels();
    }
    shell.options.confirmShowProfit();
}

bool switchProtectionOff(ShellAccess& shell, const QString& code)
{
    // The comparison is exact, so the code must arrive upper-cased, as openGateTarget passes it.
    // The first matching section ends the search.
    for (const SecuritySection& s : securitySections()) {
        if (s.gateCode != code)
            continue;
        ignoringErrors(shell.session.db(),
                       [&] { InfoStore(shell.session.db()).write(s.row, Value("0")); });
        shell.options.setTicked(s.disableItem);
        return true;
    }
    return false;
}

} // namespace

const QStringList& gateClosedWindows()
{
    static const QStringList names = {"FrmAdd",    "CRD",       "DLREP",     "frmList",
                                      "frmSplash", "frmInvVw1", "StockChng", "LGR",
                                      "StCard",    "Stock",     "STR"};
    return names;
}

void openGateTarget(ShellAccess& shell, const QString& code, const QString& caption)
{
    WindowRegistry& windows = shell.windows;
    // Must come before the target is shown: CRD, LGR, StockChng and FrmAdd are in this list and
    // are targets too, and would be closed again right after opening. It runs before the code is
    // looked at, so an unknown code closes them as well.
    for (const QString& name : gateClosedWindows())
        windows.close(name);
    const QString target = code.toUpper();
    for (const PlainTarget& t : plainTargets()) {
        if (target == QLatin1String(t.code)) {
            // Plain window names pass through resolveTarget too, so the table can mix them with
            // chooser names such as "@PurchaseEntry".
            windows.show(shell.commands.resolveTarget(QString::fromLatin1(t.window)), t.show);
            return;
        }
    }
    if (target == QLatin1String("DLREP")) {
        // The window the request came from (the keyboard menu, say) goes first.
        const QString active = windows.activeClass();
        if (!active.isEmpty())
            windows.close(active);
        windows.show(QStringLiteral("DLREP"), ShowMode::Maximised);
    } else if (target == QLatin1String("CRD2")) {
        windows.show(caption == QLatin1String("Acc Payable") ? QStringLiteral("frmCRDNSup")
                                                             : QStringLiteral("frmCRDN"),
                     ShowMode::Front);
    } else if (target == QLatin1String("ADD")) {
        // A window without the TabbedWindowControl interface gets the tab number as its "SST"
        // property instead; a null window gets neither.
        QWidget* window = windows.show(QStringLiteral("FrmAdd"), ShowMode::Maximised);
        if (auto* tabbed = dynamic_cast<TabbedWindowControl*>(window))
            tabbed->setTab(additionTab(caption));
        else if (window)
            window->setProperty("SST", additionTab(caption));
    } else if (target == QLatin1String("YEAR")) {
        if (shell.showYearReport)
            shell.showYearReport();
    } else if (target == QLatin1String("QPYATD8")) {
        showProfit(shell);
    } else if (target.size() == 1) {
        // The table and the branches above hold longer codes, so a single letter cannot clash with
        // them: "c" arrives here as "C". A letter that no section carries changes nothing.
        switchProtectionOff(shell, target);
    }
}

} // namespace vz
