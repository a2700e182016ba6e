#pragma once

#include "forms/WindowLogic.h"

#include <functional>
#include <memory>

namespace vz {

struct AppSession;
class HttpClient;

// What the SMS settings window `frmAPICon` does: how notices go out (blocked, phone gateway,
// provider interface), the gateway details, a connection check and a test message. The choice
// is stored as soon as it is made and the run's SMS settings follow it.
class SmsGatewaySetup : public forms::WindowLogic {
public:
    // `close` unloads the window.
    SmsGatewaySetup(AppSession& session, std::unique_ptr<HttpClient> http,
                    std::function<void()> close);
    ~SmsGatewaySetup() override;

    forms::ScreenState& screen() override { return m_screen; }

    // The window's load: "Block SMS" and the test message as built, the connection check without
    // error boxes, then the stored settings.
    void open();

    void textTyped(const QString& control, const QString& text) override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

    // Handlers of the controls.
    void chooseBlocked();   // "Block SMS"
    void choosePhone();     // "SMART Phone"
    void chooseProvider();  // "Network Provider API"
    void checkConnection(); // "Check"
    void save();            // "Save"
    void sendTestMessage(); // "Send SMS for Testing"

private:
    int chosenMode() const;
    void showMode(int mode);
    void writeMode(const char* mode);
    void enableBoxes(bool phone, bool provider);
    void setButtonsEnabled(bool enabled);
    void takeGlobalsFromBoxes(int mode, bool trimmed);

    AppSession& m_session;
    std::unique_ptr<HttpClient> m_http;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
    bool m_loaded = false;
};

} // namespace vz
