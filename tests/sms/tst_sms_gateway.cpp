/*
 * Runs the SMS functions with a real HTTP client against a loopback server, then checks what
 * reached the server and which message boxes were raised. The gateway settings live in the session
 * of the test environment, so a test first fills them through the fixture, then calls the
 * function, then reads the recorded requests back by index. Failure cases point the settings at a
 * closed port, an unresolvable host or an address without a scheme, and must announce the box they
 * expect before the call that raises it.
 */
#include "platform/HttpClient.h"
#include "sms/SmsGateway.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Holds a space, an ampersand, an equals sign and a plus because form encoding gives each a
// meaning: a raw & would split the field in two, and a raw + would come back as a space.
const QString kMessage = QStringLiteral("Paid 500 & balance = 0 +1");

// Built anew in each test function and data row, so request indexes start at 0 and settings
// changed by one case do not reach the next.
struct SmsFixture {
    test::TestEnv env;
    test::LoopbackHttpServer server;
    QtHttpClient http{5000};

    void phoneGateway(const QString& address)
    {
        // The values are positional: mode, user, password, address, API URL. Mode 1 takes its
        // target from the address, and the user and password contain characters that need escaping
        // in a URL.
        env.session().globals.sms = {1, "shop&co", "p=ss word", address, "0"};
    }
    void provider(const QString& url)
    {
        // In mode 2 the same fields serve other purposes: the user goes out as "from", the
        // password as "api_secret" and the address as "api_token", while the target comes from the
        // last value.
        env.session().globals.sms = {2, "Brand", "sec&ret", "tok=en", url};
    }
    Fields query(int i = 0) const
    {
        // Keeps what follows the first question mark. Without one, indexOf gives -1, so mid(0)
        // decodes the whole target. The request at index i must exist, which is why tests compare
        // the count first.
        const QByteArray target = server.received().at(i).target;
        return test::decodeForm(target.mid(target.indexOf('?') + 1));
    }
    Fields body(int i = 0) const { return test::decodeForm(server.received().at(i).body); }
    AppSession& s() { return env.session(); }
};

} // namespace

// QTest runs the private slots as tests; a slot whose name ends in _data supplies the rows for the
// slot of the same name without that ending.
class SmsGatewayTest : public QObject {
    Q_OBJECT
private slots:
    void phoneGatewayCarriesTheValuesInTheUrl()
    {
        SmsFixture f;
        f.phoneGateway(f.server.base());
        SendSms(f.s(), f.http, 7, "03001234567", kMessage);
        QCOMPARE(f.server.received().size(), 1);
        const auto& got = f.server.received().first();
        QCOMPARE(got.method, QByteArray("POST"));
        QVERIFY(got.target.startsWith("/SendSMS?"));
        QVERIFY(got.body.isEmpty());
        // Compares an ordered list of pairs, so a reordered, repeated or additional field fails as
        // surely as a wrong value.
        QCOMPARE(f.query(), Fields({{"username", "shop&co"},
                                    {"password", "p=ss word"},
                                    {"phone", "03001234567"},
                                    {"message", kMessage}}));
        VZ_VERIFY_PROMPT(f.env);
    }

    void providerCarriesTheValuesInAFormBody()
    {
        SmsFixture f;
        f.provider(f.server.base() + "/api/send");
        SendSms(f.s(), f.http, 7, "03001234567", kMessage);
        QCOMPARE(f.server.received().size(), 1);
        const auto& got = f.server.received().first();
        QCOMPARE(got.target, QByteArray("/api/send"));
        QCOMPARE(got.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The number typed as 03001234567 arrives as 923001234567: the leading 0 gives way to 92.
        QCOMPARE(f.body(), Fields({{"api_token", "tok=en"},
                                   {"api_secret", "sec&ret"},
                                   {"message", kMessage},
                                   {"to", "923001234567"},
                                   {"from", "Brand"}}));

        // A test message goes to the number as typed.
        QVERIFY(SendTestSms(f.s(), f.http, "hello", "03001234567"));
        // Index 1 is the second request on this server, and pair 3 is "to" in the field order
        // checked above.
        QCOMPARE(f.body(1).at(3), (QPair<QString, QString>("to", "03001234567")));
        VZ_VERIFY_PROMPT(f.env);
    }

    void numberRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("to"); // "" when nothing is sent
        QTest::newRow("local") << 2 << "03451234567"
                               << "923451234567";
        // Twelve characters with the trailing blank, yet accepted and sent like the row before, so
        // that blank does not count towards the length.
        QTest::newRow("blank after") << 2 << "03451234567 "
                                     << "923451234567";
        QTest::newRow("ten characters") << 2 << "0345123456"
                                        << "";
        QTest::newRow("twelve characters") << 2 << "034512345678"
                                           << "";
        // Eleven characters, the accepted length, but refused because it does not start with 0.
        QTest::newRow("starts 92") << 2 << "92345123456"
                                   << "";
        // Also eleven characters if the blank is counted, with only ten digits behind it.
        QTest::newRow("blank before") << 2 << " 0345123456"
                                      << "";
        QTest::newRow("mode 0") << 0 << "03451234567"
                                << "";
    }
    void numberRules()
    {
        QFETCH(int, mode);
        QFETCH(QString, number);
        QFETCH(QString, to);
        SmsFixture f;
        f.provider(f.server.base());
        // Overrides the mode set by provider() and leaves the other settings filled, so in the
        // mode 0 row nothing but the mode can stop the sending.
        f.s().globals.sms.mode = mode;
        SendSms(f.s(), f.http, 1, number, "x");
        QCOMPARE(f.server.received().size(), to.isEmpty() ? 0 : 1);
        if (!to.isEmpty())
            QCOMPARE(f.body().at(3).second, to);
        VZ_VERIFY_PROMPT(f.env); // never a box
    }

