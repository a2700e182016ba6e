#include "shell/PWRD.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/SmsSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vz {

namespace {

struct ItemText {
    const char* label;
    const char* box;
    const char* hint;
};

// The nine items from top to bottom with the box that carries the focus for each.
const std::array<ItemText, PWRD::kItems>& itemTexts()
{
    static const std::array<ItemText, PWRD::kItems> items = {{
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

QLineEdit* maskedBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(10);
    return box;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The key code of a digit key: 48 to 57 on the top row, 96 to 105 on the keypad; 0 otherwise.
int digitKeyCode(const QKeyEvent* key)
{
    if (key->key() < Qt::Key_0 || key->key() > Qt::Key_9)
        return 0;
    const int digit = key->key() - Qt::Key_0;
    return (key->modifiers() & Qt::KeypadModifier) ? 96 + digit : 48 + digit;
}

} // namespace

PWRD::PWRD(ShellAccess shell, QWidget* parent)
    : QWidget(parent), m_shell(std::move(shell)), m_picture(new QLabel(this)),
      m_loginFrame(new QFrame(this)), m_changeFrame(new QFrame(m_loginFrame)),
      m_menuFrame(new QFrame(this)), m_welcome(new QLabel(QStringLiteral("Welcome !"), this)),
      m_company(new QLabel(this)),
      m_copying(new QLabel(QStringLiteral("Copying Data Base. Please Wait ....."), this))
{
    setObjectName(QStringLiteral("PWRD"));
    setWindowTitle(QStringLiteral("Pass Word"));
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setScaledContents(true);
    m_picture->setToolTip(QStringLiteral("Double click to change this picture"));
    m_picture->installEventFilter(this);
    m_welcome->setObjectName(QStringLiteral("Label11"));
    m_welcome->setVisible(false);
    m_company->setObjectName(QStringLiteral("Label13"));
    m_copying->setObjectName(QStringLiteral("Label14"));
    m_copying->setVisible(false);
    for (QLabel* label : {m_welcome, m_company, m_copying}) {
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: bold;"));
    }
    buildMenuFrame();
    buildLoginFrame();
    showLoginFrame(true);
    load();
}

void PWRD::buildLoginFrame()
{
    m_loginFrame->setObjectName(QStringLiteral("Frame3"));
    m_loginFrame->setFrameShape(QFrame::Panel);
    m_loginFrame->setAutoFillBackground(true);
    m_password = maskedBox(QStringLiteral("Text1"), m_loginFrame);
    m_ok = button(QStringLiteral("Command1"), QStringLiteral("&OK"), m_loginFrame);
    m_cancel = button(QStringLiteral("Command2"), QStringLiteral("&Cancel"), m_loginFrame);
    m_change = button(QStringLiteral("Command3"), QStringLiteral("Change &Password"), m_loginFrame);
    m_noPassword = new QCheckBox(QStringLiteral("Do not use PassWord"), m_loginFrame);
    m_noPassword->setObjectName(QStringLiteral("Check1"));
    m_doChange = button(QStringLiteral("Command4"), QStringLiteral("C&hange"), m_loginFrame);
    m_cancelChange = button(QStringLiteral("Command5"), QStringLiteral("Cancel"), m_loginFrame);

    m_changeFrame->setObjectName(QStringLiteral("Frame4"));
    m_oldPassword = maskedBox(QStringLiteral("Text2"), m_changeFrame);
    m_newPassword = maskedBox(QStringLiteral("Text3"), m_changeFrame);
    m_againPassword = maskedBox(QStringLiteral("Text4"), m_changeFrame);
    auto* changeGrid = new QGridLayout(m_changeFrame);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Old Password", m_oldPassword},
                                                       {"New Password", m_newPassword},
                                                       {"Again New", m_againPassword}};
    int row = 0;
    for (const auto& [text, box] : rows) {
        changeGrid->addWidget(new QLabel(QString::fromLatin1(text), m_changeFrame), row, 0);
        changeGrid->addWidget(box, row++, 1);
    }

    auto* grid = new QGridLayout(m_loginFrame);
    auto* title = new QLabel(QStringLiteral("PassWord"), m_loginFrame);
    title->setAlignment(Qt::AlignCenter);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(m_password, 1, 0, 1, 3);
    grid->addWidget(m_noPassword, 2, 0, 1, 3);
    grid->addWidget(m_changeFrame, 3, 0, 1, 3);
    grid->addWidget(m_ok, 4, 0);
    grid->addWidget(m_cancel, 4, 1);
    grid->addWidget(m_change, 4, 2);
    grid->addWidget(m_doChange, 5, 0);
    grid->addWidget(m_cancelChange, 5, 1);

    for (QLineEdit* box : {m_password, m_oldPassword, m_newPassword, m_againPassword})
        box->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &PWRD::login);
    connect(m_cancel, &QPushButton::clicked, this, &PWRD::cancelLogin);
    connect(m_change, &QPushButton::clicked, this, &PWRD::showChangeFace);
    connect(m_cancelChange, &QPushButton::clicked, this, &PWRD::showLoginFace);
    connect(m_doChange, &QPushButton::clicked, this, &PWRD::changePassword);
    connect(m_noPassword, &QCheckBox::clicked, m_password, [this] { m_password->setFocus(); });
    m_changeFrame->setVisible(false);
    m_doChange->setVisible(false);
    m_cancelChange->setVisible(false);
}

void PWRD::buildMenuFrame()
{
    m_menuFrame->setObjectName(QStringLiteral("Frame5"));
    auto* grid = new QGridLayout(m_menuFrame);
    grid->setSpacing(2);
    for (int i = 0; i < kItems; ++i) {
        const ItemText& text = itemTexts()[i];
        Item& item = m_items[i];
        item.label = new QLabel(QString::fromLatin1(text.label), m_menuFrame);
        item.label->setObjectName(QStringLiteral("itemLabel%1").arg(i + 1));
        item.label->setToolTip(QString::fromLatin1(text.hint));
        item.label->setAutoFillBackground(true);
        item.label->setMouseTracking(true);
        item.label->setMinimumWidth(260);
        item.label->installEventFilter(this);
        item.box = new QLineEdit(m_menuFrame);
        item.box->setObjectName(QString::fromLatin1(text.box));
        item.box->setReadOnly(true);
        item.box->setFixedWidth(16);
        item.box->installEventFilter(this);
        grid->addWidget(item.label, i, 0);
        grid->addWidget(item.box, i, 1);
        paintItem(i + 1, false);
    }
}

void PWRD::load()
{
    try {
        const QList<Value> rows = InfoStore(m_shell.session.db())
                                      .readRows({InfoRow::BusinessName, InfoRow::LoginPicturePath});
        const Value name = rows.value(0);
        m_company->setText(name.isNull() ? QStringLiteral("Company Name")
                                         : name.textOr(QString()).toUpper());
        showPicture(rows.value(1).textOr(QString()));
    } catch (const std::exception&) {
        // The screen shows without its name and picture.
    }
    loadSmsSettings(m_shell.session.db(), m_shell.session.globals.sms);
}

void PWRD::showPicture(const QString& path)
{
    if (path.isEmpty())
        return;
    // Stored relative to the data folder; an older absolute path is used as it stands.
    const QString file = QDir::isRelativePath(path)
                             ? m_shell.session.services.paths.dataRoot() + QLatin1Char('/') + path
                             : path;
    if (QFile::exists(file))
        m_picture->setPixmap(QPixmap(file));
}

void PWRD::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_picture->setGeometry(rect());
    const QPoint centre = rect().center();
    for (QFrame* frame : {m_menuFrame, m_loginFrame}) {
        frame->adjustSize();
        QRect r(QPoint(), frame->sizeHint().expandedTo(m_menuFrame->sizeHint() + QSize(40, 40)));
        if (frame == m_menuFrame)
            r.setSize(frame->sizeHint());
        r.moveCenter(centre);
        frame->setGeometry(r);
    }
    int top = 20;
    for (QLabel* label : {m_company, m_welcome}) {
        label->setGeometry(0, top, width(), label->sizeHint().height());
        top += label->sizeHint().height() + 10;
    }
    m_copying->setGeometry(0, height() - 60, width(), m_copying->sizeHint().height());
}

