#pragma once

#include "forms/FormWindow.h"
#include "shell/StartSequence.h"

#include <functional>

class QTimer;

namespace vz {

// The start window: the business header and a loading animation over a gradient, shown while
// StartSequence opens the database, until its 10 ms timer hands over to the main window.
class frmStart : public forms::FormWindow {
    Q_OBJECT
public:
    // Creates, loads and shows the main window; throws (std::exception) when that fails.
    using MainWindowOpener = std::function<void(AppSession&)>;

    frmStart(AppSession& session, MainWindowOpener openMain, QWidget* parent = nullptr);

    // Form load, with the window centred on the screen: false when the program is ending.
    bool load();
    void tick() { m_sequence.tick(); }
    void OpenMainWindow() { m_sequence.OpenMainWindow(); }

    StartSequence& sequence() { return m_sequence; }
    int tickCount() const { return m_sequence.tickCount(); }
    QTimer* timer() const;

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;

private:
    StartHooks hooks(MainWindowOpener openMain);

    StartSequence& m_sequence;
};

} // namespace vz
