/*
 * Builds the printer settings window: a tab strip, a frame on each of its two pages, and the
 * controls inside those frames. Parents are found by name, so a container is built before what
 * lies in it. The work behind the controls belongs to the PrinterChoice, which is told of clicks
 * by control name and closes the window through the callback it is given. Once the controls exist,
 * the constructor seeds the screen state and opens the PrinterChoice, which brings in the
 * printers, the queue and the stored settings.
 */
#include "shell/PrinterProp.h"

#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QSpinBox>

namespace vz {

namespace {

const QString kPrinterTabs = QStringLiteral("SST");
constexpr int kWidth = 14240;
constexpr int kHeight = 5500;
constexpr int kPageWidth = 13900;
constexpr int kPageHeight = 4700;
constexpr int kStyleTop = 360;
// Style i stands at 360 + i * 330, so the seventh at 2340; the bold tick takes the next place,
// 2670, and ends at 2970, inside the 3200 high group.
constexpr int kStyleStep = 330;

// The position in this array is the style number, 0 to 6, and the index of the matching `Option2`
// button. A caption moved to another place would give its text to another style.
const char* const kStyleCaptions[] = {
    "0     Small Size Font (SNo, Code,  Name, Qty, Bon,  Batch,  Trade,  Gross,  Disc,  Stax, Net "
    "Amount)",
    "1    Half Paper Invoice (Small Fonts)",
    "2    Large Size with horizontal Lines-----------",
    "3  Smal Fonts Stylish",
    "4   Printed Cash memo Style",
    "5    Large size Font (Qty,  Bon,  Item Name,  Batch,  TP, Disc,  Stax,  Net Amount)",
    "6   USB+Net Work Printer( Panasonic), Install the Epson FX-870 Printer Driver for all",
};

} // namespace

// The base class takes the PrinterChoice over and m_choice only refers to it.
PrinterProp::PrinterProp(AppSession& session, PrinterCatalog& printers, bool directTicked,
                         QWidget* parent)
    : forms::FormWindow(QStringLiteral("PrinterProp"), tr("Printer Settings"), parent),
      m_choice(adopt(std::make_unique<PrinterChoice>(session, printers, directTicked,
                                                     [this] { closeWindow(); })))
{
    using forms::ControlKind;
    resize(twipsToPixels(kWidth), twipsToPixels(kHeight));
    // The line order gives the tab numbers: 0 is Main and 1 the queue, as the frames below use
    // them.
    const QString captions = tr("Main") + QLatin1Char('\n') + tr("Printer Queue");
    build(forms::ControlSpec(kPrinterTabs, ControlKind::Tabs, {}, 120, 120, kWidth - 240, kHeight - 240,
                             captions, forms::Unwatched));
    // Each tab's page holds one frame that the table rows lie in.
    for (const auto& [tab, frame] : {std::pair{0, "FRMmN"}, std::pair{1, "PrinterQueueTab"}})
        build(forms::ControlSpec(QLatin1String(frame), ControlKind::Frame,
                                 forms::tabPage(kPrinterTabs, tab), 0, 0, kPageWidth, kPageHeight, {},
                                 forms::Unwatched));

    build({
        {"Option1", ControlKind::Option, "FRMmN", 240, 120, 2400, 300, "Use Direct Printer"},
        {"Option3", ControlKind::Option, "FRMmN", 2800, 120, 2400, 300, "Use Report View"},
        {"Combo1", ControlKind::Combo, "FRMmN", 5400, 80, 1200, 360, "LPT1\nLPT3"},
        {"Frame3", ControlKind::Group, "FRMmN", 120, 600, 9700, 3200,
         "Select a Printing Style Case Please"},
    });
    for (int i = 0; i < 7; ++i)
        build(forms::ControlSpec(forms::indexed(QStringLiteral("Option2"), i), ControlKind::Option,
                                 QStringLiteral("Frame3"), 240, kStyleTop + i * kStyleStep, 9400,
                                 300, QString::fromLatin1(kStyleCaptions[i])));
    build({
        {"Check1", ControlKind::Check, "Frame3", 240, kStyleTop + 7 * kStyleStep, 3000, 300,
         "Use Bold Fonts"},
        {"Frame4", ControlKind::Group, "FRMmN", 9940, 600, 3840, 3200, "Printers List"},
        {"List3", ControlKind::List, "Frame4", 120, 300, 3600, 1300},
        {"Command3", ControlKind::Button, "Frame4", 120, 1680, 3600, 400, "Set as Default"},
        {"Label2", ControlKind::Label, "Frame4", 120, 2200, 2300, 300, "Reverse Paper Feed"},
        {"Label1", ControlKind::Label, "Frame4", 120, 2660, 2300, 300,
         "Blank Space after the bill"},
        {"Command1", ControlKind::Button, "FRMmN", 9940, 3960, 1800, 450, "&Save"},
        {"Command2", ControlKind::Button, "FRMmN", 11980, 3960, 1800, 450, "&Close"},
    });
    // Each box starts 40 above its label (2160 against 2200, 2620 against 2660), as it is the
    // taller of the two.
    for (const auto& [name, top] : {std::pair{"Text1", 2160}, std::pair{"Text3", 2620}}) {
        auto* feed = new QSpinBox;
        // Holds both feeds to 0 to 30 lines, whatever is typed.
        feed->setRange(0, 30);
        addControl(feed, QLatin1String(name), control(QStringLiteral("Frame4")), 2460, top, 1260,
                   360);
    }

    build({
        {"Frame1", ControlKind::Group, "PrinterQueueTab", 120, 120, 5000, 4200,
         "Installed Printers"},
        {"List1", ControlKind::List, "Frame1", 120, 300, 4760, 3760},
        {"Command4", ControlKind::Button, "PrinterQueueTab", 5300, 600, 2000, 450, "Add >>"},
        {"Command5", ControlKind::Button, "PrinterQueueTab", 5300, 1200, 2000, 450, "<< Remove"},
        {"Command7", ControlKind::Button, "PrinterQueueTab", 5300, 3800, 2000, 450, "Close"},
        {"Frame2", ControlKind::Group, "PrinterQueueTab", 7480, 120, 6200, 3700,
         "Printer in Queue"},
        {"Command6", ControlKind::Button, "PrinterQueueTab", 7480, 3900, 6200, 450,
         "Set Selected as Default"},
    });
    // The grid is owned by the PrinterChoice, which also fills it; the window only gives it a
    // place and the name `MSDP`.
    FlexGrid& queue = m_choice.queueGrid();
    addControl(&queue, QStringLiteral("MSDP"), control(QStringLiteral("Frame2")), 120, 300, 5960,
               3260);
    queue.setSelectionBehavior(QAbstractItemView::SelectRows);
    seedScreenState();
    m_choice.open();
}

} // namespace vz
