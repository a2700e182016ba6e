/*
 * Builds the window of the database tools and holds no behaviour of its own. The constructor
 * creates the DataChanges logic and hands it to the base form, then lays out the controls from one
 * table and centres the outer frame. The control names in the table are the keys by which the
 * logic tells the controls apart, so both sides have to agree on them.
 */
#include "closing/DataChng.h"

namespace vz::closing {

using forms::ControlKind;

namespace {

// The right-hand groups start at 6200 and are 4560 wide, ending at 10760, which leaves the same
// 240 margin as on the left.
constexpr int kToolsFrameWidth = 11000;
constexpr int kToolsFrameHeight = 4900;

} // namespace

// Ownership of the logic passes to the base through adopt; m_tools is only a reference to it.
DataChng::DataChng(AppSession& session, DataChangesHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("DataChng"), QStringLiteral("Data base Changes"), parent),
      m_tools(adopt(std::make_unique<DataChanges>(session, std::move(hooks))))
{
    // In the order of the tab stops: the tools on the left, the backup folder and the key checks
    // on the right, "Close" below in the middle.
    build({
        {"frmMn", ControlKind::Frame, {}, 0, 0, kToolsFrameWidth, kToolsFrameHeight},
        {"Text9", ControlKind::Box, "frmMn", 240, 300, 5600, 360,
         "update    Table  set  field=value where field>= value"},
        {"Command16", ControlKind::Button, "frmMn", 240, 780, 1800, 420, "Execute SQL"},
        {"Command4", ControlKind::Button, "frmMn", 240, 1500, 2400, 420, "Arrange Itemcodes"},
        {"Check4", ControlKind::Check, "frmMn", 240, 2160, 4600, 300,
         "Include All items  for stock checking"},
        {"Label9", ControlKind::Label, "frmMn", 240, 2760, 4600, 300,
         "Change Whole Sale<>Distribution"},
        {"Command8", ControlKind::Button, "frmMn", 240, 3120, 1800, 420, "Ditsribution"},
        {"Command9", ControlKind::Button, "frmMn", 2200, 3120, 1800, 420, "Whole Sale"},
        {"Frame5", ControlKind::Group, "frmMn", 6200, 240, 4560, 1800, "Set Data Backup Location"},
        {"Label8", ControlKind::Label, "Frame5", 120, 360, 2600, 300, "Data Backup Addreaa"},
        {"Text6", ControlKind::Box, "Frame5", 120, 700, 4300, 360, {}, forms::ReadOnly},
        {"Command12", ControlKind::Button, "Frame5", 120, 1200, 1200, 420, "Change"},
        {"Frame1", ControlKind::Group, "frmMn", 6200, 2280, 4560, 1400, "Key Checks"},
        {"Label3", ControlKind::Label, "Frame1", 120, 400, 1300, 300, "Key Code"},
        {"Text1", ControlKind::Box, "Frame1", 1500, 360, 1500, 360},
        {"Label4", ControlKind::Label, "Frame1", 120, 880, 1300, 300, "Key Ascii"},
        {"Text2", ControlKind::Box, "Frame1", 1500, 840, 1500, 360},
        {"Command10", ControlKind::Button, "frmMn", 4750, 4200, 1500, 420, "Close"},
    });
    // Both calls work on controls that build has created, so they stay after it.
    keepCentred(QStringLiteral("frmMn"));
    seedScreenState();
}

} // namespace vz::closing
