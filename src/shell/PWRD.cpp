#include "shell/PWRD.h"

#include "platform/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace vz {

namespace {

// The menu frame: a caption and its box a row.
constexpr int kRowPitch = 360;
constexpr int kMenuWidth = 4620;
constexpr int kMenuHeight = 120 + LoginMenu::kItems * kRowPitch;
// The login frame covers the menu frame with a margin, so nothing of the menu shows round it.
constexpr int kLoginWidth = 5400;
constexpr int kLoginHeight = 4200;

const QString kMenuPicture = QStringLiteral("Image1");
// Behind the screen while no picture is shown: dark enough for the white headings, and apart from
// the teal of the menu captions.
const QColor kNoPictureBack(0, 48, 64);

void centre(QWidget* widget, const QPoint& centre)
{
    QRect place(QPoint(), widget->size());
    place.moveCenter(centre);
    widget->setGeometry(place);
}

} // namespace

PWRD::PWRD(ShellAccess shell, QWidget* parent)
    : forms::FormWindow(QStringLiteral("PWRD"), QStringLiteral("Pass Word"), parent),
      m_menu(adopt(std::make_unique<LoginMenu>(std::move(shell))))
{
    // The picture lies under everything; the headings over it.
    build({
        {kMenuPicture, forms::ControlKind::Label, {}, 0, 0, 0, 0},
        {"Label13", forms::ControlKind::Label, {}, 0, 0, 0, 0, {}, forms::Centred},
        {"Label11",
         forms::ControlKind::Label,
         {},
         0,
         0,
         0,
         0,
         "Welcome !",
         forms::Centred | forms::Hidden},
        {"Label14",
         forms::ControlKind::Label,
         {},
         0,
         0,
         0,
         0,
         "Copying Data Base. Please Wait .....",
         forms::Centred | forms::Hidden},
    });
    auto* picture = qobject_cast<QLabel*>(control(kMenuPicture));
    picture->setScaledContents(true);
    picture->setToolTip(QStringLiteral("Double click to change this picture"));
    showPictureBackground(*picture);
    for (const char* heading : {"Label11", "Label13", "Label14"})
        control(QLatin1String(heading))
            ->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: bold;"));
    buildMenuFrame();
    buildLoginFrame();
    seedScreenState();
    m_menu.open();
}

void PWRD::buildMenuFrame()
{
    build(
        forms::ControlSpec("Frame5", forms::ControlKind::Frame, {}, 0, 0, kMenuWidth, kMenuHeight));
    for (int item = 1; item <= kItems; ++item) {
        const LoginMenu::Item& text = LoginMenu::items()[size_t(item - 1)];
        const int top = 60 + (item - 1) * kRowPitch;
        QWidget* label = build(forms::ControlSpec(
            LoginMenu::itemLabel(item), forms::ControlKind::Label, "Frame5", 60, top, 4200, 330,
            QString::fromLatin1(text.caption), forms::Clickable | forms::Filled));
        label->setToolTip(QString::fromLatin1(text.hint));
        // The pointer moving over a caption gives its box the focus.
        label->setMouseTracking(true);
        build(forms::ControlSpec(LoginMenu::itemBox(item), forms::ControlKind::Box, "Frame5", 4320,
                                 top, 240, 330, {}, forms::ReadOnly));
    }
}

