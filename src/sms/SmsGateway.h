#pragma once

#include <QString>

namespace vz {

struct AppSession;
class HttpClient;

// SMS notices through the gateway chosen in the settings (session.globals.sms): mode 1, a phone
// gateway taking the values in the URL; mode 2, a provider interface taking them as a form body;
// mode 0 sends nothing. Every value is percent-encoded. Failures are shown as message boxes (or
// turned into a false result) and never reach the caller; the gateway's answer is not read.

// Sends one notice to a local mobile number (11 characters starting "03"); other numbers are
// passed over without a message. The account number is not used.
void SendSms(AppSession& session, HttpClient& http, qint32 accountNo, const QString& mobile,
             const QString& message);

// Sends a test request in the mode given; true when it went out without an error. Errors are
// shown only when showErrors is 1.
bool CheckSmsConnection(AppSession& session, HttpClient& http, int mode, int showErrors);

// Checks the settings and sends one test message to the number as typed; true when it went out.
bool SendTestSms(AppSession& session, HttpClient& http, const QString& message,
                 const QString& mobile);

// Whether a number has the local mobile form: starts "03" and is 11 characters long without
// surrounding blanks.
bool isLocalMobileNumber(const QString& mobile);

} // namespace vz
