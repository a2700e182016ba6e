/*
 * Checks that FocusMarkStyle makes focus visible even when the program, not the keyboard, gave it.
 * The helper draws one control without and then with focus, and the test requires the two pictures
 * to differ for a push button and a check box.
 */
#include "platform/FocusMarkStyle.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace vz;

namespace {

// The control as drawn with the focus given to it by the program, not by a key, and without.
template <typename Control> QPair<QImage, QImage> drawnWithAndWithoutFocus(QStyle* style)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QPushButton(QStringLiteral("Other"));
    auto* control = new Control(QStringLiteral("Save"));
    // setStyle() takes no ownership, so the caller's style must outlive these widgets; they die
    // with the window when the helper returns.
    for (QWidget* widget : {static_cast<QWidget*>(other), static_cast<QWidget*>(control)}) {
        widget->setStyle(style);
        widget->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(widget);
    }
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window did not become active");
    // Focus goes to the other button first, so the control is surely without it in the first
    // picture.
    other->setFocus(Qt::OtherFocusReason);
    const QImage without = control->grab().toImage();
    control->setFocus(Qt::OtherFocusReason);
    const QImage with = control->grab().toImage();
    return {with, without};
}

} // namespace

class FocusMarkTest : public QObject {
    Q_OBJECT
private slots:
    void aButtonOrTickFocusedByTheProgramShowsTheMark()
    {
        FocusMarkStyle style;
        const auto [button, plainButton] = drawnWithAndWithoutFocus<QPushButton>(&style);
        QVERIFY(button != plainButton);
        const auto [tick, plainTick] = drawnWithAndWithoutFocus<QCheckBox>(&style);
        QVERIFY(tick != plainTick);
    }
};

VZ_TEST(FocusMarkTest)
#include "tst_focus_mark.moc"
