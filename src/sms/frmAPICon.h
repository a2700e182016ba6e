#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vz {

struct AppSession;
class HttpClient;

// The SMS settings: how notices go out (blocked, phone gateway, provider interface), the gateway
// details, a connection check and a test message. The secrets are shown masked.
class frmAPICon : public QWidget {
    Q_OBJECT
public:
    frmAPICon(AppSession& session, std::unique_ptr<HttpClient> http, QWidget* parent = nullptr);
    ~frmAPICon() override;

    // Handlers of the controls.
    void chooseBlocked();   // "Block SMS"
    void choosePhone();     // "SMART Phone"
    void chooseProvider();  // "Network Provider API"
    void checkConnection(); // "Check"
    void save();            // "Save"
    void sendTestMessage(); // "Send SMS for Testing"

private:
    void build();
    void load();
    void writeMode(const char* mode);
    void enableBoxes(bool phone, bool provider);
    void setButtonsEnabled(bool enabled);
    void takeGlobalsFromBoxes(int mode, bool trimmed);
    QLineEdit* box(const char* name) const;

    AppSession& m_session;
    std::unique_ptr<HttpClient> m_http;
    QRadioButton* m_blocked;
    QRadioButton* m_phone;
    QRadioButton* m_provider;
    QLabel* m_status;
    QPushButton* m_check;
    QPushButton* m_send;
    QPlainTextEdit* m_message;
    bool m_loaded = false;
};

} // namespace vz
