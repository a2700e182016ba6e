/*
 * Builds the item editor's window out of tables of named controls; the editing itself lies with
 * the editor object that the window creates. The constructor lays down the frame and the tab
 * control, then fills the three pages. Each entry names its parent, so a container has to be built
 * before its contents. The two data grids come from the editor and are only placed here. Positions
 * and sizes are in twips, relative to the parent.
 */
#include "stock/StockChng.h"

#include "data/KeyWidths.h"
#include "forms/ControlNames.h"
#include "forms/QueryGrid.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace vz::stock {

namespace {

using forms::ControlKind;

const QString kEditorFrame = QStringLiteral("EditorFrame");
// One caption per line, in the order of the page numbers that editorPage takes; the letter after
// each & is its Alt key.
const QString kEditorTabCaptions = QStringLiteral("ITE&M CHANGE\nST&OCK CHANGE\nCo&de Changes");
constexpr int kEditorFrameWidth = 12600;
constexpr int kEditorFrameHeight = 9060;

QString editorPage(int tab)
{
    return forms::tabPage(ItemMasterEditor::kTabs, tab);
}

} // namespace

// The base class is constructed first and takes ownership of the editor, so m_editor can be a
// plain reference to it.
StockChng::StockChng(AppSession& session, ItemMasterHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("StockChng"), QStringLiteral("Stock Change Form"), parent),
      m_editor(adopt(std::make_unique<ItemMasterEditor>(session, std::move(hooks))))
{
    build({
        {kEditorFrame, ControlKind::Frame, {}, 0, 0, kEditorFrameWidth, kEditorFrameHeight},
        {"Heading", ControlKind::Label, kEditorFrame, 120, 60, 5000, 450, "CHANGE STOCK"},
        {ItemMasterEditor::kTabs, ControlKind::Tabs, kEditorFrame, 120, 600, 12360, 7800,
         kEditorTabCaptions},
    });
    control(QStringLiteral("Heading"))
        ->setFont(QFont(QStringLiteral("Times New Roman"), 16, QFont::Bold));
    buildItemForm();
    buildPicker();
    buildItemGrid();
    buildCodeChanges();
    build({"CloseButton", ControlKind::Button, kEditorFrame, 11100, 8520, 1380, 420, "&Close"});
    keepCentred(kEditorFrame);
    // Stays last: a control built after this call would not exist yet when it runs.
    seedScreenState();
}

// Lays out two columns of label and box pairs, then the buttons. A field's place on the screen
// follows from its position in its table, so inserting a line moves the ones after it down.
void StockChng::buildItemForm()
{
    const QString tab = editorPage(ItemMasterEditor::ItemChange);
    struct Field {
        const char* label;
        const char* caption;
        const char* box;
        int maxLength;
        unsigned flags;
    };
    // The box names do not follow the screen order (Txt17 and Text2 come after Txt8), so a box has
    // to be found by its name, not by its row.
    const Field left[] = {
        {"Label1(0)", "Item Code", "Txt1", kItemCodeLength, 0},
        {"Label1(1)", "Item Name:", "Txt2", 30, 0},
        // The batch is a key of any length, as the purchase cards store it.
        {"Label1(2)", "Batch No:", "Txt3", 0, 0},
        {"Label1(3)", "Expiry Date:", "Txt4", 8, 0},
        {"Label1(4)", "Stock", "Txt5", 8, forms::ReadOnly},
        {"Label1(5)", "Bonus", "Txt6", 9, forms::ReadOnly},
        {"Label1(6)", "Company Code", "Txt7", kNumberKeyLength, 0},
        {"Label1(7)", "Comp Name", "Txt8", 0, forms::ReadOnly},
        {"Label1(8)", "Group", "Txt17", 1, 0},
        {"Label1(9)", "Pieces in Pack", "Text2", 0, 0},
    };
    const Field right[] = {
        {"Label2(0)", "Retail", "Txt9", 0, 0},       {"Label2(1)", "Comp Disc", "Txt10", 0, 0},
        {"Label2(2)", "Trade Price", "Txt11", 0, 0}, {"Label2(3)", "Discount", "Txt16", 0, 0},
        {"Label2(4)", "Bonus Price", "Txt12", 0, 0}, {"Label2(5)", "Cost Price", "Txt13", 0, 0},
        {"Label2(6)", "Sale Tax", "Txt14", 0, 0},    {"Label2(7)", "Sale Price", "Txt15", 0, 0},
    };
    // The label sits 40 lower than its box, which brings the caption about level with the text
    // inside the box.
    const auto place = [&](const Field& field, int labelLeft, int boxLeft, int boxWidth, int top) {
        build({QLatin1String(field.label), ControlKind::Label, tab, labelLeft, top + 40, 1500, 300,
               QLatin1String(field.caption)});
        auto* box = qobject_cast<QLineEdit*>(build({QLatin1String(field.box),
                                                    ControlKind::Box,
                                                    tab,
                                                    boxLeft,
                                                    top,
                                                    boxWidth,
                                                    330,
                                                    {},
                                                    field.flags}));
        // A limit of 0 handed to the box would stop all typing, so 0 in the table leaves Qt's own
        // default in place.
        if (field.maxLength > 0)
            box->setMaxLength(field.maxLength);
    };
    // Ten rows 450 apart run from 240 to 4290 and end at 4620, clear of the buttons at 5000.
    int top = 240;
    for (const Field& field : left) {
        place(field, 240, 1800, 3300, top);
        top += 450;
    }
    top = 240;
    for (const Field& field : right) {
        place(field, 5700, 7300, 2000, top);
        top += 450;
    }
    build({
        {"Command5", ControlKind::Button, tab, 1800, 5000, 1600, 420, "&Edit Stock"},
        {"Command1", ControlKind::Button, tab, 3550, 5000, 2200, 420, "&Save To Data Base"},
        {"Command3", ControlKind::Button, tab, 5900, 5000, 1300, 420, "Cle&ar"},
    });
}

