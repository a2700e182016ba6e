#pragma once

#include "forms/ChildWindowKeys.h"
#include "forms/ScreenState.h"
#include "shell/frmMD.h"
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

// Shows a document window in the program's own main window, loaded and open for work, as its
// menu would show it: maximised in the document area, which has the keyboard, so that the main
// window's shortcuts reach it. The caller answers the boxes of the main window's start.
inline std::unique_ptr<QMainWindow> showInProgramMainWindow(AppSession& session, QWidget* window)
{
    auto main = std::make_unique<frmMD>(session);
    main->load();
    main->Tru();
    main->resize(1000, 760);
    // The keys every window of the program has, as the window registry gives them.
    new ChildWindowKeys(window);
    QMdiSubWindow* frame = main->mdiArea()->addSubWindow(window);
    main->show();
    frame->showMaximized();
    main->mdiArea()->setActiveSubWindow(frame);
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
