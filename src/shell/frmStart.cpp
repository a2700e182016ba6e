/*
 * Lays out the start window and ties it to a StartSequence in both directions. The window passes
 * load and tick calls on to the sequence, and the sequence acts on the window through the
 * callbacks packed by hooks(). The text of Label2 is drawn by showOwnChange, which also moves the
 * spinner.
 */
#include "shell/frmStart.h"

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vz {

namespace {

void setBoldFont(QWidget* label, int pointSize, bool italic)
{
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
}

} // namespace

// hooks() runs in the initialiser list, before the controls exist, so it just packs callbacks and
// touches no control. The sequence is handed over to adopt, and m_sequence is a reference to it.
frmStart::frmStart(AppSession& session, MainWindowOpener openMain, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmStart"), QString(), parent,
                        Qt::SplashScreen | Qt::FramelessWindowHint),
      m_sequence(adopt(std::make_unique<StartSequence>(session, hooks(std::move(openMain)))))
{
    setFixedSize(twipsToPixels(8580), twipsToPixels(5295));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "#frmStart { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #0b3d5c, "
        "stop:1 #2a7ab0); } QLabel { color: white; background: transparent; }"));
    // Label2 starts with width 0 and Label3 at the same left edge, 1980, so the spinner first
    // stands where the dots will begin.
    build({
        {"Label6", forms::ControlKind::Label, {}, 240, 360, 8100, 720},
        {"Label8", forms::ControlKind::Label, {}, 240, 1140, 8100, 360},
        {"Label9", forms::ControlKind::Label, {}, 240, 1500, 8100, 360},
        {"Label5", forms::ControlKind::Label, {}, 480, 2400, 5000, 600},
        {"Label4", forms::ControlKind::Label, {}, 6240, 2400, 1800, 480, {}, forms::Centred},
        {"Label1", forms::ControlKind::Label, {}, 480, 4320, 1500, 360},
        {"Label2", forms::ControlKind::Label, {}, 1980, 4320, 0, 360},
        {"Label3", forms::ControlKind::Label, {}, 1980, 4320, 360, 360},
    });
    for (const char* header : {"Label6", "Label8", "Label9"})
        qobject_cast<QLabel*>(control(QLatin1String(header)))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBoldFont(control(QStringLiteral("Label6")), 22, true);
    setBoldFont(control(QStringLiteral("Label5")), 18, false);
    control(QStringLiteral("Label4"))
        ->setStyleSheet(
            QStringLiteral("border: 1px solid white; border-radius: 10px; color: white;"));
    addTimer(QStringLiteral("Timer1"), 10);
    seedScreenState();
}

StartHooks frmStart::hooks(MainWindowOpener openMain)
{
    StartHooks hooks;
    hooks.openMain = std::move(openMain);
    // The interval is passed again on each call and matches the 10 given to addTimer.
    hooks.runTimer = [this](bool running) {
        runTimer(QStringLiteral("Timer1"), running, 10);
    };
    hooks.show = [this] {
        if (!isVisible())
            show();
    };
    hooks.close = [this] {
        closeWindow();
    };
    return hooks;
}

bool frmStart::load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Half the screen less half the window: a screen 1920 wide and a window 600 wide give x =
        // 960 - 300 = 660.
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
    return m_sequence.load();
}

QTimer* frmStart::timer() const
{
    return FormWindow::timer(QStringLiteral("Timer1"));
}

// Takes over the text of Label2 alone; for other names or aspects it returns false and changes
// nothing.
bool frmStart::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    if (name != QLatin1String("Label2") || aspect != forms::ControlAspect::Text)
        return false;
    // The dots grow to the right and the spinner turns at their end.
    auto* dots = static_cast<QLabel*>(widget);
    dots->setText(m_sequence.screen().text(name));
    // adjustSize must come before the move, because the spinner's place uses the new width: dots
    // at x 130 and 40 wide put it at 170. Empty text leaves the spinner where it was.
    if (!dots->text().isEmpty()) {
        dots->adjustSize();
        QWidget* spinner = control(QStringLiteral("Label3"));
        spinner->move(dots->x() + dots->width(), spinner->y());
    }
    return true;
}

} // namespace vz
