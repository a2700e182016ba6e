/*
 * Builds the distribution window from one table of controls and moves its frames into place when a
 * menu item asks for them. The printer options and the Close button stand at the left from the
 * start, while the other frames are built hidden at a provisional top of 0. The window deals with
 * layout alone: the `DistributionPanel` it creates keeps the places and widths of the frames, and
 * code elsewhere finds the controls by their names. `showPanel` therefore asks the panel first and
 * then applies its answers to the widgets, turning twips into pixels on the way.
 */
#include "distribution/Dist.h"

#include "platform/Twips.h"

#include <QLabel>

namespace vz::distribution {

using forms::ControlKind;
using forms::Hidden;

namespace {

// The usual width of a report frame, in twips, kept short for the table below. Controls that fill
// a frame are sized from it to leave a margin of 120 on both sides: one that starts at 120 is `W -
// 240` wide, and one that starts at 1800, such as `Combo2`, is `W - 1920` wide.
constexpr int W = kDateFrameWidth;

} // namespace

// The panel is created before the body runs, so at that moment none of the controls exist yet; it
// takes over `hooks`, which is empty of use afterwards. Each table row gives name, kind,
// containing frame (`{}` for the window), left, top, width, height, then a caption, starting text
// or date pattern, and flags. Measures are twips, and a control's place counts from its frame, so
// moving a frame carries its contents along. Frames stand before their contents. The names are
// keys for other code: `printDebtorList` reads `Text1` and `Text3`, so renaming a row means
// changing its readers too.
Dist::Dist(AppSession& session, DistHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("Dist"), QStringLiteral("DISTRIBUTION"), parent),
      m_panel(adopt(std::make_unique<DistributionPanel>(session, std::move(hooks))))
{
    // The frames lie at the left where the menu items place them; their tops are set then.
    build({
        // The options' captions are too long for one line of the frame: each wraps in a label
        // beside its round choice, and a click on it chooses the option.
        {"Frame24", ControlKind::Group, {}, 405, 990, 3200, 1400, "Printer Option"},
        {"Option1", ControlKind::Option, "Frame24", 120, 300, 300, 300},
        {"lblOption1", ControlKind::Label, "Frame24", 450, 280, 2650, 480,
         "LPT1 (Direct Print) non installed", forms::Clickable},
        {"Option2", ControlKind::Option, "Frame24", 120, 820, 300, 300},
        {"lblOption2", ControlKind::Label, "Frame24", 450, 800, 2650, 480,
         "General Port (USB) (installed +Laser Jet Printer)", forms::Clickable},
        {"Command1", ControlKind::Button, {}, 405, 2500, 1500, 420, "Close"},

        {"Frame3", ControlKind::Group, {}, 3800, 0, W, 1100, "Date", Hidden},
        {"lblDTps", ControlKind::Label, "Frame3", 120, 300, 1500, 300, "Starting Date"},
        {"DTps", ControlKind::Date, "Frame3", 1700, 260, 2400, 360, "dd - MMM - yyyy"},
        {"lblDTPE", ControlKind::Label, "Frame3", 120, 700, 1500, 300, "Ending Date"},
        {"DTPE", ControlKind::Date, "Frame3", 1700, 660, 2400, 360, "dd - MMM - yyyy"},

        {"Frame10", ControlKind::Group, {}, 3800, 0, W, 900, "Company", Hidden},
        {"Combo3", ControlKind::Combo, "Frame10", 120, 330, W - 240, 360},

        {"Frame14", ControlKind::Group, {}, 3800, 0, W, 2300, "Unit wise sale", Hidden},
        {"lblText10", ControlKind::Label, "Frame14", 120, 330, 1100, 300, "From Group"},
        {"Text10", ControlKind::Box, "Frame14", 1300, 300, 500, 360, "A"},
        {"lblText11", ControlKind::Label, "Frame14", 2000, 330, 400, 300, "To"},
        {"Text11", ControlKind::Box, "Frame14", 2450, 300, 500, 360, "Z"},
        {"Check5", ControlKind::Check, "Frame14", 3200, 300, 3200, 300, "Report in Packing"},
        {"Check1", ControlKind::Check, "Frame14", 3200, 650, 3200, 300, "Transacted Only"},
        {"Command20", ControlKind::Button, "Frame14", 120, 1100, 3100, 420,
         "Stock and Sale Report"},
        {"Command7", ControlKind::Button, "Frame14", 3360, 1100, 3100, 420, "Stock Sale (Short)"},
        {"Command29", ControlKind::Button, "Frame14", 120, 1650, 3100, 420,
         "Stock and Sale Report with Bonus"},
        {"Command30", ControlKind::Button, "Frame14", 3360, 1650, 3100, 420, "Without Closing"},

        {"Frame13", ControlKind::Group, {}, 3800, 0, W, 900, "Stock Sale Report", Hidden},
        {"Command10", ControlKind::Button, "Frame13", 120, 330, 3100, 420, "Stock Sale Report"},

        {"Frame7", ControlKind::Group, {}, 3800, 0, W, 1400, "Supplier Stock Position", Hidden},
        {"lblCombo2", ControlKind::Label, "Frame7", 120, 330, 1600, 300, "Supplier Name"},
        {"Combo2", ControlKind::Combo, "Frame7", 1800, 300, W - 1920, 360},
        {"Command18", ControlKind::Button, "Frame7", 120, 800, 2000, 420, "Report"},

        {"Frame18", ControlKind::Group, {}, 3800, 0, W, 1200, "Invoice No", Hidden},
        {"lblText12", ControlKind::Label, "Frame18", 120, 330, 1300, 300, "From Inv. #"},
        {"Text12", ControlKind::Box, "Frame18", 1500, 300, 1500, 360},
        {"lblText13", ControlKind::Label, "Frame18", 3200, 330, 1000, 300, "To Inv. #"},
        {"Text13", ControlKind::Box, "Frame18", 4300, 300, 1500, 360},

        {"Frame19", ControlKind::Group, {}, 3800, 0, W, 700, "Area", Hidden},
        {"lblText14", ControlKind::Label, "Frame19", 120, 300, 1300, 300, "Area Code:"},
        {"Text14", ControlKind::Box, "Frame19", 1500, 270, 1500, 360},

        {"Frame20", ControlKind::Group, {}, 3800, 0, W, 900, "Stock Invoice Summary", Hidden},
        {"Command14", ControlKind::Button, "Frame20", 120, 330, 3100, 420, "Print Report"},
        {"Command13", ControlKind::Button, "Frame20", 3360, 330, 3100, 420, "Continuos Invoice"},

        {"Frame15", ControlKind::Group, {}, 3800, 0, W, 1500, "Area Company Sale", Hidden},
        {"lblFrame15", ControlKind::Label, "Frame15", 120, 300, W - 240, 500,
         "Shows sale of a company with related dates in various areas."},
        {"Command19", ControlKind::Button, "Frame15", 120, 900, 3100, 420, "Report"},
        {"Command23", ControlKind::Button, "Frame15", 3360, 900, 3100, 420, "Detailed Report"},

        {"Frame25", ControlKind::Group, {}, 3800, 0, W, 900, "Item Group", Hidden},
        {"lblCombo6", ControlKind::Label, "Frame25", 120, 330, 700, 300, "From:"},
        {"Combo6", ControlKind::Combo, "Frame25", 900, 300, 1200, 360},
        {"lblCombo8", ControlKind::Label, "Frame25", 2400, 330, 600, 300, "To:"},
        {"Combo8", ControlKind::Combo, "Frame25", 3100, 300, 1200, 360},

        {"Frame16", ControlKind::Group, {}, 3800, 0, W, 1700, "Yearly Sale Report", Hidden},
        {"lblCombo4", ControlKind::Label, "Frame16", 120, 330, 700, 300, "Year"},
        {"Combo4", ControlKind::Combo, "Frame16", 900, 300, 1600, 360},
        {"Command21", ControlKind::Button, "Frame16", 2800, 270, 2000, 420, "Show Report"},
        {"lblFrame16", ControlKind::Label, "Frame16", 120, 800, W - 240, 700,
         "Show print report of the products of a company in an area mothwise in the year"},

        {"Frame26", ControlKind::Group, {}, 3800, 0, W, 1400, "Salesman", Hidden},
        {"Combo10", ControlKind::Combo, "Frame26", 120, 330, W - 240, 360},
        {"Command16", ControlKind::Button, "Frame26", 120, 800, 2000, 420, "Report"},

        {"Frame12", ControlKind::Group, {}, 3800, 0, W, 2700, "Date Wise Sale Report", Hidden},
        {"lblDT1", ControlKind::Label, "Frame12", 120, 330, 1200, 300, "From Date"},
        {"DT1", ControlKind::Date, "Frame12", 1400, 300, 2000, 360, "dd-MMM-yyyy"},
        {"lblDT2", ControlKind::Label, "Frame12", 120, 750, 1200, 300, "To Date"},
        {"DT2", ControlKind::Date, "Frame12", 1400, 720, 2000, 360, "dd-MMM-yyyy"},
        {"Combo7", ControlKind::Combo, "Frame12", 120, 1200, W - 240, 360},
        {"Combo9", ControlKind::Combo, "Frame12", 120, 1650, W - 240, 360},
        {"Command28", ControlKind::Button, "Frame12", 120, 2150, 2000, 420, "Show Report"},
        {"Command17", ControlKind::Button, "Frame12", 2300, 2150, 2000, 420, "Summary"},

        {"Frame2", ControlKind::Group, {}, 3800, 0, 5400, 1400, "Customer of a compnay", Hidden},
        {"lblCombo1", ControlKind::Label, "Frame2", 120, 330, 1600, 300, "Comapny Name"},
        {"Combo1", ControlKind::Combo, "Frame2", 1800, 300, 3480, 360},
        {"Command6", ControlKind::Button, "Frame2", 120, 800, 2000, 420, "Show Report"},

        {"Frame17", ControlKind::Group, {}, 3800, 0, W, 1400, "Customer Company Sale", Hidden},
        {"lblText2", ControlKind::Label, "Frame17", 120, 330, 1600, 300, "Customer Code"},
        {"Text2", ControlKind::Box, "Frame17", 1800, 300, 1200, 360, "4"},
        {"lblLabel18", ControlKind::Label, "Frame17", 3200, 330, 700, 300, "Name:"},
        {"Label18", ControlKind::Label, "Frame17", 3900, 330, W - 4020, 300},
        {"Command22", ControlKind::Button, "Frame17", 120, 800, 2000, 420, "Show Report"},

        {"Frame5", ControlKind::Group, {}, 3800, 0, W, 1900, "Discount Claim", Hidden},
        {"lblText8", ControlKind::Label, "Frame5", 120, 330, 2200, 300, "%age Exceeding From"},
        {"Text8", ControlKind::Box, "Frame5", 2400, 300, 800, 360, "3"},
        {"lblText9", ControlKind::Label, "Frame5", 3400, 330, 1900, 300, "%age Below From"},
        {"Text9", ControlKind::Box, "Frame5", 5400, 300, 800, 360, "10"},
        {"Command9", ControlKind::Button, "Frame5", 120, 800, 2000, 420, "Show Report"},
        {"lblFrame5", ControlKind::Label, "Frame5", 120, 1300, W - 240, 500,
         "Gives the exceeding amount total between the given discout ranges in a company in due "
         "dates"},

        {"Frame23", ControlKind::Group, {}, 3800, 0, W, 900, "TP Claim", Hidden},
        {"Command27", ControlKind::Button, "Frame23", 120, 330, 2000, 420, "Report"},

        {"Frame8", ControlKind::Group, {}, 3800, 0, W, 900, "Bonus Claim", Hidden},
        {"Command26", ControlKind::Button, "Frame8", 120, 330, 2000, 420, "Report"},

        {"Frame6", ControlKind::Group, {}, 3800, 0, W, 1400, "Area Wise Report", Hidden},
        {"lblCombo5", ControlKind::Label, "Frame6", 120, 330, 1300, 300, "Area Name"},
        {"Combo5", ControlKind::Combo, "Frame6", 1500, 300, W - 1620, 360},
        {"Command8", ControlKind::Button, "Frame6", 120, 800, 2400, 420, "Sow Area Report"},

        // Placed at 200, and the button frames below it "at its height" (5055, 5155): it ends
        // above them.
        {"Frame1", ControlKind::Group, {}, 3800, 0, W, 4800, "Area Wise Recovery", Hidden},
        {"lblText1", ControlKind::Label, "Frame1", 120, 330, 1700, 300, "Starting Inv No:"},
        {"Text1", ControlKind::Box, "Frame1", 1900, 300, 1200, 360},
        {"lblText3", ControlKind::Label, "Frame1", 3300, 330, 1700, 300, "Ending Inv No:"},
        {"Text3", ControlKind::Box, "Frame1", 5000, 300, 1200, 360},
        {"Check4", ControlKind::Check, "Frame1", 120, 750, 2000, 300, "Select All"},
        {"lblList1", ControlKind::Label, "Frame1", 120, 1100, 2000, 300, "Area Selection"},
        {"List1", ControlKind::List, "Frame1", 120, 1400, W - 240, 3260, {}, forms::Ticks},

        {"Frame21", ControlKind::Group, {}, 3800, 0, W, 900, "Recovery Slip", Hidden},
        {"Command3", ControlKind::Button, "Frame21", 120, 330, 2050, 420, "Print Debiter List"},
        {"Command2", ControlKind::Button, "Frame21", 2250, 330, 2200, 420, "Print Recovery Slip"},
        {"Command31", ControlKind::Button, "Frame21", 4550, 330, 1900, 420, "Short Slip"},

        {"Frame22", ControlKind::Group, {}, 3800, 0, W, 900, "Accounts", Hidden},
        {"Command24", ControlKind::Button, "Frame22", 120, 330, 3100, 420, "Due Amounts"},
        {"Command25", ControlKind::Button, "Frame22", 3360, 330, 3100, 420, "Debiter's List"},

        {"Frame11", ControlKind::Group, {}, 3800, 0, W, 900, "Invoices Summary", Hidden},
        {"Command15", ControlKind::Button, "Frame11", 120, 330, 3100, 420, "Show Report"},
        {"Command32", ControlKind::Button, "Frame11", 3360, 330, 3100, 420, "Sale Summary"},

        {"Frame9", ControlKind::Group, {}, 3800, 0, W, 900, "Customer Recovery Slip", Hidden},
        {"Command11", ControlKind::Button, "Frame9", 120, 330, 3100, 420, "Show Report"},
        {"Command12", ControlKind::Button, "Frame9", 3360, 330, 3100, 420, "Balance Summary"},

        {"Frame4", ControlKind::Group, {}, 3800, 0, W, 900, "Sale and Recovery", Hidden},
        {"Command4", ControlKind::Button, "Frame4", 120, 330, 3100, 420, "Refresh Sale Summary"},
        {"Command5", ControlKind::Button, "Frame4", 3360, 330, 3100, 420, "Report Sale Summary"},
    });
    // Wraps the captions that are too long for one line. The cast is unchecked, so each name here
    // must belong to a `Label` row of the table; a misspelt name or another kind of control would
    // make the call invalid. A new long caption needs both its name here and enough height in its
    // row, as the 480 to 700 twips given to these five.
    for (const char* label : {"lblOption1", "lblOption2", "lblFrame5", "lblFrame15", "lblFrame16"})
        static_cast<QLabel*>(control(QLatin1String(label)))->setWordWrap(true);
    // Has to follow `build`, when the controls and their starting texts, such as `A` and `Z` in
    // the group boxes, are in place.
    seedScreenState();
}

// Lays out the frames that `panel` names. It can be called again for another menu item, since each
// call takes the places afresh from `m_panel` and does not build on where a frame stood before.
void Dist::showPanel(const DistPanel& panel)
{
    // Must come before the loop, which reads back from `m_panel` the places and widths that belong
    // to this choice. The loop itself only moves, sizes and raises frames; it does not make a
    // hidden one visible.
    m_panel.showPanel(panel);
    for (const DistFrame& frame : panel.frames) {
        // Looks the frame up by the name used in the constructor's table, so the names in a
        // `DistPanel` and in that table have to agree.
        QWidget* widget = control(frame.name);
        // A frame for which the panel has no place, or whose name matches no control, is passed
        // over and keeps its position; the remaining frames are still laid out.
        const std::optional<QPoint> place = m_panel.framePlace(frame.name);
        if (!widget || !place)
            continue;
        // Places are kept in twips, 1440 to the inch, while Qt moves widgets in pixels. Both
        // coordinates are set, so the provisional 3800 and 0 of the table do not matter after
        // this. As an example of the heights involved, `Frame1` at a top of 200 is 4800 tall and
        // ends at 5000, just clear of a button frame at 5055.
        widget->move(twipsToPixels(place->x()), twipsToPixels(place->y()));
        // The width is optional: without one the frame keeps the width it has at that moment,
        // which may come from an earlier call. The height is left as built, because the controls
        // inside have fixed places and would be cut off in a lower frame.
        if (const std::optional<int> width = m_panel.frameWidth(frame.name))
            widget->resize(twipsToPixels(*width), widget->height());
        // Frames share the same part of the window and can overlap. Raising them in list order
        // puts each above those before it, so the last frame of the panel ends on top and its
        // controls can be reached.
        widget->raise();
    }
}

} // namespace vz::distribution
