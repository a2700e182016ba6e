#pragma once

#include "forms/FormWindow.h"
#include "shell/TableView.h"

namespace vz {

// The window `frmTable` ("Table View"): a statement box over the grid `MS` its TableView fills.
class frmTable : public forms::FormWindow {
    Q_OBJECT
public:
    explicit frmTable(AppSession& session, QWidget* parent = nullptr);

    TableView& view() { return m_view; }
    void show_() { m_view.showRows(); } // "Show"

protected:
    // The grid takes what the window has room for.
    void resizeEvent(QResizeEvent* event) override;

private:
    TableView& m_view;
};

} // namespace vz
