#pragma once

#include "forms/FormWindow.h"
#include "sms/SmsGatewaySetup.h"

namespace vz {

// The SMS settings window `frmAPICon` ("API Setting") over its SmsGatewaySetup. The secrets are
// shown masked.
class frmAPICon : public forms::FormWindow {
    Q_OBJECT
public:
    frmAPICon(AppSession& session, std::unique_ptr<HttpClient> http, QWidget* parent = nullptr);

    SmsGatewaySetup& setup() { return m_setup; }
    void checkConnection() { m_setup.checkConnection(); } // "Check"
    void save() { m_setup.save(); }                       // "Save"
    void sendTestMessage() { m_setup.sendTestMessage(); } // "Send SMS for Testing"

private:
    SmsGatewaySetup& m_setup;
};

} // namespace vz
