// The login and keyboard menu's logic driven by its handlers, without its window.

#include "data/ColourSettings.h"
#include "data/InfoStore.h"
#include "data/WorkstationFiles.h"
#include "shell/LoginMenu.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTest>

using namespace vz;

namespace {

// The menu's logic over a main window that is not loaded, with the login password "SHOP".
struct MenuFixture {
    // Declared first so that it is destroyed last: the menu goes first, then the main window, and
    // both work on this session.
    test::TestEnv env;
    std::unique_ptr<frmMD> md;
    std::unique_ptr<LoginMenu> menu;
    // Counts the calls of the callback handed to the menu: still 0 after a wrong password, 1 after
    // the right one.
    int menusEnabled = 0;

    // The stored switch and the password must be in place before open(), which is what brings the
    // menu up waiting for the login. The main window's load() is not called here.
    MenuFixture()
    {
        env.session();
        InfoStore(env.db()).write(InfoRow::LoginPasswordOn, Value("1"));
        WorkstationFiles::createMissing(env.paths());
        WorkstationFiles::writeLine(env.paths().path(AppPaths::Path::LoginPasswordFile), "SHOP");
        // What the main window's start-up reads from the file.
        env.session().globals.appPassword = QStringLiteral("SHOP");
        md = std::make_unique<frmMD>(env.session());
        // The callback holds `this`, so a fixture has to stay where it was built; moved or copied,
        // it would count in the wrong object.
        menu = std::make_unique<LoginMenu>(ShellAccess{env.session(),
                                                       md->windows(),
                                                       md->commands(),
                                                       md->options(),
                                                       [this] { ++menusEnabled; },
                                                       {}});
        menu->open();
    }
    forms::ScreenState& screen() { return menu->screen(); }
    bool shown(const QString& control) { return screen().control(control).visible; }
    // The result tells whether the menu took the key, not whether it chose anything: before the
    // login, Return in Text11 gives true and opens nothing.
    bool key(const QString& control, int key, Qt::KeyboardModifiers modifiers = {})
    {
        return menu->keyDown(control, key, modifiers);
    }
    // The text has to arrive before Return, because Return submits what Text1 holds at that
    // moment.
    void login(const QString& typed)
    {
        menu->textTyped("Text1", typed);
        key("Text1", Qt::Key_Return);
    }
    // The caption colours of an item as the settings keep colours.
    std::pair<int, int> colours(int item)
    {
        const auto& label = screen().control(LoginMenu::itemLabel(item));
        return {label.back, label.fore};
    }
};

// Background first, then text colour, the order in which colours() gives them.
const std::pair<int, int> kLit = {fromQColor(QColor(128, 128, 255)), fromQColor(Qt::cyan)};

} // namespace

