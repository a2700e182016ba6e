#pragma once

#include "data/OptionTicks.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

namespace vz {

struct AppSession;

// One tick item of the Options and Security menus.
struct OptionItem {
    QString name;    // object name of the menu item, e.g. "DblEntDis"
    QString caption; // menu caption, e.g. "&Do not allow"
};

// A group of tick items of which exactly one is ticked after loading (a submenu of Options or
// Security, or the print style items).
struct OptionGroup {
    QString caption;               // submenu caption, e.g. "Dou&ble Entries"
    std::vector<OptionItem> items; // in menu order
    QString name = {};             // object name of the submenu where it has one, e.g. "mnuPrLc"
};

// What an option handler needs from the windows around it.
struct OptionHooks {
    // Shows the section password gate modally with a code and a caption.
    std::function<void(const QString& code, const QString& caption)> showSectionGate;
    // The sales invoice window, when it is the active child window, shows (1, 2) or hides (0)
    // its warranty boxes.
    std::function<void(int warranty)> warrantyChanged;
    // The open sales invoice window hides its profit panels.
    std::function<void()> hideProfitPanels;
};

// The run-time copy of the option rows of `info`: which tick of every group is set. It is loaded
// once at start (LoadOptionS) and every handler writes its row and moves the ticks; all other
// code asks the model (isTicked) and never reads the rows.
class OptionsModel : public QObject, public OptionTicks {
    Q_OBJECT
public:
    explicit OptionsModel(AppSession& session, QObject* parent = nullptr);

    // Option groups of the Options menu, the print style items and the Security sections, with
    // the items in menu order (listed in OptionGroups.cpp).
    const std::vector<OptionGroup>& groups() const;
    // The group that holds an item; nullptr for an unknown name.
    const OptionGroup* groupOf(const QString& itemName) const;
    // The print style items as placed in the "Invoice Printing" menu: first the entry with an
    // empty caption (items directly under "Invoice Printing"), then one entry per submenu
    // ("2. Laser Printer (A4 Size Page)", "3. Thermal Printer").
    const std::vector<OptionGroup>& printStyleMenu() const;

    bool isTicked(const QString& itemName) const override;
    // Enabled state of the two items that are switched by the print style:
    // "Invoice Report (For Laser Only)" (`mnuInvprt`) and "Printing Location" (`mnuPrLc`).
    // Every other item is always enabled.
    bool isEnabled(const QString& itemName) const;

    // Reads the option rows into the ticks and the run-wide globals, writes the start-of-run
    // rows, and sets the caption. Stops at the first value it cannot use, as documented.
    void LoadOptionS();
    // Unticks every print style, ticks the one of `style` (none for 2 or above 13).
    void TickPrintStyle(int style);

    // The handler of one tick item: writes its row, moves the ticks, runs its further effect.
    // The printing location items write PL.sys, not a row.
    void choose(const QString& itemName);

    // Sets ticks without writing rows (the printing location set from PL.sys at start, the
    // section gate after a successful Disable).
    void setTicked(const QString& itemName) override;
    // Called by the section gate when the administrator password let "Show" of Daily Profit
    // through: writes its row and ticks `showprof`.
    void confirmShowProfit();

    // Caption of the main window: "Tolvane Soft       V-" + version + " Def Printer : " + printer.
    QString caption() const;
    // Rebuilds the caption after the queue's default printer changed (F6).
    void refreshCaption();
    // A caption set by a window for the rest of the run (until F6 or the next start).
    void setCaption(const QString& caption);
    // Caption of the backup item `CopyData`.
    QString backupItemCaption() const;
    // After the manual backup's folder was chosen.
    void setBackupItemCaption(const QString& caption);

    void setHooks(OptionHooks hooks);

signals:
    // Some ticks, enabled states or the captions changed.
    void changed();

private:
    // Ticks the item and unticks the rest of its group, without a signal.
    void tick(const QString& itemName);
    void applyPrintStyle(int style);
    void loadOptionRows();
    void disablePassword();
    void choosePrintLocation(const QString& itemName);
    // False when the item is no text style item.
    bool chooseTextStyle(const QString& itemName);
    // Writes settings rows (several in one transaction). On a failure: true when errors are to
    // be ignored, else the error is shown and the result is false.
    bool writeRows(const QList<QPair<int, QString>>& rows, bool ignoreErrors);
    void reportError(const std::exception& e);

    AppSession& m_session;
    OptionHooks m_hooks;
    QSet<QString> m_ticked;
    QSet<QString> m_disabled;
    QString m_caption;
    QString m_backupCaption;
};

} // namespace vz
