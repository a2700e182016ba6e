#pragma once

#include <QStringList>

namespace vz {

struct AppSession;
class OptionTicks;
class WindowRegistry;

// The sixteen items of the main window's Color menu. Each asks for a colour in the colour
// dialog, keeps it in its settings row and run global, and repaints its window when the item's
// condition holds (the window is open and active, or, for some items, whatever window is active).
class ColourMenu {
public:
    ColourMenu(AppSession& session, WindowRegistry& windows, OptionTicks& ticks);

    static const QStringList& itemNames();
    // Runs the item with this menu name; unknown names do nothing.
    void run(const QString& itemName);

private:
    AppSession& m_session;
    WindowRegistry& m_windows;
    OptionTicks& m_ticks;
    // The dialog is one for the whole run: it opens on the last colour chosen in it.
    int m_dialogColour = 0;
};

} // namespace vz