// Calls the menu's handlers directly, where a window would pass on Qt events, and reads the
// outcome from the screen state, the database and the recorded prompts. A new fixture in each test
// keeps a login or a stored setting from reaching the next one.
class LoginMenuTest : public QObject {
    Q_OBJECT
private slots:
    void loginRefusesAWrongPasswordAndThenOpensTheMenu()
    {
        MenuFixture f;
        QVERIFY(f.menu->waitingForLogin());
        QVERIFY(f.shown("Frame3"));
        QVERIFY(!f.shown("Frame5"));
        QVERIFY(!f.screen().control("Text5").enabled);

        f.env.prompt.expectMessage("Invalid PassWord", "PassWord is invalid. Can not Login");
        f.login("shoe");
        QVERIFY(f.menu->waitingForLogin());
        QCOMPARE(f.screen().focus(), QString("Text1"));
        QCOMPARE(f.menusEnabled, 0);

        // Ticked before the login because the accepted login is what stores it: the row goes from
        // "1" to "0". The password then passes in lower case although "SHOP" is kept.
        f.menu->textTyped("Check1", "1");
        f.login("shop");
        QVERIFY(!f.menu->waitingForLogin());
        QVERIFY(!f.shown("Frame3"));
        QVERIFY(f.shown("Frame5"));
        QVERIFY(f.shown("Label11"));
        QVERIFY(f.screen().control("Text5").enabled);
        QCOMPARE(f.screen().focus(), QString("Text11"));
        QCOMPARE(f.menu->highlightedItem(), 1);
        QCOMPARE(f.menusEnabled, 1);
        QCOMPARE(InfoStore(f.env.db()).read(InfoRow::LoginPasswordOn).toText(), QString("0"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void menuAnswersNothingBeforeTheLogin()
    {
        MenuFixture f;
        // Every key of an item box is taken, and none of them chooses.
        QVERIFY(f.key("Text11", Qt::Key_Return));
        QVERIFY(f.key("Text6", Qt::Key_9));
        QVERIFY(f.key("Text6", Qt::Key_9, Qt::KeypadModifier));
        f.menu->clicked(LoginMenu::itemLabel(9));
        f.menu->choose(8);
        // Pending events run first, so an exit that was merely posted would show in the check
        // below as well.
        QCoreApplication::processEvents();
        QVERIFY(!f.env.appExit.requested());
        // The pointer on a caption of the disabled menu moves nothing.
        f.menu->pointerOver(LoginMenu::itemLabel(3));
        // 0 stands for no item lit, since the items count from 1.
        QCOMPARE(f.menu->highlightedItem(), 0);
    }

    void focusLightsOneItemAtATime()
    {
        MenuFixture f;
        // An empty state brings up the menu face with no password typed, so the items can be tried
        // without a login.
        f.menu->applyState({});
        QCOMPARE(f.screen().focus(), QString("Text11"));
        QCOMPARE(f.colours(1), kLit);

        f.menu->pointerOver(LoginMenu::itemLabel(3));
        QCOMPARE(f.screen().focus(), QString("Text7"));
        QCOMPARE(f.colours(3), kLit);
        // Item 1 and the exit keep a yellow caption when unlit.
        QCOMPARE(f.colours(1),
                 std::make_pair(fromQColor(QColor(0, 128, 128)), fromQColor(Qt::yellow)));

        // Text7 belongs to item 3, Text6 to item 2 and Text11 to item 1. Two presses climb from 3
        // to 1; the third is taken but moves nothing.
        QVERIFY(f.key("Text7", Qt::Key_Up));
        QVERIFY(f.key("Text6", Qt::Key_Up));
        QVERIFY(f.key("Text11", Qt::Key_Up)); // nothing above the first item
        QCOMPARE(f.menu->highlightedItem(), 1);
        // With no widgets, the arrival of the focus has to be reported by hand. Text5 is the box
        // of item 9, the exit.
        f.menu->focusArrived("Text5");
        QVERIFY(f.key("Text5", Qt::Key_Down)); // nothing below the last item
        QCOMPARE(f.menu->highlightedItem(), 9);
        QCOMPARE(f.colours(9), std::make_pair(kLit.first, fromQColor(Qt::yellow)));
        QCOMPARE(f.colours(3),
                 std::make_pair(fromQColor(QColor(0, 128, 128)), fromQColor(Qt::white)));
        // A letter is taken like the other keys of an item box, yet it must not set off the exit
        // that this box stands for.
        QVERIFY(f.key("Text5", Qt::Key_A));
        QCoreApplication::processEvents();
        QVERIFY(!f.env.appExit.requested());
    }

    void passwordChangeFaceWalksItsBoxes()
    {
        MenuFixture f;
        f.menu->clicked("Command3");
        for (const char* hidden : {"Text1", "Command1", "Command2", "Command3", "Check1"})
            QVERIFY2(!f.shown(hidden), hidden);
        for (const char* shown : {"Frame4", "Command4", "Command5"})
            QVERIFY2(f.shown(shown), shown);
        QCOMPARE(f.screen().focus(), QString("Text2"));

        const QList<std::tuple<QString, int, QString>> walk = {
            {"Text2", Qt::Key_Return, "Text3"}, {"Text3", Qt::Key_Down, "Text4"},
            {"Text4", Qt::Key_Up, "Text3"},     {"Text3", Qt::Key_Up, "Text2"},
            {"Text2", Qt::Key_Down, "Text3"},   {"Text3", Qt::Key_Return, "Text4"},
            {"Text4", Qt::Key_Down, "Command4"}};
        // Each step starts in the box where the one before left the focus. Return in Text4 is left
        // out of the walk because it submits the change.
        for (const auto& [from, key, to] : walk) {
            QVERIFY(f.key(from, key));
            QCOMPARE(f.screen().focus(), to);
        }
        // The password boxes hand back a key they have no use for, so the result is false here,
        // while an item box answers true.
        QVERIFY(!f.key("Text2", Qt::Key_Up)); // nothing above the old password
        QVERIFY(!f.key("Text4", Qt::Key_A));

        // A new password typed differently the second time is refused where it was typed.
        f.menu->textTyped("Text2", "shop");
        f.menu->textTyped("Text3", "till");
        f.menu->textTyped("Text4", "toll");
        f.env.prompt.expectMessage("PassWord Unmatched");
        QVERIFY(f.key("Text4", Qt::Key_Enter));
        QCOMPARE(f.screen().focus(), QString("Text4"));
        QVERIFY(f.shown("Frame4"));

        // Command5 leaves the change face without a change and puts the focus back on the login
        // box.
        f.menu->clicked("Command5");
        QVERIFY(!f.shown("Frame4"));
        QVERIFY(f.shown("Text1"));
        QCOMPARE(f.screen().focus(), QString("Text1"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void doubleClickOnThePictureShowsTheChosenOne()
    {
        MenuFixture f;
        // The picture lies under the data root so that its path can be stored relative to it,
        // while Image1 shows the full path.
        const QString picture = f.env.paths().dataRoot() + "/Pictures/shop.bmp";
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
        QImage(4, 4, QImage::Format_RGB32).save(picture, "BMP");
        f.env.prompt.expectOpenFile(picture);
        f.menu->doubleClicked("Image1");
        QCOMPARE(f.screen().text("Image1"), picture);
        QCOMPARE(InfoStore(f.env.db()).read(InfoRow::LoginPicturePath).toText(),
                 QString("Pictures/shop.bmp"));

        // Opened again, the stored picture is found under the data folder.
        LoginMenu reopened(ShellAccess{
            f.env.session(), f.md->windows(), f.md->commands(), f.md->options(), {}, {}});
        // This menu shares the session but has a screen state of its own, so the picture it shows
        // must come from the stored row.
        reopened.open();
        QCOMPARE(reopened.screen().text("Image1"), picture);
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(LoginMenuTest)
#include "tst_login_menu.moc"
