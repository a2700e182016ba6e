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
// keys into whichever widget has the focus, boxes answered by their buttons. Made with
// ScriptedBoxes, its boxes go to the fixture's scripted prompt instead (env.prompt).
struct PurchaseWindowRoad : PurchaseFixture {
    BoxAnswerer boxes;
    std::unique_ptr<QMainWindow> main;
    QPointer<purchase::PurchaseEntryWindow> window;

    PurchaseWindowRoad() : PurchaseFixture(RealBoxes{}) {}
    struct ScriptedBoxes {};
    explicit PurchaseWindowRoad(ScriptedBoxes) {}

    // Where the window is shown: a bare document area, or the program's own main window with
    // its menus and their shortcuts.
    enum class Host { DocumentArea, ProgramMainWindow };

    purchase::PurchaseEntryWindow& openWindow(purchase::Variant variant,
                                              Host host = Host::DocumentArea)
    {
        // As the main window opens it: built and loaded, then shown maximised in the main
        // window's document area.
        window = new purchase::PurchaseEntryWindow(env.session(), ticks,
                                                   purchase::profileFor(variant), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = host == Host::ProgramMainWindow ? showInProgramMainWindow(env.session(), window)
                                               : showInDocumentArea(window);
        return *window;
    }

    // From the code cell: A1 in batch B7, ten bought, two free, tax 1.5, discount 5; the focus
    // then stands in the line's last cell (the sale price, or the batch-expiry style's month).
    static void typeA1InB7UpToTheLastCell()
    {
        keys::typeEnter("A1");
        keys::typeEnter("B7");
        keys::enter(); // retail
        keys::enter(); // company discount
        keys::enter(); // TP
        keys::typeEnter("10");
        keys::typeEnter("2");
        keys::typeEnter("1.5");
        keys::typeEnter("5");
    }

    // From the code cell of the detailed window: the line above with the sale price offered
    // taken: a line of 968.00.
    static void typeLineOfA1InB7()
    {
        typeA1InB7UpToTheLastCell();
        keys::enter(); // the sale price offered, 110: the commit
    }

    // F5 with both save questions answered Yes, then the box that follows them: the payment
    // question declined unless told otherwise.
    void pressSave(const QString& nextTitle = QStringLiteral("Payments?"),
                   const QString& nextButton = QStringLiteral("No"))
    {
        boxes.expect("Save", "Yes", "Do you want to save these records?");
        boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        boxes.expect(nextTitle, nextButton);
        keys::press(Qt::Key_F5);
    }

    // Supplier 12's card of the line of A1 in B7 (968.00) saved in the detailed window, the
    // payment question answered Yes: the payments box has the focus then.
    void saveDetailedCardOf12ForPayment()
    {
        openWindow(purchase::Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        typeLineOfA1InB7();
        pressSave("Payments?", "Yes");
        VZ_VERIFY_BOXES(boxes);
    }

    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return shownText(widget(control)); }

    // Every control shows what the window's state says: text, and whether it is hidden.
    QStringList outOfStep() const { return controlsOutOfStep(*window, window->entry().screen()); }
};

} // namespace vz::test
