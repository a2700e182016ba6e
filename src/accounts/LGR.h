#pragma once

#include "accounts/LedgerViewer.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// "Ledger" (`LGR`): the window of its LedgerViewer, a maximised child of the main window.
class LGR : public forms::FormWindow {
    Q_OBJECT
public:
    LGR(AppSession& session, LedgerViewerHooks hooks, QWidget* parent = nullptr);

    LedgerViewer& viewer() { return m_viewer; }
    void open() { m_viewer.open(); }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;

private:
    LedgerViewer& m_viewer;
};

} // namespace vz::accounts
