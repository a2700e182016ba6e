#pragma once

#include <QMainWindow>

class QMdiArea;

namespace vz {

struct AppSession;

// The main window: an MDI frame whose child windows are the program's windows.
class frmMD : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMD(AppSession& session, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }

    // The start-up sequence run when the window is loaded; throws on a failure that must end
    // the program.
    void load();

private:
    AppSession& m_session;
    QMdiArea* m_mdi;
};

} // namespace vz
