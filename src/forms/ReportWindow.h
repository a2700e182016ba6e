#pragma once

#include "forms/FormWindow.h"
#include "forms/ReportRun.h"
#include "forms/WindowHooks.h"

#include <optional>
#include <vector>

namespace vz {
struct AppSession;
} // namespace vz

namespace vz::forms {

// A filter-and-report window as a description: its controls in tab order (the filter boxes,
// dates, choices and buttons), the report each button asks for from what the filter shows, and
// how the filter opens. The shared logic and window below run it; a new report window is one of
// these, not a window of its own.
struct ReportWindowSpec {
    // What a report button asks for, read from the filter's screen state; empty when the filter
    // is refused (the function told the user why).
    using Request =
        std::function<std::optional<ReportRequest>(const ScreenState& filter, AppSession&)>;

    QString name;    // the window's class name
    QString caption; // its title
    int width = 0;   // twips
    int height = 0;
    std::vector<ControlSpec> controls;
    std::vector<std::pair<QString, Request>> reports; // button name, what it asks for
    QString closeButton;                              // unloads the window
    // Sets the filter as the window opens (today's dates, first choices); may be empty.
    std::function<void(ScreenState& filter, AppSession&)> open;
};

// The logic of every described report window: Enter moves from one filter control to the next
// and presses a button, a report button runs its report, the close button unloads the window.
class ReportWindowLogic : public WindowLogic {
public:
    ReportWindowLogic(AppSession& session, const ReportWindowSpec& spec, WindowHooks hooks);

    ScreenState& screen() override { return m_screen; }
    const ReportWindowSpec& spec() const { return m_spec; }

    void open();
    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void clicked(const QString& control) override;

private:
    // The control after `control` in the table that can take the focus now.
    QString nextStop(const QString& control) const;
    bool takesFocus(const ControlSpec& spec) const;

    AppSession& m_session;
    const ReportWindowSpec& m_spec;
    WindowHooks m_hooks;
    ScreenState m_screen;
};

// The window of a described report window.
class ReportWindow : public FormWindow {
    Q_OBJECT
public:
    ReportWindow(AppSession& session, const ReportWindowSpec& spec, WindowHooks hooks = {},
                 QWidget* parent = nullptr);

    ReportWindowLogic& filter() { return m_logic; }
    void open() { m_logic.open(); }

private:
    ReportWindowLogic& m_logic;
};

} // namespace vz::forms