QSize PWRD::sizeHint() const
{
    return m_loginFrame->sizeHint().expandedTo(m_menuFrame->sizeHint()) + QSize(160, 160);
}

void PWRD::closeEvent(QCloseEvent* event)
{
    // Closing the frame (its close box, Ctrl+F4) before the login would leave the main window with
    // its menus locked and nothing to log in with: "&Cancel" is the way out.
    if (m_waitingForLogin)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void PWRD::applyState(const LoginScreenState& state)
{
    showLoginFrame(state.loginFrame);
    if (!state.loginFrame) {
        m_menuFrame->setVisible(state.mainMenuFrame);
        setItemsEnabled(state.menuBoxesEnabled);
    }
    m_welcome->setVisible(state.welcome && !state.loginFrame);
    if (state.focusPassword || state.loginFrame)
        m_password->setFocus();
    else if (state.menuBoxesEnabled)
        itemBox(1)->setFocus();
}

void PWRD::showLoginFrame(bool shown)
{
    m_waitingForLogin = shown;
    // Nothing of the menu may show through or around the login frame, nor take the focus.
    m_menuFrame->setVisible(!shown);
    setItemsEnabled(!shown);
    m_loginFrame->setVisible(shown);
    if (shown)
        m_loginFrame->raise();
}

void PWRD::setItemsEnabled(bool enabled)
{
    for (Item& item : m_items)
        item.box->setEnabled(enabled);
}

void PWRD::paintItem(int item, bool highlighted)
{
    QLabel* label = itemLabel(item);
    QPalette palette = label->palette();
    const bool yellow = item == 9 || (!highlighted && item == 1);
    palette.setColor(QPalette::Window, highlighted ? QColor(128, 128, 255) : QColor(0, 128, 128));
    palette.setColor(QPalette::WindowText,
                     yellow ? QColor(Qt::yellow)
                            : (highlighted ? QColor(Qt::cyan) : QColor(Qt::white)));
    label->setPalette(palette);
    if (highlighted)
        m_highlighted = item;
    else if (m_highlighted == item)
        m_highlighted = 0;
}

int PWRD::itemOfBox(QObject* object) const
{
    for (int i = 0; i < kItems; ++i) {
        if (m_items[i].box == object)
            return i + 1;
    }
    return 0;
}

int PWRD::itemOfLabel(QObject* object) const
{
    for (int i = 0; i < kItems; ++i) {
        if (m_items[i].label == object)
            return i + 1;
    }
    return 0;
}

bool PWRD::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (const int item = itemOfBox(watched)) {
        if (type == QEvent::FocusIn)
            paintItem(item, true);
        else if (type == QEvent::FocusOut)
            paintItem(item, false);
        else if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                enterItem(item);
            else if (key->key() == Qt::Key_Up && item > 1)
                itemBox(item - 1)->setFocus();
            else if (key->key() == Qt::Key_Down && item < kItems)
                itemBox(item + 1)->setFocus();
            else
                itemKey(item, digitKeyCode(key));
            return true;
        }
        return false;
    }
    if (const int item = itemOfLabel(watched)) {
        if ((type == QEvent::Enter || type == QEvent::MouseMove) && itemBox(item)->isEnabled())
            itemBox(item)->setFocus();
        else if (type == QEvent::MouseButtonRelease)
            clickItem(item);
        return false;
    }
    if (watched == m_picture && type == QEvent::MouseButtonDblClick) {
        chooseNewPicture();
        return true;
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (type == QEvent::FocusIn)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        else if (type == QEvent::KeyPress)
            return passwordBoxKey(box, static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

bool PWRD::passwordBoxKey(QLineEdit* box, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (box == m_password && enter) {
        login();
    } else if (box == m_oldPassword && (enter || key == Qt::Key_Down)) {
        m_newPassword->setFocus();
    } else if (box == m_newPassword && key == Qt::Key_Up) {
        m_oldPassword->setFocus();
    } else if (box == m_newPassword && (enter || key == Qt::Key_Down)) {
        m_againPassword->setFocus();
    } else if (box == m_againPassword && key == Qt::Key_Up) {
        m_newPassword->setFocus();
    } else if (box == m_againPassword && key == Qt::Key_Down) {
        m_doChange->setFocus();
    } else if (box == m_againPassword && enter) {
        changePassword();
    } else {
        return false;
    }
    return true;
}

} // namespace vz
