#pragma once

#include <QWidget>

class QLineEdit;

namespace vz {

struct AppSession;
class FlexGrid;

// Table View: runs the statement typed in `Text1` and shows its rows in the grid `MS`. Running
// whatever is typed is the window's job; it is reached through the protected Data menu.
class frmTable : public QWidget {
    Q_OBJECT
public:
    explicit frmTable(AppSession& session, QWidget* parent = nullptr);

    // "Show": fills the grid; an error is shown and the grid keeps what it showed.
    void show_();

private:
    AppSession& m_session;
    QLineEdit* m_statement;
    FlexGrid* m_grid;
};

} // namespace vz
