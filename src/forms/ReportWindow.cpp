/*
 * Runs a filter window from a table of controls, buttons and request functions. Opening sets up
 * the filter and places the focus; after that keyPress() and clicked() do the work, Enter on a
 * button being passed on to clicked(). Both work with the one ScreenState, which the request
 * functions read when a report is asked for.
 */
#include "forms/ReportWindow.h"

#include "data/AppSession.h"
#include "platform/Twips.h"

#include <algorithm>

namespace vz::forms {

namespace {

bool isButton(const ControlSpec& spec)
{
    return spec.kind == ControlKind::Button;
}

} // namespace

// The spec is kept by reference, not copied, so it has to outlive the logic and the window around
// it.
ReportWindowLogic::ReportWindowLogic(AppSession& session, const ReportWindowSpec& spec,
                                     WindowHooks hooks)
    : m_session(session), m_spec(spec), m_hooks(std::move(hooks))
{
}

void ReportWindowLogic::open()
{
    // The spec's own function goes first, as it may hide or disable controls and so change which
    // one is the first to take the focus.
    if (m_spec.open)
        m_spec.open(m_screen, m_session);
    const auto first = std::find_if(m_spec.controls.begin(), m_spec.controls.end(),
                                    [this](const ControlSpec& c) { return takesFocus(c); });
    if (first != m_spec.controls.end()) {
        m_screen.placeFocus(first->name);
        m_screen.selectAll(first->name);
    }
}

bool ReportWindowLogic::takesFocus(const ControlSpec& spec) const
{
    switch (spec.kind) {
    case ControlKind::Box:
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Option:
    case ControlKind::Combo:
    case ControlKind::Date:
    case ControlKind::List:
        break;
    default:
        return false;
    }
    if (spec.flags & NoFocus)
        return false;
    // Asked afresh at each call, because a control's visibility or enabling may change while the
    // window is open.
    const ScreenState::Control& shown = m_screen.control(spec.name);
    return shown.visible && shown.enabled && shown.tabStop;
}

// The search goes forward only and does not wrap. With three controls and the second disabled, the
// stop after the first is the third, and after the third there is none. An unknown name gives an
// empty string too.
QString ReportWindowLogic::nextStop(const QString& control) const
{
    const auto& controls = m_spec.controls;
    const auto at = std::find_if(controls.begin(), controls.end(),
                                 [&](const ControlSpec& c) { return c.name == control; });
    if (at == controls.end())
        return {};
    const auto next = std::find_if(std::next(at), controls.end(),
                                   [this](const ControlSpec& c) { return takesFocus(c); });
    return next == controls.end() ? QString() : next->name;
}

UiPrompt* ReportWindowLogic::refusalPrompt()
{
    return &m_session.services.prompt;
}

int ReportWindowLogic::keyPress(const QString& control, int ascii)
{
    if (ascii != 13)
        return ascii;
    const auto spec = std::find_if(m_spec.controls.begin(), m_spec.controls.end(),
                                   [&](const ControlSpec& c) { return c.name == control; });
    if (spec != m_spec.controls.end() && isButton(*spec)) {
        clicked(control);
        return 0;
    }
    // At the last stop the focus stays where it is, and Enter is used up all the same.
    const QString next = nextStop(control);
    if (!next.isEmpty()) {
        m_screen.placeFocus(next);
        m_screen.selectAll(next);
    }
    return 0;
}

void ReportWindowLogic::clicked(const QString& control)
{
    if (control == m_spec.closeButton) {
        if (m_hooks.close)
            m_hooks.close();
        return;
    }
    for (const auto& [button, request] : m_spec.reports) {
        if (button == control) {
            // The filter is read inside runReport, so a request function that throws ends in the
            // failure box and one that returns empty runs nothing.
            runReport(m_session, m_hooks.reports,
                      [&, ask = request] { return ask(m_screen, m_session); });
            return;
        }
    }
}

ReportWindow::ReportWindow(AppSession& session, const ReportWindowSpec& spec, WindowHooks hooks,
                           QWidget* parent)
    : FormWindow(spec.name, spec.caption, parent),
      m_logic(adopt(std::make_unique<ReportWindowLogic>(session, spec, [&] {
          // A close hook from the caller is kept; without one the window closes itself. The hook
          // is only stored while the members are being set up, and runs at a later click.
          if (!hooks.close)
              hooks.close = [this] {
                  closeWindow();
              };
          return std::move(hooks);
      }())))
{
    for (const ControlSpec& control : spec.controls)
        build(control);
    resize(twipsToPixels(spec.width), twipsToPixels(spec.height));
    seedScreenState();
}

} // namespace vz::forms
