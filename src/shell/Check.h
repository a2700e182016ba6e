#pragma once

#include "shell/ShellAccess.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace vz {

// The section password gate: asks for the administrator password and, when it is right, opens
// the target of the code it was given itself. Shown modally, loaded fresh for every use.
class Check : public QWidget {
    Q_OBJECT
public:
    Check(ShellAccess shell, const QString& code, const QString& caption,
          QWidget* parent = nullptr);

    // "&Ok": a wrong password is refused and the gate stays open; the right one opens the
    // target and closes the gate.
    void ok();
    // "&Cancel": closes the gate, opening nothing.
    void cancel();
    bool finished() const { return m_finished; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    ShellAccess m_shell;
    QLineEdit* m_password;
    QLineEdit* m_code;
    QLabel* m_caption;
    bool m_finished = false;
};

} // namespace vz
