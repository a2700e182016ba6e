#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::forms {

// What can change about a control while a document window runs.
enum class ControlAspect { Text, Colours, Locked, Enabled, Visible, TabStop, SelectAll, Focus };

// Colour numbers as the settings keep them: decimal 0x00BBGGRR.
namespace VbColour {
constexpr int White = 16777215;
constexpr int Blue = 16711680;
constexpr int Black = 0;
constexpr int Red = 255;
constexpr int Cyan = 16776960;
constexpr int LightGreen = 8454016; // a committed row being edited
constexpr int Passed = 12640511;    // a cell that passed its check
constexpr int Grey = 12632256;
constexpr int DarkBlue = 8388608;
constexpr int DarkOrange = 36095;
} // namespace VbColour

// Told of every change so a window can show it.
class ScreenObserver {
public:
    virtual ~ScreenObserver() = default;
    virtual void controlChanged(const QString& control, ControlAspect aspect) = 0;
};

// The changing state of a window's controls, by control name ("Text1(3)", "Label27",
// "SBG1(12)"): texts, colours, locked, enabled, visible and tab-stop flags, and which control
// has the focus. The window's logic reads and writes it without widgets; the window shows it.
class ScreenState {
public:
    struct Control {
        QString text;
        int back = -1; // -1: the control's own colour
        int fore = -1;
        bool locked = false;
        bool enabled = true;
        bool visible = true;
        bool tabStop = true;
        // A combo box's choices as the logic gave them; none: the box keeps its own.
        std::optional<QStringList> entries;
        int row = -1; // a list's chosen entry, -1 for none
        // A list's tick boxes by entry; an entry past the end is not ticked.
        QList<bool> ticks;
        // The aspects the logic has set (bits by ControlAspect), which the design does not
        // override.
        unsigned set = 0;
    };

    void setObserver(ScreenObserver* observer) { m_observer = observer; }

    const Control& control(const QString& name) const;
    bool contains(const QString& name) const { return m_controls.contains(name); }
    // The control as the window is designed, before the logic has changed it; the window is not
    // told (it shows it already). A control the logic has set keeps what it set, and takes the
    // rest from the design (a hidden box whose text was set stays hidden).
    void seed(const QString& name, const Control& designed);
    QString text(const QString& name) const { return control(name).text; }
    // The text trimmed of blanks on both sides, as the checks read a cell.
    QString trimmed(const QString& name) const { return text(name).trimmed(); }
    bool isEmpty(const QString& name) const { return text(name).trimmed().isEmpty(); }

    void setText(const QString& name, const QString& text);
    // A combo box's choices; shown as part of its text, so set its text after them.
    void setEntries(const QString& name, const QStringList& entries);
    // A change typed by the user: stored without telling the window back.
    void textTyped(const QString& name, const QString& text) { m_controls[name].text = text; }
    void setColours(const QString& name, int back, int fore);
    void setBack(const QString& name, int back);
    void setLocked(const QString& name, bool locked);
    void setEnabled(const QString& name, bool enabled);
    void setVisible(const QString& name, bool visible);
    void setTabStop(const QString& name, bool tabStop);
    void selectAll(const QString& name);
    // A list's chosen entry (-1: none); the window shows it with the list's entries.
    int row(const QString& name) const { return control(name).row; }
    void setRow(const QString& name, int row);
    // An entry chosen by the user: stored without telling the window back.
    void rowChosen(const QString& name, int row) { m_controls[name].row = row; }
    // The tick box of a list's entry.
    bool isTicked(const QString& name, int row) const { return control(name).ticks.value(row); }
    void setTicked(const QString& name, int row, bool ticked);
    // A tick changed by the user: stored without telling the window back.
    void tickTyped(const QString& name, int row, bool ticked);

    const QString& focus() const { return m_focus; }
    // Records the focus and tells the window to move it; no focus handler runs here.
    void placeFocus(const QString& name);

private:
    void changed(const QString& name, ControlAspect aspect);

    QHash<QString, Control> m_controls;
    QString m_focus;
    ScreenObserver* m_observer = nullptr;
};

} // namespace vz::forms
