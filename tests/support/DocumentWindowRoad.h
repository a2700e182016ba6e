#pragma once

#include "forms/ScreenState.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

namespace vz::test {

// Shows a document window as the main window opens one: already built and opened, then shown
// maximised in the main window's document area, which has the keyboard.
inline std::unique_ptr<QMainWindow> showInDocumentArea(QWidget* window)
{
    auto main = std::make_unique<QMainWindow>();
    auto* area = new QMdiArea;
    main->setCentralWidget(area);
    main->resize(1000, 760);
    QMdiSubWindow* frame = area->addSubWindow(window);
    main->show();
    frame->showMaximized();
    area->setActiveSubWindow(frame);
    QApplication::setActiveWindow(main.get());
    keys::settle();
    return main;
}

// The controls that do not show what the window's state says: a text box's or label's text, and
// whether a control is hidden (the window itself aside).
template <typename Window>
QStringList controlsOutOfStep(const Window& window, const forms::ScreenState& state)
{
    QStringList wrong;
    for (const QString& name : window.controlNames()) {
        QWidget* w = window.control(name);
        const auto& c = state.control(name);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w)) {
            if (shownText(w) != c.text)
                wrong << QStringLiteral("%1 shows \"%2\", state \"%3\"")
                             .arg(name, shownText(w), c.text);
        }
        if (w != &window && w->isHidden() == c.visible)
            wrong << QStringLiteral("%1 %2").arg(name, c.visible ? "hidden" : "shown");
    }
    return wrong;
}

} // namespace vz::test

#define VZ_VERIFY_IN_STEP(road)                                                                    \
    QVERIFY2((road).outOfStep().isEmpty(), qPrintable((road).outOfStep().join("\n")))
