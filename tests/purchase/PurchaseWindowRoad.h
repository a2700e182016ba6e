#pragma once

#include "PurchaseFixture.h"
#include "purchase/PurchaseEntryWindow.h"
#include "support/DocumentWindowRoad.h"

#include <QLabel>
#include <QLineEdit>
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
        window = new purchase::PurchaseEntryWindow(env.session(), ticks,
                                                   purchase::profileFor(variant), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = showInDocumentArea(window);
        return *window;
    }

    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return shownText(widget(control)); }

    // Every control shows what the window's state says: text, and whether it is hidden.
    QStringList outOfStep() const { return controlsOutOfStep(*window, window->entry().screen()); }
};

} // namespace vz::test
