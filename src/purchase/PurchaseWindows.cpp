/*
 * Tells the window registry how to build the purchase entry windows and the card viewers, one of
 * each per Variant. Registering stores a factory; the window itself is made when that factory runs
 * with a session. Each factory prepares the hooks for closing and printing, hands them to the new
 * window, opens it and returns it. The factories keep references to the main window access and to
 * the profile, so both must outlive the registrations.
 */
#include "purchase/PurchaseWindows.h"

#include "data/AppSession.h"
#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/RawPort.h"
#include "printing/CardPrint.h"
#include "printing/TextPage.h"
#include "purchase/CardViewerWindow.h"
#include "purchase/PurchaseEntryWindow.h"

namespace vz::purchase {

namespace {

// A window's card printer with the text port and page it prints through, living as long as the
// window's hooks.
struct CardPrintSide {
    CardPrintSide(AppSession& session, MainWindowAccess& main)
        : port(session.services.paths), page(main.printers()),
          printer(session, main.ticks(), main.reports(), port, page)
    {
    }
    // The order of these members matters: port and page are built before the printer that is given
    // them, and destroyed after it.
    FileRawPort port;
    PrinterTextPage page;
    printing::CardPrinter printer;
};

} // namespace

void registerWindows(MainWindowAccess& main)
{
    for (const Variant variant : {Variant::Detailed, Variant::BatchExpiry, Variant::Short}) {
        // A reference to a static inside profileFor, so the factory may still use it long after
        // this loop has ended.
        const VariantProfile& profile = profileFor(variant);
        main.windows().registerWindow(
            profile.windowName, QStringLiteral("Stock Entry  Form"),
            [&main, &profile](AppSession& s) -> QWidget* {
                // The close hook is needed before the window exists. Both therefore share this
                // pointer, which is empty at first and is filled in once the window has been
                // built; being a QPointer, it goes back to null when the window is destroyed.
                auto self = std::make_shared<QPointer<QWidget>>();
                PurchaseHooks hooks;
                hooks.reports = &main.reports();
                hooks.close = closeLater(self);
                // The print hook holds a share of the printer, which keeps it alive after the
                // factory has returned. Each window built gets its own.
                auto side = std::make_shared<CardPrintSide>(s, main);
                hooks.print = [side](const printing::CardPrintSource& card) {
                    side->printer.print(card);
                };
                auto* window = new PurchaseEntryWindow(s, main.ticks(), profile, std::move(hooks));
                *self = window;
                // Called after self has been set, so the close hook already knows its window while
                // this runs.
                window->open();
                return window;
            });
        // The card fills the document area, its frame centred on it.
        main.windows().alwaysMaximised(profile.windowName);
    }
    for (const Variant variant : {Variant::Detailed, Variant::BatchExpiry, Variant::Short}) {
        const ViewerProfile& profile = viewerProfileFor(variant);
        main.windows().registerWindow(
            profile.windowName, QStringLiteral("Stock Card"),
            [&main, &profile](AppSession& s) -> QWidget* {
                auto self = std::make_shared<QPointer<QWidget>>();
                CardViewerHooks hooks;
                hooks.close = closeLater(self);
                auto side = std::make_shared<CardPrintSide>(s, main);
                // A viewed card is first turned into the source form that the entry windows print
                // from, so one printer class serves both kinds of window.
                hooks.print = [side](const printing::ViewedCard& card) {
                    side->printer.print(printing::cardSourceOfViewer(card));
                };
                auto* window = new CardViewerWindow(s, profile, std::move(hooks));
                *self = window;
                window->open();
                return window;
            });
        main.windows().alwaysMaximised(profile.windowName);
    }
}

} // namespace vz::purchase
