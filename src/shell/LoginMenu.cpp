/*
 * Runs the login screen and the nine-item menu behind it by changing named controls in `m_screen`.
 * Key, click and pointer handlers turn a control name into an item number from 1 to 9, and most
 * choices then go through `chooseLater` to `choose`, which runs a command and closes the window.
 * `m_waitingForLogin` ties the two halves together: `showLoginFrame` sets it, and the menu paths
 * test it before acting. Focus moves pass through `moveFocus` and `arrived`, so the lit item
 * follows the focus. `open` paints the items and loads the stored settings before it puts up the
 * login frame.
 */
#include "shell/LoginMenu.h"

#include "data/AppSession.h"
#include "data/CashBook.h"
#include "data/ColourSettings.h"
#include "data/DatabaseCopy.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/LiveDatabaseFiles.h"
#include "data/Passwords.h"
#include "data/SmsSettings.h"
#include "forms/WindowRegistry.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace vz {

namespace {

// Text1 to Text4 are the password boxes, while the menu items use Text5 to Text13. The two sets
// must stay apart, because `keyDown` looks for a menu item first and would treat a shared name as
// one.
const QString kPassword = QStringLiteral("Text1");
const QString kOldPassword = QStringLiteral("Text2");
const QString kNewPassword = QStringLiteral("Text3");
const QString kAgainPassword = QStringLiteral("Text4");
const QString kNoPassword = QStringLiteral("Check1");
const QString kDoChange = QStringLiteral("Command4");
const QString kWelcome = QStringLiteral("Label11");
const QString kLoginPicture = QStringLiteral("Image1");

// What each face of the login frame shows.
const QStringList& loginFace()
{
    static const QStringList face = {kPassword, QStringLiteral("Command1"),
                                     QStringLiteral("Command2"), QStringLiteral("Command3"),
                                     kNoPassword};
    return face;
}
const QStringList& changeFace()
{
    static const QStringList face = {QStringLiteral("Frame4"), kDoChange,
                                     QStringLiteral("Command5")};
    return face;
}

bool isPasswordBox(const QString& control)
{
    return control == kPassword || control == kOldPassword || control == kNewPassword ||
           control == kAgainPassword;
}

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The key code of a digit key: 48 to 57 on the top row, 96 to 105 on the keypad; 0 otherwise.
int digitKeyCode(int key, Qt::KeyboardModifiers modifiers)
{
    // Qt gives a digit the same key value on both rows and marks the keypad only in the modifiers.
    // Keypad 7 thus becomes 96 + 7 = 103, and 7 on the top row becomes 48 + 7 = 55.
    if (key < Qt::Key_0 || key > Qt::Key_9)
        return 0;
    const int digit = key - Qt::Key_0;
    return (modifiers & Qt::KeypadModifier) ? 96 + digit : 48 + digit;
}

// The item of a control named by the given names of the items, 0 for none.
int itemNamed(const QString& control, QString (*name)(int))
{
    for (int item = 1; item <= LoginMenu::kItems; ++item) {
        if (name(item) == control)
            return item;
    }
    return 0;
}

OpenSteps steps(const QString& target, ShowMode show, const GateStep& gate)
{
    OpenSteps s;
    s.target = target;
    s.show = show;
    s.gate = gate;
    return s;
}

OpenSteps refusing(OpenSteps s, const QString& secondLine)
{
    // Works on its own copy of the steps, so a plain `steps(...)` result can be wrapped directly
    // and returned with the refusal added.
    s.refuseOldData = true;
    s.oldDataLine = secondLine;
    return s;
}

// Items 2 to 5 and 7: the same steps as the menu items, with the keyboard menu's own texts.
std::optional<OpenSteps> menuSteps(int choice)
{
    switch (choice) {
    case 1:
        return refusing(steps(kPurchaseEntry, ShowMode::Maximised,
                              {QStringLiteral("EnbleEnternal"), QStringLiteral("Stock"),
                               QStringLiteral("Add Stock")}),
                        QStringLiteral("Use Add Stock View to see old Stock Addition"));
    case 2:
        return refusing(steps(QStringLiteral("StockChng"), ShowMode::Maximised,
                              {QStringLiteral("StCh1"), QStringLiteral("STOCKCHNG"),
                               QStringLiteral("Change Stock")}),
                        QString());
    case 3:
        return steps(
            QStringLiteral("frmInvVw1"), ShowMode::Plain,
            {QStringLiteral("InvVw1"), QStringLiteral("Inv1"), QStringLiteral("Invoice View")});
    case 4:
        return steps(
            kPurchaseViewer, ShowMode::Maximised,
            {QStringLiteral("ADStVw1"), QStringLiteral("Stcard"), QStringLiteral("Stock View")});
    case 6:
        return steps(
            QStringLiteral("frmCRDN"), ShowMode::Front,
            {QStringLiteral("Crd1"), QStringLiteral("CRD2"), QStringLiteral("Acc Receivable")});
    default:
        return std::nullopt;
    }
}

} // namespace

