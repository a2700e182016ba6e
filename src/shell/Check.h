#pragma once

#include "forms/FormWindow.h"
#include "shell/SectionGate.h"

namespace vz {

// The section password gate `Check`, a small fixed window over its SectionGate. Shown modally.
class Check : public forms::FormWindow {
    Q_OBJECT
public:
    Check(ShellAccess shell, const QString& code, const QString& caption,
          QWidget* parent = nullptr);

    SectionGate& gate() { return m_gate; }
    void ok() { m_gate.ok(); }
    bool finished() const { return m_gate.finished(); }

private:
    SectionGate& m_gate;
};

} // namespace vz
