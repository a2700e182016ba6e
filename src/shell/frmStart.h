#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace vz {

struct AppSession;
struct DatabaseTarget;
struct StartupProblem;

// The start window: builds the workstation key, opens the application and report connections,
// shows the business header and a loading animation, and on the 31st tick of its 10 ms timer
// hands over to the main window.
class frmStart : public QWidget {
    Q_OBJECT
public:
    // Creates, loads and shows the main window; throws (std::exception) when that fails.
    using MainWindowOpener = std::function<void(AppSession&)>;

    frmStart(AppSession& session, MainWindowOpener openMain, QWidget* parent = nullptr);

    // Form load: false when the database could not be opened and checked, or the user gave up
    // waiting for a busy one (the program is then ending).
    bool load();
    // One tick of Timer1.
    void tick();
    // Stops the timer, shows the main window and closes this window.
    void OpenMainWindow();

    int tickCount() const { return m_ticks; }
    QTimer* timer() const { return m_timer; }

private:
    // "Data Validation" with the error's number and description; the program ends.
    void fail(const QString& number, const QString& description);
    // The same for a database problem, with the database named and what to do about it.
    void fail(const StartupProblem& problem, const DatabaseTarget& target);
    // The user would not wait for a busy database: the program ends without a word.
    void giveUp();
    // After the hand-over, when the start searched only the header and the schema of an SQLite
    // file: its pages are read in the background, the program's writes wait for the answer, and
    // damage ends the program in the "Data Validation" box.
    void searchPagesInTheBackground();

    AppSession& m_session;
    MainWindowOpener m_openMain;
    QTimer* m_timer;
    int m_ticks = 0;
    bool m_handedOver = false;
    bool m_pagesLeftToSearch = false;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    QLabel* m_label4;
    QLabel* m_label5;
    QLabel* m_label6;
    QLabel* m_label8;
    QLabel* m_label9;
};

} // namespace vz
