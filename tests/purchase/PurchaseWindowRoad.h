#pragma once

#include "PurchaseFixture.h"
#include "purchase/PurchaseEntryWindow.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace vz::test {

// A purchase entry window shown on screen with real message boxes, driven as a clerk drives it:
// keys into whichever widget has the focus, boxes answered by their buttons.
struct PurchaseWindowRoad : PurchaseFixture {
    BoxAnswerer boxes;
    std::unique_ptr<QMainWindow> main;
    QPointer<purchase::PurchaseEntryWindow> window;

    PurchaseWindowRoad() : PurchaseFixture(RealBoxes{}) {}

    purchase::PurchaseEntryWindow& openWindow(purchase::Variant variant)
    {
        // As the main window opens it: built and loaded, then shown maximised in the main
        // window's document area.
        main = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea;
        main->setCentralWidget(area);
        main->resize(1000, 760);
        window = new purchase::PurchaseEntryWindow(env.session(), ticks,
                                                   purchase::profileFor(variant), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        QMdiSubWindow* frame = area->addSubWindow(window);
        main->show();
        frame->showMaximized();
        area->setActiveSubWindow(frame);
        QApplication::setActiveWindow(main.get());
        keys::settle();
        return *window;
    }

    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return shownText(widget(control)); }

    // Every control shows what the window's state says: text, and whether it is hidden.
    QStringList outOfStep() const
    {
        QStringList wrong;
        const purchase::ScreenState& state = window->entry().screen();
        for (const QString& name : window->controlNames()) {
            QWidget* w = widget(name);
            const auto& c = state.control(name);
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w)) {
                if (shownText(w) != c.text)
                    wrong << QStringLiteral("%1 shows \"%2\", state \"%3\"")
                                 .arg(name, shownText(w), c.text);
            }
            if (w != window && w->isHidden() == c.visible)
                wrong << QStringLiteral("%1 %2").arg(name, c.visible ? "hidden" : "shown");
        }
        return wrong;
    }
};

} // namespace vz::test

#define VZ_VERIFY_IN_STEP(road)                                                                    \
    QVERIFY2((road).outOfStep().isEmpty(), qPrintable((road).outOfStep().join("\n")))
