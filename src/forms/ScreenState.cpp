/*
 * Keeps what each named control of a window currently shows and tells one observer when the logic
 * changes it. A value setter finds or creates the entry, marks the aspect as set by the logic,
 * stops there if the value is unchanged, and otherwise stores it before calling the observer,
 * which can therefore read the new state. The marks decide what seed may still take from the
 * design.
 */
#include "forms/ScreenState.h"

namespace vz::forms {

const ScreenState::Control& ScreenState::control(const QString& name) const
{
    // An unknown name reads as this shared default and adds no entry to the hash, so contains
    // stays false for it.
    static const Control none;
    const auto it = m_controls.constFind(name);
    return it == m_controls.cend() ? none : *it;
}

namespace {

unsigned bit(ControlAspect aspect)
{
    // One bit per aspect by its place in the enum: Text gives 1, Colours 2, Locked 4, up to Focus
    // with 128.
    return 1u << unsigned(aspect);
}

} // namespace

void ScreenState::seed(const QString& name, const Control& designed)
{
    const auto found = m_controls.find(name);
    if (found == m_controls.end()) {
        m_controls.insert(name, designed);
        return;
    }
    Control& c = *found;
    // Only unmarked aspects take the design's values. After setVisible(name, false), set holds 16,
    // so a design with visible true leaves the control hidden while its text and colours are still
    // taken.
    const auto designedUnless = [&c](ControlAspect aspect) { return !(c.set & bit(aspect)); };
    if (designedUnless(ControlAspect::Text)) {
        c.text = designed.text;
        c.row = designed.row;
    }
    if (designedUnless(ControlAspect::Colours)) {
        c.back = designed.back;
        c.fore = designed.fore;
    }
    if (designedUnless(ControlAspect::Locked))
        c.locked = designed.locked;
    if (designedUnless(ControlAspect::Enabled))
        c.enabled = designed.enabled;
    if (designedUnless(ControlAspect::Visible))
        c.visible = designed.visible;
    if (designedUnless(ControlAspect::TabStop))
        c.tabStop = designed.tabStop;
}

void ScreenState::changed(const QString& name, ControlAspect aspect)
{
    if (m_observer)
        m_observer->controlChanged(name, aspect);
}

void ScreenState::setText(const QString& name, const QString& text)
{
    Control& c = m_controls[name];
    // Marked before the comparison, so that setting the value already held still keeps a later
    // seed from replacing it.
    c.set |= bit(ControlAspect::Text);
    if (c.text == text)
        return;
    c.text = text;
    changed(name, ControlAspect::Text);
}

void ScreenState::setEntries(const QString& name, const QStringList& entries)
{
    Control& c = m_controls[name];
    c.set |= bit(ControlAspect::Text);
    if (c.entries == entries)
        return;
    c.entries = entries;
    changed(name, ControlAspect::Text);
}

void ScreenState::setColours(const QString& name, int back, int fore)
{
    Control& c = m_controls[name];
    c.set |= bit(ControlAspect::Colours);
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
    c.set |= bit(ControlAspect::Locked);
    if (c.locked == locked)
        return;
    c.locked = locked;
    changed(name, ControlAspect::Locked);
}

void ScreenState::setEnabled(const QString& name, bool enabled)
{
    Control& c = m_controls[name];
    c.set |= bit(ControlAspect::Enabled);
    if (c.enabled == enabled)
        return;
    c.enabled = enabled;
    changed(name, ControlAspect::Enabled);
}

void ScreenState::setVisible(const QString& name, bool visible)
{
    Control& c = m_controls[name];
    c.set |= bit(ControlAspect::Visible);
    if (c.visible == visible)
        return;
    c.visible = visible;
    changed(name, ControlAspect::Visible);
}

void ScreenState::setTabStop(const QString& name, bool tabStop)
{
    Control& c = m_controls[name];
    c.set |= bit(ControlAspect::TabStop);
    if (c.tabStop == tabStop)
        return;
    c.tabStop = tabStop;
    changed(name, ControlAspect::TabStop);
}

void ScreenState::setRow(const QString& name, int row)
{
    Control& c = m_controls[name];
    c.set |= bit(ControlAspect::Text);
    if (c.row == row)
        return;
    c.row = row;
    changed(name, ControlAspect::Text);
}

namespace {

// Sets one tick; false when it was already so.
bool storeTick(QList<bool>& ticks, int row, bool ticked)
{
    // value gives false past the end, so unticking an entry there returns early and the list does
    // not grow. Ticking row 5 of a list of two makes it six long, with 2 to 4 unticked.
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
    Control& c = m_controls[name];
    c.set |= bit(ControlAspect::Text);
    if (storeTick(c.ticks, row, ticked))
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
    // Sent even when the name is the same as before, so the window can be told to take the focus
    // back.
    changed(name, ControlAspect::Focus);
}

} // namespace vz::forms