// The position in this table is the item's number less one, and the choice numbers used in
// `choose` and `menuSteps` follow from it. Moving a row therefore also means changing those two.
// The box names do not follow the order: item 1 is Text11 and item 9 is Text5.
const std::array<LoginMenu::Item, LoginMenu::kItems>& LoginMenu::items()
{
    static const std::array<Item, kItems> items = {{
        {" 1   Sale Invoice               Ctrl+I", "Text11",
         "Sale of the Stock to a customer or Counter  Sale"},
        {" 2.  Stock Addition           Ctrl+K", "Text6",
         "Stock Perchase and Changing in an old purchase"},
        {" 3.  Change Stock            Ctrl+S", "Text7",
         "Change the Item Name, Stax, Cost Price or any other value of the Stock Items"},
        {" 4.   Invoice View             Ctrl+W", "Text8",
         "See all the sale invoice before this time and Take the stock return"},
        {" 5.   Add Stock View        Ctrl+A", "Text9",
         "See all the Staock Cards of the Stock Purchase"},
        {" 6.    Daily Sale                Ctrl+R", "Text10",
         "See Daily, Monthly, Yearly Sale. Add and see companies. See reports"},
        {" 7.   Customer Acc.          Ctrl+B", "Text12",
         "Use Credit, Debt. Add Party. Expences,Assets and Laibilities."},
        {" 8.   Search                       Ctrl+G", "Text13",
         "See flow of stock, details of customer and Parties."},
        {" 9.   Exit                            Ctrl+X", "Text5", "Close the program"},
    }};
    return items;
}

// Needs an item from 1 to 9, since item 1 reads index 0 of the table. The 0 that `itemNamed`
// returns for "none" must be sorted out before calling this.
QString LoginMenu::itemBox(int item)
{
    return QString::fromLatin1(items()[size_t(item - 1)].box);
}

QString LoginMenu::itemLabel(int item)
{
    return QStringLiteral("itemLabel%1").arg(item);
}

LoginMenu::LoginMenu(ShellAccess shell) : m_shell(std::move(shell)) {}

LoginMenu::~LoginMenu() = default;

// Painting all nine items unlit first also leaves `m_highlighted` at 0.
void LoginMenu::open()
{
    for (int item = 1; item <= kItems; ++item)
        paintItem(item, false);
    try {
        // The name and the picture share one read and one try block, so a failed read leaves both
        // as they were. The SMS settings and the login frame come after the block and are still
        // reached.
        const QList<Value> rows = InfoStore(m_shell.session.db())
                                      .readRows({InfoRow::BusinessName, InfoRow::LoginPicturePath});
        // QList::value gives a default-made Value when the list is too short, so a short result
        // does not fail here.
        const Value name = rows.value(0);
        m_screen.setText(QStringLiteral("Label13"), name.isNull()
                                                        ? QStringLiteral("Company Name")
                                                        : name.textOr(QString()).toUpper());
        showPicture(rows.value(1).textOr(QString()));
    } catch (const std::exception&) {
        // The screen shows without its name and picture.
    }
    loadSmsSettings(m_shell.session.db(), m_shell.session.globals.sms);
    showLoginFrame(true);
}

