/*
 * Tests two separate things: how AppPaths turns names and stored Windows paths into paths below
 * its two roots, and how ScriptedPrompt plays back prepared answers. The path tests compare
 * strings under the made-up roots /d and /s. The prompt test first queues expectations, then asks,
 * then reads the list of problems.
 */
#include "platform/AppPaths.h"
#include "support/ScriptedPrompt.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class AppPathsTest : public QObject {
    Q_OBJECT
private slots:
    void fixedPathsLieUnderTheirRoots()
    {
        const AppPaths p("/d", "/s");
        QCOMPARE(p.path(AppPaths::Path::DatabaseFile), QString("/d/Data/QData.db"));
        QCOMPARE(p.path(AppPaths::Path::ExcelFolder), QString("/d/Data/Excell"));
        QCOMPARE(p.path(AppPaths::Path::BackupFolder), QString("/d/DataBase"));
        QCOMPARE(p.path(AppPaths::Path::LoginPasswordFile), QString("/s/PWD.sys"));
        QCOMPARE(p.path(AppPaths::Path::UnusedWrFile), QString("/s/WR.sys"));
    }

    void windowsPathsMapUnderData_data()
    {
        QTest::addColumn<QString>("windowsPath");
        QTest::addColumn<QString>("mapped");
        QTest::newRow("drive folder") << "c:\\DataBase"
                                      << "/d/DataBase";
        // The drive is dropped, backslashes become slashes and a known folder gets its own
        // spelling: database becomes DataBase, while the dated folder below it stays as written.
        QTest::newRow("other spelling") << "C:\\database\\13-12-2026"
                                        << "/d/DataBase/13-12-2026";
        QTest::newRow("mono picture") << "C:\\Mono\\Sign.jpg"
                                      << "/d/Mono/Sign.jpg";
        // A path without a drive also starts at the data root.
        QTest::newRow("program relative") << "Data\\excell\\Stock.xls"
                                          << "/d/Data/Excell/Stock.xls";
        QTest::newRow("drive root") << "c:\\"
                                    << "/d";
        // The first .. leaves Mono and the second would leave the data root, so the answer is an
        // empty string.
        QTest::newRow("escape refused") << "c:\\Mono\\..\\..\\etc"
                                        << "";
    }
    void windowsPathsMapUnderData()
    {
        QFETCH(QString, windowsPath);
        QFETCH(QString, mapped);
        QCOMPARE(AppPaths("/d", "/s").underData(windowsPath), mapped);
    }

    void storedPathsAreRelativeToData()
    {
        const AppPaths p("/d", "/s");
        QCOMPARE(p.relativeToData("/d/Closing/2026"), QString("Closing/2026"));
        QCOMPARE(p.relativeToData("/elsewhere/x"), QString("/elsewhere/x"));
        // /dx/y starts with the same characters as /d but lies in another folder, so it comes back
        // whole, like other paths outside the root.
        QCOMPARE(p.relativeToData("/dx/y"), QString("/dx/y"));
    }
};

class ScriptedPromptTest : public QObject {
    Q_OBJECT
private slots:
    void answersFromTheScriptAndReportsSurprises()
    {
        test::ScriptedPrompt prompt;
        prompt.expectAsk("Delete", PromptAnswer::Yes);
        prompt.expectInput("Password", QString("abc"));
        // The default passed here is No, so getting Yes proves that the answer came from the
        // script.
        QCOMPARE(prompt.ask(PromptIcon::Question, "Delete", "Sure?", PromptAnswer::No),
                 PromptAnswer::Yes);
        QCOMPARE(prompt.input("Password", "Type it", {}, PromptEcho::Password), QString("abc"));
        QVERIFY(prompt.problems().isEmpty());

        // An unexpected box gets the default answer and is reported.
        QCOMPARE(prompt.ask(PromptIcon::Question, "Other", "?", PromptAnswer::No),
                 PromptAnswer::No);
        QCOMPARE(prompt.problems().size(), 1);
        QCOMPARE(prompt.titles(), QStringList({"Delete", "Password", "Other"}));

        // Without the reset the surprise above would still be listed, and the count below would be
        // 2.
        prompt.reset();
        prompt.expectMessage("Never");
        QCOMPARE(prompt.problems().size(), 1); // expected but never shown
    }
};

VZ_TEST(AppPathsTest)
VZ_TEST(ScriptedPromptTest)
#include "tst_paths.moc"
