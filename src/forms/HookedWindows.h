#pragma once

#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"

#include <QString>

#include <functional>
#include <memory>

namespace vz {

struct AppSession;

// Registers a window made with hooks that show its reports in the main window's preview and
// close its frame; `more` fills in what else the window needs. The window is opened as soon as
// it is made.
template <typename Window, typename Hooks>
void registerHookedWindow(MainWindowAccess& main, const QString& name, const QString& caption,
                          std::function<QWidget*(AppSession&, Hooks)> make,
                          std::function<void(Hooks&, AppSession&)> more = {})
{
    main.windows().registerWindow(name, caption, [&main, make, more](AppSession& s) -> QWidget* {
        auto self = std::make_shared<QPointer<QWidget>>();
        Hooks hooks;
        hooks.reports = &main.reports();
        hooks.close = closeLater(self);
        if (more)
            more(hooks, s);
        auto* window = static_cast<Window*>(make(s, std::move(hooks)));
        *self = window;
        window->open();
        return window;
    });
}

// The same for a window made from the session and its hooks alone.
template <typename Window, typename Hooks>
void registerHookedWindow(MainWindowAccess& main, const QString& name, const QString& caption,
                          std::function<void(Hooks&, AppSession&)> more = {})
{
    registerHookedWindow<Window, Hooks>(
        main, name, caption,
        [](AppSession& s, Hooks hooks) -> QWidget* { return new Window(s, std::move(hooks)); },
        std::move(more));
}

} // namespace vz
