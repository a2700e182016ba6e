#pragma once

#include "forms/FormWindow.h"
#include "purchase/CardViewer.h"

namespace vz {
struct AppSession;
} // namespace vz

namespace vz::purchase {

// A purchase card viewer window, `StCard`, `StCardEx` or `ShStCard` by its profile. It shows
// its CardViewer; all decisions are made there.
class CardViewerWindow : public forms::FormWindow {
    Q_OBJECT
public:
    CardViewerWindow(AppSession& session, const ViewerProfile& profile, CardViewerHooks hooks = {},
                     QWidget* parent = nullptr);

    CardViewer& viewer() { return m_viewer; }
    // Runs the load and puts the focus where it leaves it.
    void open() { m_viewer.open(); }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;

private:
    void buildHeader(QWidget* main);
    void buildRows(QWidget* main);
    void buildFooter(QWidget* main);
    // The rows' width: the right edge of the rightmost box and a grid line.
    int rowsWidth() const;
    // The window's own closing and hiding, for the logic.
    CardViewerHooks withWindow(CardViewerHooks hooks);

    const ViewerProfile& m_profile;
    CardViewer& m_viewer;
};

} // namespace vz::purchase