// Makes a header strip and a panel of rows, both hidden at first. They cover part of the item
// form, from 640 down to 3785, and Qt stacks later siblings on top, so this has to run after
// buildItemForm.
void StockChng::buildPicker()
{
    const QString tab = editorPage(ItemMasterEditor::ItemChange);
    // The panel starts at 970, exactly where the header ends (640 + 330). The heading positions
    // 90, 1125, 5085 and 6570 are repeated by the row cells below, so the two sets have to be
    // changed together.
    build({
        {ItemPicker::kHeader, ControlKind::Frame, tab, 240, 640, 7900, 330, {}, forms::Hidden},
        {"PickerCode", ControlKind::Label, ItemPicker::kHeader, 90, 20, 1000, 290, " Code"},
        {"PickerName", ControlKind::Label, ItemPicker::kHeader, 1125, 20, 3900, 290, "Item Name"},
        {"PickerPrice", ControlKind::Label, ItemPicker::kHeader, 5085, 20, 1400, 290, "T.Price"},
        {"PickerStock", ControlKind::Label, ItemPicker::kHeader, 6570, 20, 1200, 290, "Stock"},
        {ItemPicker::kPanel,
         ControlKind::Frame,
         tab,
         240,
         970,
         7900,
         2815,
         {},
         forms::Hidden | forms::Filled | forms::Clickable},
    });
    const QFont rowFont(font().family(), 10);
    for (int row = 0; row < ItemPicker::kRows; ++row) {
        // Rows are 350 apart and 330 high, so row 2 starts at 710. A panel 2815 high has room for
        // eight of them, the last ending at 2790.
        const int top = 10 + 350 * row;
        const auto made = [&](const QString& name, ControlKind kind, int left, int width,
                              unsigned flags) {
            QWidget* widget =
                build({name, kind, ItemPicker::kPanel, left, top, width, 330, {}, flags});
            widget->setFont(rowFont);
            return widget;
        };
        made(ItemPicker::codeBox(row), ControlKind::Box, 90, 1000, forms::ReadOnly);
        made(forms::indexed(QStringLiteral("L1"), row), ControlKind::Label, 1125, 3900,
             forms::Clickable);
        for (const auto& [array, left, width] :
             {std::tuple{"L2", 5085, 1400}, std::tuple{"L3", 6570, 1200}}) {
            auto* label =
                qobject_cast<QLabel*>(made(forms::indexed(QLatin1String(array), row),
                                           ControlKind::Label, left, width, forms::Clickable));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    qobject_cast<QLabel*>(control(QStringLiteral("PickerPrice")))->setAlignment(Qt::AlignRight);
    qobject_cast<QLabel*>(control(QStringLiteral("PickerStock")))->setAlignment(Qt::AlignRight);
}

void StockChng::buildItemGrid()
{
    const QString tab = editorPage(ItemMasterEditor::StockChange);
    // Frame4 has to come before Label14 and Text1, whose positions count from its corner: Text1 at
    // 1200 is at 6500 on the page.
    build({
        {"Label12", ControlKind::Label, tab, 240, 280, 1500, 300, "Company Code"},
        {"Txtcomp", ControlKind::Box, tab, 1800, 240, 1000, 330},
        {"Label13", ControlKind::Label, tab, 2950, 280, 900, 300, "Max Qty"},
        {"Text3", ControlKind::Box, tab, 3900, 240, 1200, 330, "100000"},
        {"Frame4", ControlKind::Group, tab, 5300, 60, 4200, 700, "Search by Text"},
        {"Label14", ControlKind::Label, "Frame4", 120, 300, 1000, 300, "Item Name"},
        {"Text1", ControlKind::Box, "Frame4", 1200, 260, 2850, 330},
        {"Command6", ControlKind::Button, tab, 9700, 200, 1100, 420, "Edit"},
        {"Command4", ControlKind::Button, tab, 10900, 200, 1200, 420, "&Print"},
        {"Label17", ControlKind::Label, tab, 240, 850, 5500, 300},
        {"Label11", ControlKind::Label, tab, 6000, 850, 6000, 300},
    });
    // The grid is the editor's own object, given a name and a parent here; showOwnChange
    // recognises it by this same name. It starts at 1250, below the labels that end at 1150.
    addControl(&m_editor.grid(), ItemGridTab::kGrid, control(tab), 120, 1250, 12100, 6050);
}

// The left group holds five labels that start empty above the editor's company grid; the right
// group holds two separate code changes, each with its own save button.
void StockChng::buildCodeChanges()
{
    const QString tab = editorPage(ItemMasterEditor::CodeChanges);
    build({
        {"Frame5", ControlKind::Group, tab, 120, 60, 5700, 7200, "Item Search"},
        {"Label3", ControlKind::Label, "Frame5", 180, 300, 5300, 300},
        {"Label6", ControlKind::Label, "Frame5", 180, 650, 5300, 300},
        {"Label7", ControlKind::Label, "Frame5", 180, 1000, 5300, 300},
        {"Label8", ControlKind::Label, "Frame5", 180, 1350, 5300, 300},
        {"Label10", ControlKind::Label, "Frame5", 180, 1700, 5300, 300},
    });
    addControl(&m_editor.companies(), QStringLiteral("MSCS"), control(QStringLiteral("Frame5")),
               120, 2100, 5460, 4950);
    // The three headings serve both rows: the positions 2100, 3500 and 4900 are shared by Text6 to
    // Text8 for an item and Text9 to Text11 for a company.
    build({
        {"Frame6", ControlKind::Group, tab, 5950, 60, 6250, 3000, "Code Changes"},
        {"Label15(0)", ControlKind::Label, "Frame6", 2100, 300, 1300, 300, "Previous Code"},
        {"Label15(1)", ControlKind::Label, "Frame6", 3500, 300, 1300, 300, "New Code"},
        {"Label15(2)", ControlKind::Label, "Frame6", 4900, 300, 1250, 300, "Name"},
        {"Label16(0)", ControlKind::Label, "Frame6", 120, 700, 1900, 300, "Item Code Changes"},
        {"Text6", ControlKind::Box, "Frame6", 2100, 660, 1300, 330},
        {"Text7", ControlKind::Box, "Frame6", 3500, 660, 1300, 330},
        {"Text8", ControlKind::Box, "Frame6", 4900, 660, 1250, 330},
        {"Command7", ControlKind::Button, "Frame6", 4900, 1060, 1250, 420, "Save &1"},
        {"Label16(1)", ControlKind::Label, "Frame6", 120, 1700, 1900, 300, "Company Code"},
        {"Text9", ControlKind::Box, "Frame6", 2100, 1660, 1300, 330},
        {"Text10", ControlKind::Box, "Frame6", 3500, 1660, 1300, 330},
        {"Text11", ControlKind::Box, "Frame6", 4900, 1660, 1250, 330},
        {"Command8", ControlKind::Button, "Frame6", 4900, 2060, 1250, 420, "Save &2"},
    });
}

// True means the change is dealt with here; false leaves it to the usual handling. The panel gets
// its height here and still returns false, so that it is shown or hidden like other controls. The
// height comes from the picker's count at that moment, so the rows have to be counted before the
// panel is made visible; a later change of the count alone does not resize it.
bool StockChng::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    // The grid paints its own cells in the colour the logic gave them.
    if (name == ItemGridTab::kGrid && aspect == forms::ControlAspect::Colours)
        return true;
    // The picker's panel is as high as its rows.
    if (name == ItemPicker::kPanel && aspect == forms::ControlAspect::Visible)
        widget->resize(widget->width(),
                       twipsToPixels(ItemPicker::panelHeight(m_editor.picker().count())));
    return false;
}

} // namespace vz::stock