void PWRD::buildLoginFrame()
{
    build({
        {"Frame3",
         forms::ControlKind::Frame,
         {},
         0,
         0,
         kLoginWidth,
         kLoginHeight,
         {},
         forms::Filled},
        {{}, forms::ControlKind::Label, "Frame3", 120, 240, 5160, 300, "PassWord", forms::Centred},
        {"Text1", forms::ControlKind::Box, "Frame3", 600, 720, 4200, 360},
        {"Check1", forms::ControlKind::Check, "Frame3", 600, 1200, 4200, 300,
         "Do not use PassWord"},
        // The change face takes the place of the password box and its tick.
        {"Frame4", forms::ControlKind::Frame, "Frame3", 120, 600, 5160, 1500, {}, forms::Hidden},
        {{}, forms::ControlKind::Label, "Frame4", 120, 150, 1800, 300, "Old Password"},
        {"Text2", forms::ControlKind::Box, "Frame4", 2040, 120, 2880, 360},
        {{}, forms::ControlKind::Label, "Frame4", 120, 600, 1800, 300, "New Password"},
        {"Text3", forms::ControlKind::Box, "Frame4", 2040, 570, 2880, 360},
        {{}, forms::ControlKind::Label, "Frame4", 120, 1050, 1800, 300, "Again New"},
        {"Text4", forms::ControlKind::Box, "Frame4", 2040, 1020, 2880, 360},
        {"Command1", forms::ControlKind::Button, "Frame3", 120, 2640, 1640, 420, "&OK"},
        {"Command2", forms::ControlKind::Button, "Frame3", 1880, 2640, 1640, 420, "&Cancel"},
        {"Command3", forms::ControlKind::Button, "Frame3", 3640, 2640, 1640, 420,
         "Change &Password"},
        {"Command4", forms::ControlKind::Button, "Frame3", 120, 3240, 1640, 420, "C&hange",
         forms::Hidden},
        {"Command5", forms::ControlKind::Button, "Frame3", 1880, 3240, 1640, 420, "Cancel",
         forms::Hidden},
    });
    static_cast<QFrame*>(control(QStringLiteral("Frame3")))->setFrameShape(QFrame::Panel);
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
        auto* box = qobject_cast<QLineEdit*>(control(QLatin1String(name)));
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(10);
    }
}

QLineEdit* PWRD::itemBox(int item) const
{
    return qobject_cast<QLineEdit*>(control(LoginMenu::itemBox(item)));
}

QLabel* PWRD::itemLabel(int item) const
{
    return qobject_cast<QLabel*>(control(LoginMenu::itemLabel(item)));
}

bool PWRD::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    // The picture's text is the file it shows.
    if (name != kMenuPicture || aspect != forms::ControlAspect::Text)
        return false;
    auto* picture = static_cast<QLabel*>(widget);
    picture->setPixmap(QPixmap(m_menu.screen().text(name)));
    showPictureBackground(*picture);
    return true;
}

void PWRD::showPictureBackground(QLabel& picture)
{
    // The headings are drawn in white for a picture; without one (none chosen, the file gone or
    // unreadable) the screen's own light grey would leave them unreadable.
    const bool none = picture.pixmap().isNull();
    if (none) {
        QPalette colours = picture.palette();
        colours.setColor(QPalette::Window, kNoPictureBack);
        picture.setPalette(colours);
    }
    picture.setAutoFillBackground(none);
}

void PWRD::resizeEvent(QResizeEvent* event)
{
    forms::FormWindow::resizeEvent(event);
    control(kMenuPicture)->setGeometry(rect());
    for (const char* frame : {"Frame5", "Frame3"})
        centre(control(QLatin1String(frame)), rect().center());
    int top = 20;
    for (const char* heading : {"Label13", "Label11"}) {
        QWidget* label = control(QLatin1String(heading));
        label->setGeometry(0, top, width(), label->sizeHint().height());
        top += label->sizeHint().height() + 10;
    }
    QWidget* copying = control(QStringLiteral("Label14"));
    copying->setGeometry(0, height() - 60, width(), copying->sizeHint().height());
}

QSize PWRD::sizeHint() const
{
    return QSize(twipsToPixels(kLoginWidth), twipsToPixels(kLoginHeight)) + QSize(160, 160);
}

void PWRD::closeEvent(QCloseEvent* event)
{
    // Closing the frame (its close box, Ctrl+F4) before the login would leave the main window with
    // its menus locked and nothing to log in with: "&Cancel" is the way out.
    if (m_menu.waitingForLogin())
        event->ignore();
    else
        forms::FormWindow::closeEvent(event);
}

} // namespace vz