// An empty path, a missing file or a refused one leaves the picture already on the screen in
// place.
void LoginMenu::showPicture(const QString& path)
{
    if (path.isEmpty())
        return;
    // Stored relative to the data folder; an older absolute path is used as it stands.
    const QString file = QDir::isRelativePath(path)
                             ? m_shell.session.services.paths.dataRoot() + QLatin1Char('/') + path
                             : path;
    AppSession& s = m_shell.session;
    if (QFile::exists(file) && !refuseLiveDatabaseFile(s.db(), s.services.prompt, file))
        m_screen.setText(kLoginPicture, file);
}

// `showLoginFrame` goes first because it sets the menu frame and its boxes as one; with the login
// frame down, the state's own values then replace those defaults. The password box takes the focus
// whenever the login frame is up, even if the state does not ask for it.
void LoginMenu::applyState(const LoginScreenState& state)
{
    showLoginFrame(state.loginFrame);
    if (!state.loginFrame) {
        m_screen.setVisible(QStringLiteral("Frame5"), state.mainMenuFrame);
        setItemsEnabled(state.menuBoxesEnabled);
    }
    m_screen.setVisible(kWelcome, state.welcome && !state.loginFrame);
    if (state.focusPassword || state.loginFrame)
        moveFocus(kPassword);
    else if (state.menuBoxesEnabled)
        moveFocus(itemBox(1));
}

void LoginMenu::showLoginFrame(bool shown)
{
    // This flag is what `enterItem`, `itemKey` and `choose` test, so it has to change together
    // with the frames.
    m_waitingForLogin = shown;
    // Nothing of the menu may show through or around the login frame, nor take the focus.
    m_screen.setVisible(QStringLiteral("Frame5"), !shown);
    setItemsEnabled(!shown);
    m_screen.setVisible(QStringLiteral("Frame3"), shown);
}

void LoginMenu::setItemsEnabled(bool enabled)
{
    for (int item = 1; item <= kItems; ++item)
        m_screen.setEnabled(itemBox(item), enabled);
}

void LoginMenu::setFaceShown(const QStringList& controls, bool shown)
{
    for (const QString& control : controls)
        m_screen.setVisible(control, shown);
}

// Calls `arrived` itself, so the highlight and the text selection are right as soon as this
// returns. Running `arrived` again for the same control gives the same result.
void LoginMenu::moveFocus(const QString& control)
{
    m_screen.placeFocus(control);
    arrived(control);
}

void LoginMenu::arrived(const QString& control)
{
    // A control that is not an item box gives 0, which puts out the lit item when the focus leaves
    // the menu.
    highlight(itemNamed(control, &LoginMenu::itemBox));
    if (isPasswordBox(control))
        m_screen.selectAll(control);
}

void LoginMenu::highlight(int item)
{
    // The old item is painted first: that sets `m_highlighted` back to 0, and painting the new one
    // then records it. At most one item stays lit.
    if (m_highlighted != 0 && m_highlighted != item)
        paintItem(m_highlighted, false);
    if (item != 0)
        paintItem(item, true);
}

void LoginMenu::paintItem(int item, bool highlighted)
{
    // Item 9 is yellow whether lit or not. Item 1 is yellow only when unlit and turns cyan like
    // the others when lit.
    const bool yellow = item == kItems || (!highlighted && item == 1);
    const QColor back = highlighted ? QColor(128, 128, 255) : QColor(0, 128, 128);
    const QColor fore =
        yellow ? QColor(Qt::yellow) : (highlighted ? QColor(Qt::cyan) : QColor(Qt::white));
    m_screen.setColours(itemLabel(item), fromQColor(back), fromQColor(fore));
    // The record changes only for the item concerned, so painting some other item unlit does not
    // lose track of the lit one.
    if (highlighted)
        m_highlighted = item;
    else if (m_highlighted == item)
        m_highlighted = 0;
}

