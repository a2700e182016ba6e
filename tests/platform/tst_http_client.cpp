/*
 * Runs the HTTP client against a real server on the loopback address and against URLs that cannot
 * work. The first test reads the request back from the server's record; the second takes URLs from
 * a table and requires each to end in the expected failure class with a description.
 */
#include "platform/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class HttpClientTest : public QObject {
    Q_OBJECT
private slots:
    void sendsTheRequestAndIgnoresTheAnswer()
    {
        test::LoopbackHttpServer server;
        QtHttpClient client(5000);
        HttpRequest request;
        // %26 is an encoded ampersand, so the value of a is "1&2". Were it decoded on the way, the
        // query would split after a=1, which is why the target must arrive unchanged.
        request.url = QUrl(server.base() + "/SendSMS?a=1%262");
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.body = "x=y";
        const HttpResult result = client.send(request);
        QVERIFY2(result.ok(), qPrintable(result.description));
        QCOMPARE(server.received().size(), 1);
        const auto& got = server.received().first();
        // The request names no method; with this body it is expected to go out as POST.
        QCOMPARE(got.method, QByteArray("POST"));
        QCOMPARE(got.target, QByteArray("/SendSMS?a=1%262"));
        QCOMPARE(got.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(got.body, QByteArray("x=y"));
    }

    void failuresFallIntoTheirClasses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("failure");
        const QString refused =
            QStringLiteral("http://127.0.0.1:%1/x").arg(test::LoopbackHttpServer::closedPort());
        QTest::newRow("no scheme") << "192.168.1.5:8080/SendSMS" << int(HttpFailure::UnusableUrl);
        // QUrl takes the text before the first colon as the scheme, here "localhost". The address
        // in the row above starts with a digit, which no scheme may do.
        QTest::newRow("host taken as scheme")
            << "localhost:8080/SendSMS" << int(HttpFailure::UnusableUrl);
        QTest::newRow("unknown scheme") << "gopher://127.0.0.1/x" << int(HttpFailure::UnusableUrl);
        QTest::newRow("empty") << "" << int(HttpFailure::UnusableUrl);
        // The .invalid top-level domain is reserved and never resolves.
        QTest::newRow("unresolvable host")
            << "http://sms-gateway.invalid/x" << int(HttpFailure::HostNotFound);
        QTest::newRow("refused") << refused << int(HttpFailure::ConnectionRefused);
    }
    void failuresFallIntoTheirClasses()
    {
        QFETCH(QString, url);
        QFETCH(int, failure);
        QtHttpClient client(10000);
        HttpRequest request;
        request.url = QUrl(url);
        const HttpResult result = client.send(request);
        QCOMPARE(int(result.failure), failure);
        QVERIFY(!result.description.isEmpty());
    }
};

VZ_TEST(HttpClientTest)
#include "tst_http_client.moc"
