#include "forms/ScreenState.h"

namespace vz::forms {

const ScreenState::Control& ScreenState::control(const QString& name) const
{
    static const Control none;
    const auto it = m_controls.constFind(name);
    return it == m_controls.cend() ? none : *it;
}

void ScreenState::seed(const QString& name, const Control& designed)
{
    if (!m_controls.contains(name))
        m_controls.insert(name, designed);
}

void ScreenState::changed(const QString& name, ControlAspect aspect)
{
    if (m_observer)
        m_observer->controlChanged(name, aspect);
}

void ScreenState::setText(const QString& name, const QString& text)
{
    Control& c = m_controls[name];
    if (c.text == text)
        return;
    c.text = text;
    changed(name, ControlAspect::Text);
}

void ScreenState::setEntries(const QString& name, const QStringList& entries)
{
    Control& c = m_controls[name];
    if (c.entries == entries)
        return;
    c.entries = entries;
    changed(name, ControlAspect::Text);
}

void ScreenState::setColours(const QString& name, int back, int fore)
{
    Control& c = m_controls[name];
    if (c.back == back && c.fore == fore)
        return;
    c.back = back;
    c.fore = fore;
    changed(name, ControlAspect::Colours);
}

void ScreenState::setBack(const QString& name, int back)
{
    setColours(name, back, control(name).fore);
}

void ScreenState::setLocked(const QString& name, bool locked)
{
    Control& c = m_controls[name];
    if (c.locked == locked)
        return;
    c.locked = locked;
    changed(name, ControlAspect::Locked);
}

void ScreenState::setEnabled(const QString& name, bool enabled)
{
    Control& c = m_controls[name];
    if (c.enabled == enabled)
        return;
    c.enabled = enabled;
    changed(name, ControlAspect::Enabled);
}

void ScreenState::setVisible(const QString& name, bool visible)
{
    Control& c = m_controls[name];
    if (c.visible == visible)
        return;
    c.visible = visible;
    changed(name, ControlAspect::Visible);
}

void ScreenState::setTabStop(const QString& name, bool tabStop)
{
    Control& c = m_controls[name];
    if (c.tabStop == tabStop)
        return;
    c.tabStop = tabStop;
    changed(name, ControlAspect::TabStop);
}

void ScreenState::setRow(const QString& name, int row)
{
    Control& c = m_controls[name];
    if (c.row == row)
        return;
    c.row = row;
    changed(name, ControlAspect::Text);
}

namespace {

// Sets one tick; false when it was already so.
bool storeTick(QList<bool>& ticks, int row, bool ticked)
{
    if (row < 0 || ticks.value(row) == ticked)
        return false;
    if (row >= ticks.size())
        ticks.resize(row + 1, false);
    ticks[row] = ticked;
    return true;
}

} // namespace

void ScreenState::setTicked(const QString& name, int row, bool ticked)
{
    if (storeTick(m_controls[name].ticks, row, ticked))
        changed(name, ControlAspect::Text);
}

void ScreenState::tickTyped(const QString& name, int row, bool ticked)
{
    storeTick(m_controls[name].ticks, row, ticked);
}

void ScreenState::selectAll(const QString& name)
{
    changed(name, ControlAspect::SelectAll);
}

void ScreenState::placeFocus(const QString& name)
{
    m_focus = name;
    changed(name, ControlAspect::Focus);
}

} // namespace vz::forms