// Returns true when the key is used up here. In an item box that holds even for keys that do
// nothing: Up on item 1 falls through to `itemKey` with code 0, which ignores it.
bool LoginMenu::keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers)
{
    const int item = itemNamed(control, &LoginMenu::itemBox);
    if (item == 0)
        return isPasswordBox(control) && passwordBoxKey(control, key);
    // Every key of an item box is the menu's.
    if (isEnter(key))
        enterItem(item);
    else if (key == Qt::Key_Up && item > 1)
        moveFocus(itemBox(item - 1));
    else if (key == Qt::Key_Down && item < kItems)
        moveFocus(itemBox(item + 1));
    else
        itemKey(item, digitKeyCode(key, modifiers));
    return true;
}

// Walks the change boxes in the order Text2, Text3, Text4, then the button. Enter moves on like
// Down in the first two but submits the change in the last. Returning false leaves the other keys,
// such as ordinary typing, unhandled.
bool LoginMenu::passwordBoxKey(const QString& box, int key)
{
    const bool enter = isEnter(key);
    if (box == kPassword && enter) {
        login();
    } else if (box == kOldPassword && (enter || key == Qt::Key_Down)) {
        moveFocus(kNewPassword);
    } else if (box == kNewPassword && key == Qt::Key_Up) {
        moveFocus(kOldPassword);
    } else if (box == kNewPassword && (enter || key == Qt::Key_Down)) {
        moveFocus(kAgainPassword);
    } else if (box == kAgainPassword && key == Qt::Key_Up) {
        moveFocus(kNewPassword);
    } else if (box == kAgainPassword && key == Qt::Key_Down) {
        moveFocus(kDoChange);
    } else if (box == kAgainPassword && enter) {
        changePassword();
    } else {
        return false;
    }
    return true;
}

void LoginMenu::pointerOver(const QString& control)
{
    // The pointer on an item's caption gives its box the focus.
    const int item = itemNamed(control, &LoginMenu::itemLabel);
    // The enabled test keeps the pointer from pulling the focus behind the login frame, where the
    // boxes are disabled. The focus test avoids repeating the move while the pointer stays on one
    // caption.
    if (item != 0 && m_screen.control(itemBox(item)).enabled && m_screen.focus() != itemBox(item))
        moveFocus(itemBox(item));
}

void LoginMenu::clicked(const QString& control)
{
    // `itemNamed` gives 0 for anything but an item label, which counts as false and lets the
    // button names be tried.
    if (const int item = itemNamed(control, &LoginMenu::itemLabel))
        clickItem(item);
    else if (control == QLatin1String("Command1"))
        login();
    else if (control == QLatin1String("Command2"))
        cancelLogin();
    else if (control == QLatin1String("Command3"))
        showChangeFace();
    else if (control == QLatin1String("Command5"))
        showLoginFace();
    else if (control == kDoChange)
        changePassword();
    else if (control == kNoPassword)
        moveFocus(kPassword);
}

void LoginMenu::doubleClicked(const QString& control)
{
    if (control == kLoginPicture)
        chooseNewPicture();
}

// A wrong password leaves the frame up and selects the typed text again through `moveFocus`, ready
// to be overwritten. An exception from any step ends in the message below.
void LoginMenu::login()
{
    UiPrompt& prompt = m_shell.session.services.prompt;
    try {
        if (!checkLoginPassword(m_shell.session, m_screen.text(kPassword))) {
            prompt.message(PromptIcon::Critical, QStringLiteral("Invalid PassWord"),
                           QStringLiteral("PassWord is invalid. Can not Login"));
            moveFocus(kPassword);
            return;
        }
        if (m_screen.text(kNoPassword) == QLatin1String("1")) {
            Database& db = m_shell.session.db();
            // Errors from this write are ignored, so failing to store the setting does not stop a
            // login whose password was already accepted.
            ignoringErrors(db, [&] { InfoStore(db).write(InfoRow::LoginPasswordOn, Value("0")); });
            m_shell.options.setTicked(QStringLiteral("PWDIS"));
        }
        // The frame goes down before the focus moves, because this call is what enables the item
        // boxes.
        showLoginFrame(false);
        moveFocus(itemBox(1));
        // The callback is optional and may be empty, and calling an empty std::function would
        // throw.
        if (m_shell.enableMenus)
            m_shell.enableMenus();
        m_screen.setVisible(kWelcome, true);
    } catch (const std::exception&) {
        prompt.message(PromptIcon::Information, QStringLiteral("RAM"),
                       QStringLiteral("Your RAM is insufficient. Close some open programs and "
                                      "then try"));
    }
}

