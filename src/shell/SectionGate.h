#pragma once

#include "forms/WindowLogic.h"
#include "shell/ShellAccess.h"

#include <functional>

namespace vz {

// What the section password gate `Check` does: asks for the administrator password and, when it
// is right, opens the target of the code it was given itself. Loaded fresh for every use.
class SectionGate : public forms::WindowLogic {
public:
    // `close` unloads the gate.
    SectionGate(ShellAccess shell, const QString& code, const QString& caption,
                std::function<void()> close);

    forms::ScreenState& screen() override { return m_screen; }

    // The gate's load: the box holding its own name, selected, the code and the caption.
    void open();

    int keyPress(const QString& control, int ascii) override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

    // "&Ok" (Enter in the box): a wrong password is refused and the gate stays open; the right
    // one opens the target and closes the gate.
    void ok();
    // "&Cancel" (Esc in the box): closes the gate, opening nothing.
    void cancel();
    bool finished() const { return m_finished; }

private:
    void finish();

    ShellAccess m_shell;
    QString m_code;
    QString m_caption;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
    bool m_finished = false;
};

} // namespace vz
