#pragma once

#include "forms/FormWindow.h"
#include "sales/InvoiceViewer.h"

namespace vz {
struct AppSession;
} // namespace vz

namespace vz::sales {

// The invoice viewer window. It shows its InvoiceViewer; all decisions are made there.
class frmInvVw1 : public forms::FormWindow {
    Q_OBJECT
public:
    frmInvVw1(AppSession& session, ViewerHooks hooks = {}, QWidget* parent = nullptr);

    InvoiceViewer& viewer() { return m_viewer; }
    // Runs the opening and puts the focus where it leaves it.
    void open() { m_viewer.open(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* label(const QString& name, const QString& text, QWidget* parent, int left, int top,
                   int width, int height = 300, unsigned flags = 0);
    void buildHeader(QWidget* main);
    void buildRows(QWidget* main);
    void buildFooter(QWidget* main);
    // The window's own closing and hiding, and its progress bar `PG`, for the logic.
    ViewerHooks withWindow(ViewerHooks hooks);

    InvoiceViewer& m_viewer;
};

} // namespace vz::sales