void LoginMenu::cancelLogin()
{
    // Unsaved work is kept before the exit is requested, the same order as in the other two ways
    // out.
    m_shell.windows.keepUnsavedWork();
    m_shell.session.services.exit.requestExit(0);
}

void LoginMenu::showChangeFace()
{
    setFaceShown(loginFace(), false);
    setFaceShown(changeFace(), true);
    moveFocus(kOldPassword);
}

void LoginMenu::showLoginFace()
{
    setFaceShown(changeFace(), false);
    setFaceShown(loginFace(), true);
    moveFocus(kPassword);
}

// The checks run in order and the first failure ends the change: old password, then matching new
// entries, then saving. The first two put the focus back in the box to correct, and only a saved
// change returns to the login face.
void LoginMenu::changePassword()
{
    UiPrompt& prompt = m_shell.session.services.prompt;
    if (!checkLoginPassword(m_shell.session, m_screen.text(kOldPassword))) {
        prompt.message(PromptIcon::Critical, QStringLiteral("PassWord Invalid"),
                       QStringLiteral("PassWord is incorrect. Can not change"));
        moveFocus(kOldPassword);
        return;
    }
    // Letter case does not count in this comparison: "abc" and "ABC" match, and the text of the
    // last box is the one passed on to be saved.
    if (m_screen.text(kAgainPassword).toUpper() != m_screen.text(kNewPassword).toUpper()) {
        prompt.message(PromptIcon::Information, QStringLiteral("PassWord Unmatched"),
                       QStringLiteral("Conferm PassWord is different from New PassWord. write "
                                      "again"));
        moveFocus(kAgainPassword);
        return;
    }
    if (!changeLoginPassword(m_shell.session, m_screen.text(kAgainPassword))) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Password"),
                       QStringLiteral("The new PassWord could not be saved. The old PassWord "
                                      "stays in use."));
        return;
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Password"),
                   QStringLiteral("PassWord Changed"));
    showLoginFace();
}

// Clicking item 9 becomes choice 8 and ends in `exitWithMonthSummary`, while Enter or the digit 9
// goes to `eveningCopyAndExit`.
void LoginMenu::clickItem(int item)
{
    chooseLater(item - 1);
}

void LoginMenu::enterItem(int item)
{
    if (m_waitingForLogin)
        return;
    if (item == kItems)
        eveningCopyAndExit();
    else
        chooseLater(item - 1);
}

// The digit alone decides and the focused item plays no part: 3 pressed in item 1's box chooses
// item 3.
void LoginMenu::itemKey(int item, int keyCode)
{
    Q_UNUSED(item);
    if (m_waitingForLogin)
        return;
    // Code 103 gives 103 - 96 = 7 and so choice 6; code 50 gives 50 - 48 = 2 and so choice 1. For
    // other codes the result means nothing, so it is used only after the `digitKey` test. Zero is
    // no hot key on either row.
    const int digit = keyCode >= 97 ? keyCode - 96 : keyCode - 48;
    const bool digitKey = (keyCode >= 49 && keyCode <= 57) || (keyCode >= 97 && keyCode <= 105);
    if (!digitKey)
        return;
    if (digit == kItems)
        eveningCopyAndExit();
    else
        chooseLater(digit - 1);
}

void LoginMenu::chooseLater(int choice)
{
    // The gate may close this window (the daily report closes the active window), and the
    // window closes itself after a choice: neither may happen inside its own event handler.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [alive = std::weak_ptr<bool>(m_alive), this, choice] {
                           // The timer hangs on the application object and can fire after this
                           // object is gone, so the captured `this` may be used only once the lock
                           // succeeds.
                           if (alive.lock())
                               choose(choice);
                       });
}