    void connectionCheck()
    {
        SmsFixture f;
        f.phoneGateway(f.server.base());
        // The third argument picks the mode to check and the fourth asks for error boxes.
        QVERIFY(CheckSmsConnection(f.s(), f.http, 1, 1));
        QCOMPARE(f.query().at(2), (QPair<QString, QString>("phone", "")));
        QCOMPARE(f.query().at(3), (QPair<QString, QString>("message", "")));

        // Switches the settings but keeps the server, so the provider's request is recorded at
        // index 1.
        f.provider(f.server.base());
        QVERIFY(CheckSmsConnection(f.s(), f.http, 2, 1));
        QCOMPARE(f.body(1), Fields({{"api_token", "tok=en"},
                                    {"api_secret", "sec&ret"},
                                    {"message", "This is an API test SMS"},
                                    {"to", "923000000000"},
                                    {"from", "Brand"},
                                    {"type", "unicode"}}));
        QVERIFY(!CheckSmsConnection(f.s(), f.http, 0, 1));
        // Still the two earlier requests: the check for mode 0 returned false without sending.
        QCOMPARE(f.server.received().size(), 2);
        VZ_VERIFY_PROMPT(f.env);
    }

    void failuresShowTheirMessages_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("address"); // %1: a refused port
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no scheme, phone") << 1 << "127.0.0.1:%1"
                                          << "Settings?"
                                          << "SMS settings not configured";
        QTest::newRow("no scheme, provider")
            << 2 << "127.0.0.1:%1/api"
            << "Settings?"
            << "This option needs internet connection or SMS settings not configured properly";
        // The .invalid top-level domain is reserved and never resolves, so the lookup fails
        // without depending on a real host.
        QTest::newRow("unresolvable host")
            << 1 << "http://sms-gateway.invalid"
            << "Internet???"
            << "SMS needs internet connection. Your Computer is not connected to Internet. Please "
               "check internet connection for SMS";
        QTest::newRow("refused") << 2 << "http://127.0.0.1:%1/api"
                                 << "Server Error"
                                 << "Server or Mobile is not connected.";
    }
    void failuresShowTheirMessages()
    {
        QFETCH(int, mode);
        QFETCH(QString, address);
        QFETCH(QString, title);
        QFETCH(QString, text);
        SmsFixture f;
        // The port is filled in at run time because a closed one has to be found first; the
        // address without a %1 marker is used as it stands.
        const QString target =
            address.contains("%1") ? address.arg(test::LoopbackHttpServer::closedPort()) : address;
        if (mode == 1)
            f.phoneGateway(target);
        else
            f.provider(target);
        f.env.prompt.expectMessage(title, text);
        SendSms(f.s(), f.http, 1, "03001234567", "x");
        QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Critical);
        // Queued a second time because the test message raises its own box with the same title and
        // text.
        f.env.prompt.expectMessage(title, text);
        QVERIFY(!SendTestSms(f.s(), f.http, "x", "03001234567"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void connectionCheckShowsErrorsOnlyWhenAsked()
    {
        SmsFixture f;
        f.provider(QString("http://127.0.0.1:%1/").arg(test::LoopbackHttpServer::closedPort()));
        QVERIFY(!CheckSmsConnection(f.s(), f.http, 2, 0));
        QVERIFY(f.env.prompt.transcript().isEmpty());
        // Without the "Server Error" row a refused connection shows its own description.
        f.env.prompt.expectMessage("SMS Error");
        QVERIFY(!CheckSmsConnection(f.s(), f.http, 2, 1));
        // The text is checked only for being present, as its wording is not fixed here.
        QVERIFY(!f.env.prompt.transcript().last().text.isEmpty());
        VZ_VERIFY_PROMPT(f.env);
    }

    void testMessageChecksTheSettingsFirst_data()
    {
        QTest::addColumn<int>("blank"); // index of the setting left blank
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("user") << 0 << "User Name"
                              << "User Name is not specified.";
        QTest::newRow("password") << 1 << "User Password"
                                  << "User password is not specified.";
        QTest::newRow("address") << 2 << "API/Port"
                                 << "Enter API/Port.";
        QTest::newRow("url") << 3 << "API URL"
                             << "Enter API URL.";
    }
    void testMessageChecksTheSettingsFirst()
    {
        QFETCH(int, blank);
        QFETCH(QString, title);
        QFETCH(QString, text);
        SmsFixture f;
        // Fills all four settings, so the one blanked below is the sole reason for a refusal.
        f.provider(f.server.base());
        SmsSettings& sms = f.s().globals.sms;
        // Pointers into the live session settings, in the order of the "blank" column: index 2,
        // for example, blanks the address. The value written is two spaces, so a setting of blanks
        // must count as empty.
        QString* fields[] = {&sms.user, &sms.password, &sms.address, &sms.apiUrl};
        *fields[blank] = "  ";
        f.env.prompt.expectMessage(title, text);
        QVERIFY(!SendTestSms(f.s(), f.http, "x", "03001234567"));
        QVERIFY(f.server.received().isEmpty());
        VZ_VERIFY_PROMPT(f.env);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file,
// and it must come after the class.
VZ_TEST(SmsGatewayTest)
#include "tst_sms_gateway.moc"
