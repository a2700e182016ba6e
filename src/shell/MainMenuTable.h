#pragma once

#include "forms/WindowRegistry.h"

#include <QString>
#include <optional>
#include <vector>

namespace vz {

// The section password gate a protected item goes through: when the Enable tick `tick` is set,
// or with `whileAdministratorSet` whenever an administrator password is set, the gate is shown
// with the target code and the caption.
struct GateStep {
    QString tick;
    QString code;
    QString caption;
    bool whileAdministratorSet = false;
};

// The common steps of an item that opens a window, in the order they run:
// old-data refusal -> close first -> gate -> close -> show.
struct OpenSteps {
    bool refuseOldData = false;
    QString oldDataLine; // second line of the "Old Data" box; empty for the first line only
    bool closeFirst = false;
    std::optional<GateStep> gate;
    bool close = false;
    QString target; // window class, or one of the choosers below
    ShowMode show = ShowMode::Plain;
    int tab = -1; // tab of FrmAdd
};

// Window "classes" that are chosen when the item runs.
inline const QString kPurchaseEntry = QStringLiteral("@PurchaseEntry");   // Stock/shStock/StockEx
inline const QString kPurchaseViewer = QStringLiteral("@PurchaseViewer"); // StCard/...
inline const QString kLabelWindow = QStringLiteral("@LabelWindow");       // frmBC or frmBCDN

// One entry of a menu.
struct MenuEntry {
    enum class Kind { Item, Separator, Submenu, OptionGroup };
    Kind kind = Kind::Item;
    QString name;
    QString caption;
    QString shortcut;              // as QKeySequence text, e.g. "Ctrl+I"
    std::optional<OpenSteps> open; // an item that opens a window
    QString handler;               // otherwise the name of its handler (the item's name by default)
    std::vector<MenuEntry> children; // submenu entries
};

struct TopMenu {
    QString name;
    QString caption;
    std::vector<MenuEntry> entries;
};

// The menu bar from left to right.
const std::vector<TopMenu>& mainMenuTable();

// A toolbar button of Tb1: it runs the handler of a menu item, or one of its own.
struct ToolbarButton {
    QString key;
    QString caption;
    QString tooltip;
    QString runs; // menu item name or own handler; empty for no action
};
const std::vector<ToolbarButton>& toolbarTable();

// Finds an entry by item name anywhere in the menus.
const MenuEntry* findMenuEntry(const QString& name);

} // namespace vz