void LoginMenu::choose(int choice)
{
    // The menu lies behind the login frame: no click, key or call passes it before the login.
    if (m_waitingForLogin)
        return;
    // Taken before any command runs, since a command may close the window and destroy this object.
    // After that only this local copy may be consulted, not a member.
    const std::weak_ptr<bool> alive = m_alive;
    MainCommands& commands = m_shell.commands;
    // This way out ends the program, so it returns without the closing step at the end.
    if (choice == 8) {
        exitWithMonthSummary();
        return;
    }
    if (choice == 0) {
        commands.run(QStringLiteral("inv1"));
    } else if (choice == 5) {
        commands.ShowSectionGate(QStringLiteral("dlrep"), QStringLiteral("Daily Report"));
    } else if (choice == 7) {
        commands.run(QStringLiteral("Legr"));
    } else if (const auto s = menuSteps(choice)) {
        commands.runOpenSteps(*s);
    } else {
        return;
    }
    // A command that already closed the window has expired the pointer, and then there is nothing
    // left to close.
    if (alive.lock())
        closeSelf();
}

void LoginMenu::closeSelf()
{
    // Nothing of this logic may be touched after this.
    m_shell.windows.close(QStringLiteral("PWRD"));
}

void LoginMenu::exitWithMonthSummary()
{
    m_shell.windows.keepUnsavedWork();
    AppSession& s = m_shell.session;
    // Errors in the summary are ignored so that the exit below is still requested.
    ignoringErrors(s.db(), [&] {
        UpdateMonthSummary(s.db(), s.services.clock.today(), s.globals.closingDataOpen);
    });
    s.services.exit.requestExit(0);
}

void LoginMenu::eveningCopyAndExit()
{
    m_shell.windows.keepUnsavedWork();
    AppSession& s = m_shell.session;
    // The test is strictly later, so at exactly 18:00:00.000 no copy is made and the program just
    // exits.
    if (s.services.clock.now().time() > QTime(18, 0)) {
        // An exception from finding the folder, checking it or copying is shown to the user, and
        // the exit still follows. The folder check comes before the copy so that it can stop it by
        // throwing.
        try {
            const QString folder = s.services.paths.path(AppPaths::Path::BackupFolder);
            checkBackupFolder(s.db(), s.services.paths, folder);
            const DatabaseCopyResult result = copyDatabaseInto(s.db(), folder);
            if (result == DatabaseCopyResult::ServerBackup)
                s.services.prompt.message(
                    PromptIcon::Information, QStringLiteral("Data Backup"),
                    QStringLiteral("The data base is kept on the database server. Its copies "
                                   "are made by the server's own backup."));
        } catch (const std::exception& e) {
            s.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                                      QString::fromUtf8(e.what()));
        }
    }
    s.services.exit.requestExit(0);
}

void LoginMenu::chooseNewPicture()
{
    AppSession& s = m_shell.session;
    if (s.globals.closingDataOpen)
        return;
    const AppPaths& paths = s.services.paths;
    const auto file =
        s.services.prompt.openFile(QStringLiteral("Picture"), paths.dataRoot() + "/Pictures",
                                   QStringLiteral("Graphics Files (*.bmp *.ico *.jpg *.gif)"));
    // A cancelled dialog, an empty name and a refused file all end here, before anything is
    // stored.
    if (!file || file->isEmpty() || refuseLiveDatabaseFile(s.db(), s.services.prompt, *file))
        return;
    const QString stored = paths.relativeToData(*file);
    ignoringErrors(s.db(),
                   [&] { InfoStore(s.db()).write(InfoRow::LoginPicturePath, Value(stored)); });
    // Errors from the write are ignored, so the new picture is shown even when its path could not
    // be saved. `showPicture` accepts the path in its stored form, relative or absolute.
    showPicture(stored);
}

} // namespace vz
