/*
 * Holds the logic of a barcode label designer apart from its widgets: the controls are texts, rows
 * and flags in m_screen, addressed by name. open() fills them from the stored settings and applies
 * the first preset; later events change m_screen and the 3 by 3 cells of m_preview. Sizes go from
 * the preset through ApplyLabelPreset and placeCells to LayoutLabelPreview, which stacks the lines
 * of a cell, and previewChanged passes the news on. print() has sheet() build pages from the
 * preview's first row and gives them to the printer hook. Cells are measured in millimetres, their
 * boxes and spinners in half millimetres.
 */
#include "labels/LabelDesigner.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/LikePattern.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "platform/BarcodeImage.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QSqlQuery>

#include <cmath>

namespace vz::labels {

namespace {

// m_screen is read and set by these names, and events arrive with them, so the window must use the
// same ones. The spinners' names are also the keys of m_spinners.
const QString kPresetList = QStringLiteral("Combo2");
const QString kColumnsBox = QStringLiteral("Text6");
const QString kColumnsSpin = QStringLiteral("UDc");
const QString kWidthBox = QStringLiteral("Text4");
const QString kWidthSpin = QStringLiteral("UpDw");
const QString kHeightBox = QStringLiteral("Text5");
const QString kHeightSpin = QStringLiteral("UpDH");
const QString kLock = QStringLiteral("Check1");
const QString kShiftAcross = QStringLiteral("HP1");
const QString kShiftDown = QStringLiteral("VP1");
const QString kAcrossGapBox = QStringLiteral("Text2");
const QString kAcrossGapSpin = QStringLiteral("UpDHg");
const QString kDownGapBox = QStringLiteral("Text9");
const QString kDownGapSpin = QStringLiteral("UpDVg");
const QString kRowsBox = QStringLiteral("Text3");
const QString kRowsSpin = QStringLiteral("UpDown5");
const QString kTotal = QStringLiteral("Label5");
const QString kFontList = QStringLiteral("Combo1");
const QString kCode = QStringLiteral("Text1");
const QString kItemName = QStringLiteral("Text8");
const QString kPickList = QStringLiteral("MSF");
const QString kFontSize = QStringLiteral("FS1");
const QString kFontSizeShown = QStringLiteral("Label4");
const QString kHeadingTick = QStringLiteral("Check2");
const QString kDesignerHeading = QStringLiteral("Text7");
const QString kDescriptionTick = QStringLiteral("Check3");
const QString kCodeOption = QStringLiteral("Option1");
const QString kNameOption = QStringLiteral("Option2");
const QString kPriceTick = QStringLiteral("Check4");
const QString kPrice = QStringLiteral("LbRS");
const QString kDesignerPrint = QStringLiteral("Command1");
const QString kSave = QStringLiteral("Command2");
const QString kDesignerClose = QStringLiteral("Command4");
const QString kOverrun = QStringLiteral("LbFit");

// Where cell (1,1) stands in the window, and where its barcode line stands: printing measures
// every line from there.
constexpr double kFirstCellLeft = 15.35;
constexpr double kFirstCellTop = 53.98;
// Subtracting these takes a line from its place in the window to its place on the page: with no
// shift, a line's left is 15.35 + 1 - 16.4 = -0.05 mm.
constexpr double kPrintOriginX = 16.4;
constexpr double kPrintOriginY = 55.0;
// One step of a spinner is half a millimetre, so a width of 76 in the box stands for 38 mm in the
// preview.
constexpr double kStep = 0.5;

// Width and height are in millimetres here, not in the half millimetres of the boxes and of
// BCSetting.
struct BuiltInLabelSize {
    double width;
    double height;
    int columns;
};

// Gives the size of a preset that BCSetting does not answer for with exactly one row. A number
// outside 1 to 5 keeps the width and height passed in and takes three columns.
BuiltInLabelSize builtInLabelSize(int preset, double width, double height)
{
    switch (preset) {
    case 1:
        return {38.1, 27.94, 1};
    case 2:
        return {49.53, 25.4, 2};
    case 3:
        return {33.02, 20.32, 3};
    case 4:
        return {35.56, 25.4, 3};
    case 5:
        return {42.07, 8, 3};
    default:
        return {width, height, 3};
    }
}

// Gives only the sign of a change: 76 to 77 is 1, 77 to 76 is -1, and a value reported again is 0,
// which moves nothing.
int stepDirection(int now, int before)
{
    return now > before ? 1 : (now < before ? -1 : 0);
}

} // namespace

// The order matters: a row of the font list is an index into this list, and the first entry is the
// font a new designer starts with.
const QStringList& LabelDesigner::barcodeFonts()
{
    static const QStringList fonts{"ADVC39B",     "ADVC39C",     "ADVC128C",
                                   "BARCODE TFB", "Bar-Code 39", "IDAutomationHC39M Free Version",
                                   "UPCEAN6",     "UPCEANM",     "UPCEANS",
                                   "UPCEANT"};
    return fonts;
}

// These are the spinners the constructor gives a range to. A new one needs an entry here, a range
// there and a branch in spinnerChanged.
const QStringList& LabelDesigner::spinnerNames()
{
    static const QStringList names{kColumnsSpin, kWidthSpin, kHeightSpin,
                                   kShiftAcross, kShiftDown, kAcrossGapSpin,
                                   kDownGapSpin, kRowsSpin,  kFontSize};
    return names;
}

// Sets up what must hold before open() reads the database: a range for each spinner, the kind and
// font of each line in the nine cells, and the texts a fresh sheet shows.
LabelDesigner::LabelDesigner(AppSession& session, LabelDesignerHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_pickList(std::make_unique<FlexGrid>())
{
    // The three figures are the value, the lowest and the highest. The ranges of width, height and
    // the two shifts last only until ApplyLabelPreset derives them from a preset.
    m_spinners.insert(kColumnsSpin, {0, 0, 3});
    m_spinners.insert(kWidthSpin, {0, 0, 100});
    m_spinners.insert(kHeightSpin, {0, 0, 100});
    m_spinners.insert(kShiftAcross, {0, 0, 100});
    m_spinners.insert(kShiftDown, {0, 0, 100});
    m_spinners.insert(kAcrossGapSpin, {0, 0, 20});
    m_spinners.insert(kDownGapSpin, {0, 0, 20});
    m_spinners.insert(kRowsSpin, {1, 0, 15});
    m_spinners.insert(kFontSize, {8, 4, 28});
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            LabelCell& cell = m_preview.cell(r, c);
            cell.line(SheetLine::Heading) = {
                SheetLine::Heading, 0, 0, 0, 0, {}, "Arial", 9.75, true};
            cell.line(SheetLine::Barcode) = {SheetLine::Barcode,     0, 0,    0, 0, {},
                                             barcodeFonts().first(), 8, false};
            cell.line(SheetLine::Description) = {
                SheetLine::Description, 0, 0, 0, 0, {}, "Arial", 9, false};
            cell.line(SheetLine::Price) = {SheetLine::Price, 0, 0, 0, 0, {}, "Arial", 9.75, true};
        }
    }
    m_screen.setText(kDesignerHeading, QStringLiteral("Company Name"));
    m_screen.setText(kPrice, QStringLiteral("Rs. 0.00"));
    m_screen.setText(kRowsBox, QStringLiteral("1"));
    m_screen.setText(kAcrossGapBox, QStringLiteral("0"));
    m_screen.setText(kDownGapBox, QStringLiteral("0"));
    m_screen.setText(kFontSizeShown, QStringLiteral("8"));
    // A gap between columns means nothing until a preset with more than one column is chosen;
    // presetChosen enables the spinner then.
    m_screen.setEnabled(kAcrossGapSpin, false);
    m_screen.setVisible(kPickList, false);
}

LabelDesigner::~LabelDesigner() = default;

// An unknown name gets a shared default spinner, so a lookup does not add an entry as
// m_spinners[name] would.
const LabelSpinner& LabelDesigner::spinner(const QString& name) const
{
    static const LabelSpinner none;
    const auto found = m_spinners.constFind(name);
    return found == m_spinners.constEnd() ? none : found.value();
}

// Stores the value and its text without the moves and layout of spinnerChanged, so the logic can
// reset a spinner while it rebuilds the preview.
void LabelDesigner::setSpinner(const QString& name, int value)
{
    LabelSpinner& s = m_spinners[name];
    // std::clamp is undefined when the upper bound is below the lower one; the inner std::max
    // rules that out, and such a range yields the minimum.
    s.value = std::clamp(value, s.minimum, std::max(s.minimum, s.maximum));
    m_screen.setText(name, QString::number(s.value));
}

// Runs the present value through setSpinner again so that it fits the new range: 90 under a new
// range of 0 to 78 becomes 78.
void LabelDesigner::setSpinnerRange(const QString& name, int minimum, int maximum)
{
    LabelSpinner& s = m_spinners[name];
    s.minimum = minimum;
    s.maximum = maximum;
    setSpinner(name, s.value);
}

// Ticks and options are kept as the text "1" or "0"; a control with no text yet counts as not
// ticked.
bool LabelDesigner::ticked(const QString& tick) const
{
    return m_screen.text(tick) == QLatin1String("1");
}

// The rows in use are 4, 5 and 6 for the heading, description and price ticks, 9 for the heading
// text and 10 for the description's source. open() reads the same numbers back.
void LabelDesigner::writeInfo(int nbr, const QString& value)
{
    InfoStore(m_session.db()).write(nbr, InfoColumn::Vallu4, Value(value));
}

// The order counts: ticks and heading come first because laying out a label reads them, then the
// font, then the preset that gives the cells their size.
void LabelDesigner::open()
{
    InfoStore info(m_session.db());
    QString heading = info.read(9, InfoColumn::Vallu4).textOr(QString()).toUpper();
    if (heading.trimmed().isEmpty())
        heading = m_session.globals.businessName;
    m_screen.setText(kDesignerHeading, heading);
    // The answers are used in the order asked for: the first three belong to the ticks below, the
    // fourth says whether the description is the code.
    const QList<Value> rows = info.readRows({4, 5, 6, 10}, InfoColumn::Vallu4);
    const QStringList ticks{kHeadingTick, kDescriptionTick, kPriceTick};
    for (int i = 0; i < 3; ++i) {
        // A tick never set shows ticked; the opening stores nothing, the tick's click stores it.
        const bool ticked = rows[i].isNull() ||
                            rows[i].textOr(QString()).trimmed() == QLatin1String("1");
        m_screen.setText(ticks[i], ticked ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Unlike the ticks, a source never stored counts as not "1", so the description starts as the
    // item name.
    const bool byCode = rows[3].textOr(QString()).trimmed() == QLatin1String("1");
    m_screen.setText(kCodeOption, byCode ? QStringLiteral("1") : QStringLiteral("0"));
    m_screen.setText(kNameOption, byCode ? QStringLiteral("0") : QStringLiteral("1"));
    // clicked() is used for its effects, such as enabling the two description options, and
    // m_opening keeps tickChanged from writing the values just read.
    m_opening = true;
    for (const QString& tick : ticks)
        clicked(tick);
    m_opening = false;
    // Called directly and not through clicked(), whose branch for the two options writes row 10
    // without asking m_opening.
    descriptionSource(byCode);

    m_screen.setEntries(kFontList, barcodeFonts());
    m_screen.setText(kFontList, barcodeFonts().first());
    rowChosen(kFontList, 0);

    m_screen.setEntries(kPresetList,
                        ListItems(m_session.db(),
                                  QStringLiteral("SELECT SNO, BCName FROM BCSetting ORDER BY SNO"),
                                  {}, true));
    const QStringList presets = *m_screen.control(kPresetList).entries;
    // With no preset stored the list stays empty and no size is applied; the steps below still
    // fill in the texts and the total.
    if (!presets.isEmpty()) {
        m_screen.setText(kPresetList, presets.first());
        m_screen.setRow(kPresetList, 0);
        presetChosen();
    }
    setHeadings();
    RefreshLabelPrices();
    RefreshLabelDescriptions();
    showTotal();
    m_screen.placeFocus(kCode);
}

// The number is read from the first three characters of the list's text, the same part
// saveSettings cuts off to get the name.
int LabelDesigner::presetNumber() const
{
    return int(Val(m_screen.text(kPresetList).left(3)));
}

// Loading must come first: ApplyLabelPreset works from the m_width, m_height, m_columns and
// m_editable that LoadLabelPreset sets.
void LabelDesigner::presetChosen()
{
    LoadLabelPreset();
    ApplyLabelPreset();
    if (m_columns > 1)
        m_screen.setEnabled(kAcrossGapSpin, true);
}

void LabelDesigner::LoadLabelPreset()
{
    QSqlQuery rows = m_session.db().exec(
        QStringLiteral("SELECT LabW, LabH, Cols, EdLock FROM BCSetting WHERE SNO = ?"),
        {Value(presetNumber())});
    QList<QList<Value>> found;
    while (rows.next()) {
        found.append({m_session.db().read(rows, 0), m_session.db().read(rows, 1),
                      m_session.db().read(rows, 2), m_session.db().read(rows, 3)});
    }
    // Exactly one row is accepted. No row, or several with the same number, falls back to the
    // built-in sizes.
    if (found.size() == 1) {
        // LabW and LabH are stored as the boxes show them, in half millimetres: 76.2 in the table
        // is a label 38.1 mm wide. An empty column counts as 0.
        m_width = found[0][0].numberOr(0) / 2;
        m_height = found[0][1].numberOr(0) / 2;
        m_columns = int(found[0][2].numberOr(0));
        // Any value but 0 locks the size; saveSettings writes -1 for a locked preset.
        m_editable = found[0][3].numberOr(0) == 0;
    } else {
        const BuiltInLabelSize size = builtInLabelSize(presetNumber(), m_width, m_height);
        m_width = size.width;
        m_height = size.height;
        m_columns = size.columns;
        m_editable = true;
    }
    m_screen.setText(kLock, m_editable ? QStringLiteral("0") : QStringLiteral("1"));
}

// Brings spinners, boxes, font sizes and cells in line with m_width, m_height and m_columns. It
// runs for a chosen preset and again when the column spinner changes.
void LabelDesigner::ApplyLabelPreset()
{
    // Spinners hold whole numbers, so a width of 38.1 mm gives 76 here, while the box further down
    // shows the exact 76.2.
    const int doubleWidth = int(std::lround(2 * m_width));
    const int doubleHeight = int(std::lround(2 * m_height));
    setSpinnerRange(kShiftAcross, 0, doubleWidth);
    setSpinnerRange(kShiftDown, 0, doubleHeight);
    // The layout at the end puts the lines back at their cells' own places, which drops earlier
    // shifts, so the shift spinners go back to 0 with them.
    setSpinner(kShiftAcross, 0);
    setSpinner(kShiftDown, 0);
    m_screen.setText(kColumnsBox, QString::number(m_columns));
    showTotal();

    const int preset = presetNumber();
    // Narrower labels get smaller type: presets up to 2 have bars of size 8 and headings of 10,
    // presets 3 and 4 have 7 and 8, the others 5 and 10.
    const double barcodeSize = preset <= 2 ? 8 : (preset <= 4 ? 7 : 5);
    const double headingSize = preset <= 2 ? 10 : (preset <= 4 ? 8 : 10);
    for (auto& row : m_preview.cells) {
        for (LabelCell& cell : row) {
            cell.line(SheetLine::Barcode).size = barcodeSize;
            cell.line(SheetLine::Heading).size = headingSize;
        }
    }
    for (const QString& spin : {kWidthSpin, kHeightSpin, kColumnsSpin})
        m_screen.setEnabled(spin, m_editable);

    m_screen.setText(kWidthBox, QString::number(2 * m_width));
    m_screen.setText(kHeightBox, QString::number(2 * m_height));
    // A spinner set to a new value reports a change, which starts its gap again.
    if (spinner(kWidthSpin).value != doubleWidth) {
        // Both comparisons need the old spinner values, so they must stay above the
        // setSpinnerRange calls, which may clamp those values, and the setSpinner calls, which
        // replace them.
        m_screen.setText(kAcrossGapBox, QStringLiteral("0"));
        setSpinner(kAcrossGapSpin, 0);
    }
    if (spinner(kHeightSpin).value != doubleHeight) {
        m_screen.setText(kDownGapBox, QStringLiteral("0"));
        setSpinner(kDownGapSpin, 0);
    }
    // The ranges are widened before the values are set, or setSpinner would clamp to the old ones.
    // For 38.1 by 27.94 mm the width may reach 76 + 2 = 78 and the height 447.
    setSpinnerRange(kWidthSpin, 0, doubleWidth + 2);
    setSpinnerRange(kHeightSpin, 0, int(std::lround(16 * m_height)));
    setSpinner(kWidthSpin, doubleWidth);
    setSpinner(kHeightSpin, doubleHeight);

    for (auto& row : m_preview.cells) {
        for (LabelCell& cell : row) {
            cell.width = m_width;
            cell.height = m_height;
        }
    }
    // Cells must be placed before the layout, which takes the position of each line from its cell.
    placeCells();
    LayoutLabelPreview();
}

// Puts the cells in a grid with 1 mm between them and fits the outline around the columns shown.
// It goes row by row because a cell is placed from its left and upper neighbours, and it relies on
// equal sizes. With a width of 38.1 the columns start at 15.35, 54.45 and 93.55.
void LabelDesigner::placeCells()
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            LabelCell& cell = m_preview.cell(r, c);
            cell.left = c == 0 ? kFirstCellLeft : m_preview.cell(r, c - 1).left + cell.width + 1;
            cell.top = r == 0 ? kFirstCellTop : m_preview.cell(r - 1, c).top + cell.height + 1;
        }
    }
    const LabelCell& first = m_preview.cell(0, 0);
    // The grid has three columns, so a stored count of 0 still shows one and a larger count shows
    // three.
    const int shown = std::clamp(m_columns, 1, 3);
    m_preview.shapeLeft = first.left - 1;
    m_preview.shapeTop = first.top - 1;
    // The outline holds the cells plus a millimetre before, between and after them: two columns of
    // 49.53 make 99.06 + 3 = 102.06.
    m_preview.shapeWidth = shown * first.width + shown + 1;
    m_preview.shapeHeight = 3 * first.height + 4;
}

// Refreshes the overrun warning before calling back, so the listener finds it up to date. One
// change may call back several times, since LayoutLabelPreview gets here through both refreshes
// too; a listener must bear being called before the layout is finished.
void LabelDesigner::previewChanged()
{
    const QString overrun = overrunText();
    m_screen.setText(kOverrun, overrun);
    m_screen.setVisible(kOverrun, !overrun.isEmpty());
    if (m_previewChanged)
        m_previewChanged();
}

// Stacks the lines of each cell from the top down and shows those that are ticked. Positions are
// set afresh from the cells, so whatever moveItems added for gaps and shifts is gone afterwards.
void LabelDesigner::LayoutLabelPreview()
{
    RefreshLabelPrices();
    RefreshLabelDescriptions();
    const bool heading = ticked(kHeadingTick);
    const bool description = ticked(kDescriptionTick);
    const bool price = ticked(kPriceTick);
    const int shown = std::clamp(m_columns, 1, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            LabelCell& cell = m_preview.cell(r, c);
            // Lines are measured before they are stacked, since each top below adds the height of
            // the line above it.
            for (SheetLine& line : cell.lines) {
                sizeLabelLine(line);
                line.left = cell.left + 1;
            }
            SheetLine& head = cell.line(SheetLine::Heading);
            SheetLine& bars = cell.line(SheetLine::Barcode);
            SheetLine& desc = cell.line(SheetLine::Description);
            SheetLine& cost = cell.line(SheetLine::Price);
            head.top = cell.top + 1;
            // A heading not ticked takes no room, so the bars move up to the cell's top; the price
            // closes up in the same way when the description is off.
            bars.top = cell.top + 1 + (heading ? head.height : 0);
            desc.top = bars.top + bars.height;
            cost.top = description ? desc.top + desc.height : bars.top + bars.height;
            // The hidden columns are laid out all the same, which keeps their lines ready for when
            // the column count grows.
            cell.visible = c < shown;
            head.visible = cell.visible && heading;
            bars.visible = cell.visible;
            desc.visible = cell.visible && description;
            cost.visible = cell.visible && price;
        }
    }
    placeCells(); // the outline follows the columns shown
    previewChanged();
}

void LabelDesigner::RefreshLabelDescriptions()
{
    // Stays empty when neither option is set, and then the description is blank in each cell.
    QString text;
    if (ticked(kCodeOption))
        text = m_screen.text(kCode).toUpper();
    else if (ticked(kNameOption))
        text = m_screen.text(kItemName).toUpper();
    for (auto& row : m_preview.cells) {
        for (LabelCell& cell : row) {
            cell.line(SheetLine::Description).text = text;
            sizeLabelLine(cell.line(SheetLine::Description));
        }
    }
    previewChanged();
}

void LabelDesigner::RefreshLabelPrices()
{
    for (auto& row : m_preview.cells) {
        for (LabelCell& cell : row) {
            // The whole text is put in capitals, the currency mark too: "Rs. 0.00" is shown and
            // printed as "RS. 0.00".
            cell.line(SheetLine::Price).text = m_screen.text(kPrice).toUpper();
            sizeLabelLine(cell.line(SheetLine::Price));
        }
    }
    previewChanged();
}

void LabelDesigner::setHeadings()
{
    for (auto& row : m_preview.cells) {
        for (LabelCell& cell : row) {
            cell.line(SheetLine::Heading).text = m_screen.text(kDesignerHeading).toUpper();
            sizeLabelLine(cell.line(SheetLine::Heading));
        }
    }
    previewChanged();
}

// Takes the font from the font list's present text, so a caller that changes the font must write
// that text first, as rowChosen does.
void LabelDesigner::setBarcodeTexts(const QString& text)
{
    for (auto& row : m_preview.cells) {
        for (LabelCell& cell : row) {
            SheetLine& bars = cell.line(SheetLine::Barcode);
            bars.font = m_screen.text(kFontList);
            bars.text = text;
            sizeLabelLine(bars);
        }
    }
    previewChanged();
}

void LabelDesigner::showTotal()
{
    // Uses the boxes and not the spinners, so figures typed by hand count as well: 5 rows and 3
    // columns give "= 15 Total Labels".
    const int total = int(Val(m_screen.text(kRowsBox)) * Val(m_screen.text(kColumnsBox)));
    m_screen.setText(kTotal, QStringLiteral("= %1 Total Labels").arg(total));
}

// Moves the lines only, in millimetres, and leaves the cells and the outline where they are. Both
// end indexes are included.
void LabelDesigner::moveItems(int rowFrom, int columnFrom, double dx, double dy, int rowTo,
                              int columnTo)
{
    for (int r = rowFrom; r <= rowTo; ++r) {
        for (int c = columnFrom; c <= columnTo; ++c) {
            for (SheetLine& line : m_preview.cell(r, c).lines) {
                line.left += dx;
                line.top += dy;
            }
        }
    }
    previewChanged();
}

// Applies a change the user made on a spinner: the new value is recorded, then the branch for that
// spinner moves or resizes the preview by one step in the direction of the change.
void LabelDesigner::spinnerChanged(const QString& name, int value)
{
    LabelSpinner& s = m_spinners[name];
    // The direction needs the previous value, so it must be worked out before s.value is
    // overwritten.
    const int direction = stepDirection(value, s.value);
    s.value = value;
    m_screen.textTyped(name, QString::number(value));
    const double step = direction * kStep;
    if (name == kWidthSpin) {
        m_screen.setText(kWidthBox, QString::number(value));
        for (auto& row : m_preview.cells) {
            for (LabelCell& cell : row)
                cell.width += step;
        }
        // The neighbours must be moved to fit the new width before the lines are laid out in them.
        placeCells();
        LayoutLabelPreview();
        // The layout has just dropped the moves made for the gap, so its box and spinner must read
        // 0 again to agree with the preview.
        m_screen.setText(kAcrossGapBox, QStringLiteral("0"));
        setSpinner(kAcrossGapSpin, 0);
    } else if (name == kHeightSpin) {
        m_screen.setText(kHeightBox, QString::number(value));
        for (auto& row : m_preview.cells) {
            for (LabelCell& cell : row)
                cell.height += step;
        }
        placeCells();
        LayoutLabelPreview();
        m_screen.setText(kDownGapBox, QStringLiteral("0"));
        setSpinner(kDownGapSpin, 0);
    } else if (name == kAcrossGapSpin) {
        m_screen.setText(kAcrossGapBox, QString::number(value));
        // The third column moves twice as far as the second, so that both gaps grow alike: after
        // one step up, column two stands 0.5 mm further right and column three 1 mm.
        moveItems(0, 1, step, 0, 2, 1);
        moveItems(0, 2, 2 * step, 0);
    } else if (name == kDownGapSpin) {
        m_screen.setText(kDownGapBox, QString::number(value));
        // Rows follow the same rule downwards: the second moves by one step, the third by two.
        moveItems(1, 0, 0, step, 1, 2);
        moveItems(2, 0, 0, 2 * step);
    } else if (name == kShiftAcross) {
        moveItems(0, 0, step, 0);
    } else if (name == kShiftDown) {
        moveItems(0, 0, 0, step);
    } else if (name == kColumnsSpin) {
        m_screen.setText(kColumnsBox, QString::number(value));
        showTotal();
        // m_columns must be set before ApplyLabelPreset, which writes it back to the box and shows
        // that many columns.
        m_columns = int(Val(m_screen.text(kColumnsBox)));
        ApplyLabelPreset();
    } else if (name == kRowsSpin) {
        m_screen.setText(kRowsBox, QString::number(value));
        showTotal();
    } else if (name == kFontSize) {
        m_screen.setText(kFontSizeShown, QString::number(value));
        for (auto& row : m_preview.cells) {
            for (LabelCell& cell : row)
                cell.line(SheetLine::Barcode).size = value;
        }
        LayoutLabelPreview();
    }
}

void LabelDesigner::textTyped(const QString& control, const QString& text)
{
    // A list's choice arrives as its text; the logic's own setting of it comes back the same way.
    if (control == kFontList || control == kPresetList) {
        // Text equal to what is held is such an echo. Going on would load the preset again and
        // undo the sizes changed since.
        if (text == m_screen.text(control))
            return;
        const auto& entries = m_screen.control(control).entries;
        const int row = entries ? int(entries->indexOf(text)) : -1;
        // A text that is not in the list falls through and is kept as typed, which is how a new
        // preset name reaches saveSettings.
        if (row >= 0) {
            rowChosen(control, row);
            return;
        }
    }
    m_screen.textTyped(control, text);
    if (control == kCode) {
        // Code 39 marks the start and end of its data with an asterisk, so a typed AB12 becomes
        // *AB12*.
        setBarcodeTexts(QLatin1Char('*') + text + QLatin1Char('*'));
    } else if (control == kDesignerHeading) {
        setHeadings();
    } else if (control == kColumnsBox || control == kRowsBox) {
        showTotal();
    }
}

// Both lists go through here, whether the row comes from the window or from textTyped. A row
// outside the list leaves the list's text as it was.
void LabelDesigner::rowChosen(const QString& control, int row)
{
    m_screen.rowChosen(control, row);
    if (control == kFontList) {
        const QStringList& fonts = barcodeFonts();
        if (row >= 0 && row < fonts.size())
            m_screen.textTyped(kFontList, fonts[row]);
        // The font's name is already in m_screen at this point; setBarcodeTexts reads it from
        // there.
        setBarcodeTexts(m_screen.text(kCode));
        LayoutLabelPreview();
    } else if (control == kPresetList) {
        const auto& entries = m_screen.control(kPresetList).entries;
        if (entries && row >= 0 && row < entries->size()) {
            m_screen.textTyped(kPresetList, entries->at(row));
            presetChosen();
        }
    }
}

// Here row is the number of the setting the tick is stored under, not a row of a list. The layout
// follows even while opening, when nothing is written.
void LabelDesigner::tickChanged(const QString& tick, int row)
{
    if (!m_opening)
        writeInfo(row, ticked(tick) ? QStringLiteral("1") : QStringLiteral("0"));
    LayoutLabelPreview();
}

// Sets both options together so that exactly one is "1", which RefreshLabelDescriptions relies on.
void LabelDesigner::descriptionSource(bool code)
{
    m_screen.setText(kCodeOption, code ? QStringLiteral("1") : QStringLiteral("0"));
    m_screen.setText(kNameOption, code ? QStringLiteral("0") : QStringLiteral("1"));
    RefreshLabelDescriptions();
}

// The tick's new text must be in m_screen before this runs, since the branches read it with
// ticked().
void LabelDesigner::clicked(const QString& control)
{
    if (control == kHeadingTick) {
        tickChanged(control, 4);
    } else if (control == kDescriptionTick) {
        tickChanged(control, 5);
        // The choice between code and name matters only while there is a description line to fill.
        m_screen.setEnabled(kCodeOption, ticked(control));
        m_screen.setEnabled(kNameOption, ticked(control));
    } else if (control == kPriceTick) {
        tickChanged(control, 6);
    } else if (control == kCodeOption || control == kNameOption) {
        const bool code = control == kCodeOption;
        writeInfo(10, code ? QStringLiteral("1") : QStringLiteral("0"));
        descriptionSource(code);
    } else if (control == kLock) {
        // The lock covers width, height and column count; gaps, shifts, rows and type size stay
        // open to change.
        m_editable = !ticked(kLock);
        for (const QString& spin : {kWidthSpin, kHeightSpin, kColumnsSpin})
            m_screen.setEnabled(spin, m_editable);
    } else if (control == kDesignerPrint) {
        print();
    } else if (control == kSave) {
        saveSettings();
    } else if (control == kDesignerClose) {
        if (m_hooks.close)
            m_hooks.close();
    }
}

// Handles keys in the pick list alone. True means the key has been used up, false leaves it to its
// usual handling.
bool LabelDesigner::keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    if (control != kPickList)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        takePickedRow(m_pickList->currentRow());
        return true;
    }
    if (key == Qt::Key_Escape) {
        closePickList();
        return true;
    }
    return false;
}

UiPrompt* LabelDesigner::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The sheet's figures, read as numbers: the counts whole, the sizes and gaps in millimetres.
forms::BoxForm LabelDesigner::boxForm(const QString& control)
{
    if (control == kColumnsBox)
        return forms::BoxForm::whole(QStringLiteral("Label Columns"));
    if (control == kRowsBox)
        return forms::BoxForm::whole(QStringLiteral("Rows"));
    if (control == kWidthBox)
        return forms::BoxForm::amount(QStringLiteral("The label width"));
    if (control == kHeightBox)
        return forms::BoxForm::amount(QStringLiteral("The label height"));
    if (control == kAcrossGapBox)
        return forms::BoxForm::amount(QStringLiteral("The horizontal gap"));
    if (control == kDownGapBox)
        return forms::BoxForm::amount(QStringLiteral("The vertical gap"));
    return {};
}

// Enter in the code box looks the item up, and the 0 returned in its place swallows the key.
int LabelDesigner::keyPress(const QString& control, int ascii)
{
    if (control == kCode && ascii == 13) {
        findItem();
        return 0;
    }
    return ascii;
}

// Leaving a control is noticed by the arrival of focus at another, so m_lastFocus must name the
// one focused before. Code that moves the focus itself sets it by hand.
void LabelDesigner::focusArrived(const QString& control)
{
    if (m_lastFocus == kDesignerHeading && control != kDesignerHeading)
        storeHeading();
    if (m_lastFocus == kPickList && control != kPickList && m_screen.control(kPickList).visible)
        closePickList();
    m_lastFocus = control;
}

void LabelDesigner::storeHeading()
{
    const QString heading = m_screen.trimmed(kDesignerHeading);
    // An emptied heading is not stored, so the last one saved comes back at the next opening.
    if (!heading.isEmpty())
        writeInfo(9, heading);
}

// Looks for an item with exactly the typed code or with a name that fits the pattern. One hit is
// taken at once, several open the pick list, and none returns the focus to the code box.
void LabelDesigner::findItem()
{
    const QString typed = m_screen.trimmed(kCode);
    const QString statement =
        QStringLiteral(
            "SELECT ItemCode, ItemName, STP AS Price FROM Stock WHERE ItemCode = ? OR ") +
        m_session.db().dialect().likeIgnoringCase(QStringLiteral("ItemName")) +
        QStringLiteral(" ORDER BY ItemName");
    const Params params{Value(typed), Value(startsWithPattern(typed))};
    QSqlQuery rows = m_session.db().exec(statement, params);
    QList<QStringList> found;
    // Two rows are enough to tell none, one and several apart; the whole result is read by
    // FillGrid only when the list is needed.
    while (rows.next() && found.size() < 2) {
        found.append({m_session.db().read(rows, 0).textOr(QString()),
                      m_session.db().read(rows, 1).textOr(QString()),
                      m_session.db().read(rows, 2).textOr(QString())});
    }
    if (found.isEmpty()) {
        closePickList();
        return;
    }
    if (found.size() == 1) {
        m_screen.setText(kCode, found[0][0]);
        // Called by hand so that the bars are rebuilt from the stored code, with its asterisks, in
        // place of what was typed.
        textTyped(kCode, found[0][0]);
        m_screen.setText(kItemName, found[0][1]);
        m_screen.setText(kPrice, QStringLiteral("Rs. ") + found[0][2]);
    } else {
        FillGrid(m_session.db(), statement, params, *m_pickList);
        // Columns 1 to 3 hold code, name and price in the order of the SELECT, and takePickedRow
        // reads them by these numbers.
        m_pickList->setColWidth(1, twipsToPixels(2500));
        m_pickList->setColWidth(2, twipsToPixels(6200));
        m_pickList->setColWidth(3, twipsToPixels(1200));
        m_pickList->setCurrentCell(1, 1);
        m_screen.setVisible(kPickList, true);
        m_screen.placeFocus(kPickList);
        // Recorded here so that the next arrival of focus elsewhere is seen as leaving the list
        // and closes it.
        m_lastFocus = kPickList;
    }
    RefreshLabelDescriptions();
    LayoutLabelPreview();
}

void LabelDesigner::takePickedRow(int row)
{
    // Row 0 is not an item and a row past the end does not exist; either just closes the list.
    if (row < 1 || row >= m_pickList->rows()) {
        closePickList();
        return;
    }
    const QString code = m_pickList->text(row, 1);
    m_screen.setText(kCode, code);
    textTyped(kCode, code);
    m_screen.setText(kItemName, m_pickList->text(row, 2));
    m_screen.setText(kPrice, QStringLiteral("Rs. ") + m_pickList->text(row, 3));
    // The list is closed only after code, name and price have been copied out, because closing
    // clears the grid.
    closePickList();
    RefreshLabelDescriptions();
    LayoutLabelPreview();
}

void LabelDesigner::closePickList()
{
    m_pickList->clear();
    m_pickList->setRows(0);
    // Hidden before the focus moves, so that focusArrived, should it run for that move, finds the
    // list closed and does not close it again.
    m_screen.setVisible(kPickList, false);
    m_screen.placeFocus(kCode);
    m_lastFocus = kCode;
}

void LabelDesigner::saveSettings()
{
    const QString shown = m_screen.text(kPresetList);
    const auto& entries = m_screen.control(kPresetList).entries;
    // A listed preset carries its number in front; a typed name is the name as typed.
    const bool listed = entries && entries->contains(shown);
    const QString name = listed ? shown.mid(3).trimmed() : shown.trimmed();
    Database& db = m_session.db();
    // The insert and the update belong to one transaction, so a new preset is not committed with
    // only its number and name. Commit is the last step: an exception before it, from the hook as
    // well, ends in the error message and not in "Setting Saved."
    try {
        Transaction transaction(db);
        // An unknown name first gets a row with the next number; the update below then fills new
        // and existing presets alike, finding them by name.
        if (!RecordExists(db, QStringLiteral("BCSetting"), QStringLiteral("SNO"),
                          QStringLiteral("BCName = ?"), {Value(name)})) {
            db.exec(QStringLiteral("INSERT INTO BCSetting (SNO, BCName) VALUES (?, ?)"),
                    {Value(NextNumber(db, QStringLiteral("BCSetting"), QStringLiteral("SNO"))),
                     Value(name)});
        }
        // Width and height go in as the boxes show them, in half millimetres, which
        // LoadLabelPreset halves again on reading.
        db.exec(QStringLiteral("UPDATE BCSetting SET Cols = ?, LabW = ?, LabH = ?, FontN = ?, "
                               "EdLock = ? WHERE BCName = ?"),
                {Value(qint32(Val(m_screen.text(kColumnsBox)))),
                 Value(Val(m_screen.text(kWidthBox))), Value(Val(m_screen.text(kHeightBox))),
                 Value(m_screen.text(kFontList)), Value(qint32(ticked(kLock) ? -1 : 0)),
                 Value(name)});
        if (m_hooks.beforeCommit)
            m_hooks.beforeCommit();
        transaction.commit();
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Save"),
                                          QString::fromLocal8Bit(e.what()));
        return;
    }
    m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Save"),
                                      QStringLiteral("Setting Saved."));
}

// Builds the pages from the preview's first row of cells, repeated for the number of rows in the
// box. It changes nothing in the designer, and zero rows give a sheet without pages.
LabelSheet LabelDesigner::sheet(const QSizeF& printable) const
{
    LabelSheet out;
    out.printable = printable;
    const LabelCell& first = m_preview.cell(0, 0);
    const SheetLine& head = first.line(SheetLine::Heading);
    const SheetLine& bars = first.line(SheetLine::Barcode);
    const SheetLine& desc = first.line(SheetLine::Description);
    const bool heading = ticked(kHeadingTick);
    const bool description = ticked(kDescriptionTick);
    const bool price = ticked(kPriceTick);
    // The distance between printed rows comes from the first two preview rows: labels 25.4 mm high
    // with no gap stand 25.4 + 1 = 26.4 mm apart. The box counts half millimetres, hence the
    // division by 2.
    const double pitch = (m_preview.cell(1, 0).line(SheetLine::Barcode).top - bars.top) +
                         Val(m_screen.text(kDownGapBox)) / 2;
    std::array<double, 4> tops{};
    tops[SheetLine::Heading] = head.top;
    tops[SheetLine::Barcode] = heading ? head.top + head.height : bars.top;
    tops[SheetLine::Description] = tops[SheetLine::Barcode] + bars.height;
    tops[SheetLine::Price] = description ? tops[SheetLine::Description] + desc.height
                                         : tops[SheetLine::Barcode] + bars.height;
    // Indexed by line kind like tops and the cell's lines, so the order must stay heading,
    // barcode, description, price. The bars are printed whatever is ticked.
    const std::array<bool, 4> printed{heading, true, description, price};
    const int rows = int(Val(m_screen.text(kRowsBox)));
    const double gap = Val(m_screen.text(kAcrossGapBox)) / 2;
    const double shiftAcross = spinner(kShiftAcross).value / 2.0;
    const double shiftDown = spinner(kShiftDown).value / 2.0;
    const int columns = std::clamp(m_columns, 1, 3);

    int pageFirstRow = 0;
    for (int i = 0; i < rows; ++i) {
        std::vector<SheetLine> row;
        double bottom = 0;
        for (int c = 0; c < columns; ++c) {
            const LabelCell& cell = m_preview.cell(0, c);
            const double x =
                cell.line(SheetLine::Barcode).left - kPrintOriginX + shiftAcross + c * gap;
            for (int k = 0; k < 4; ++k) {
                if (!printed[size_t(k)])
                    continue;
                SheetLine line = cell.lines[size_t(k)];
                line.left = x;
                line.top = tops[size_t(k)] - kPrintOriginY + (i - pageFirstRow) * pitch + shiftDown;
                line.visible = true;
                // The lowest edge among the row's printed lines decides below whether the row
                // still fits on the page.
                bottom = std::max(bottom, line.top + line.height);
                row.push_back(line);
            }
        }
        // A row that would cross the page's bottom starts a new page, where it stands as the
        // first row stood on the first.
        if (bottom > printable.height() && i > pageFirstRow) {
            // Taken before pageFirstRow changes: with a pitch of 26.4 and a break at row 5 of the
            // first page, the lines go up by 132 mm. Later rows count from the new pageFirstRow.
            const double lift = (i - pageFirstRow) * pitch;
            for (SheetLine& line : row)
                line.top -= lift;
            pageFirstRow = i;
            out.pages.emplace_back();
        }
        if (out.pages.empty())
            out.pages.emplace_back();
        out.pages.back().insert(out.pages.back().end(), row.begin(), row.end());
    }
    return out;
}

// Adds what sticks out on both sides. A cell from 15.35 with width 38.1 ends at 53.45; a line from
// 16.35 with width 40 ends at 56.35, so the result is 2.9.
double LabelOverrun::by() const
{
    return std::max(0.0, cell.left - line.left) +
           std::max(0.0, line.left + line.width - (cell.left + cell.width));
}

// Hidden cells, hidden lines and lines with nothing to show are passed over; for the barcode,
// barcodeData decides whether there is anything to show.
std::vector<LabelOverrun> LabelDesigner::overruns() const
{
    std::vector<LabelOverrun> found;
    for (const auto& row : m_preview.cells) {
        for (const LabelCell& cell : row) {
            if (!cell.visible)
                continue;
            for (const SheetLine& line : cell.lines) {
                const bool shown = line.kind == SheetLine::Barcode
                                       ? !barcodeData(line.text).isEmpty()
                                       : !line.text.isEmpty();
                // The warning gives one decimal, so a smaller overrun would read as 0.0 mm.
                if (line.visible && shown && LabelOverrun{cell, line}.by() > 0.05)
                    found.push_back({cell, line});
            }
        }
    }
    return found;
}

QString LabelDesigner::overrunText() const
{
    // The first label stands for all: the others hold the same lines.
    const LabelCell& first = m_preview.cell(0, 0);
    QStringList parts;
    for (const LabelOverrun& overrun : overruns()) {
        // Compares addresses, so it works only as long as LabelOverrun refers to the preview's own
        // cell and does not copy it.
        if (&overrun.cell != &first)
            continue;
        QString what;
        switch (overrun.line.kind) {
        case SheetLine::Heading:
            what = QStringLiteral("The heading");
            break;
        case SheetLine::Barcode:
            what = QStringLiteral("The barcode");
            break;
        case SheetLine::Description:
            what =
                ticked(kCodeOption) ? QStringLiteral("The code") : QStringLiteral("The item name");
            break;
        case SheetLine::Price:
            what = QStringLiteral("The price");
            break;
        }
        parts << QStringLiteral("%1 runs %2 mm past the label")
                     .arg(what)
                     .arg(overrun.by(), 0, 'f', 1);
    }
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral("; ")) +
           QStringLiteral(" (%1 mm wide).").arg(first.width, 0, 'f', 1);
}

// Counts the right side only, since that is where the bars would meet the next label; with no data
// to encode it is 0.
double LabelDesigner::barcodeOverhang() const
{
    const LabelCell& cell = m_preview.cell(0, 0);
    const SheetLine& bars = cell.line(SheetLine::Barcode);
    if (barcodeData(bars.text).isEmpty())
        return 0;
    return std::max(0.0, bars.left + bars.width - (cell.left + cell.width));
}

// Checks in order of weight: a printer problem ends it, bars the font cannot draw bring only a
// warning, and bars past the edge need a Yes. Without a printer hook nothing happens.
void LabelDesigner::print()
{
    if (!m_hooks.printer)
        return;
    UiPrompt& prompt = m_session.services.prompt;
    const QString problem = m_hooks.printer->problem();
    if (!problem.isEmpty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"), problem);
        return;
    }
    // The pages are built before the questions because undrawableCodes looks at the finished
    // sheet; the same sheet then goes to the printer.
    const LabelSheet labels = sheet(m_hooks.printer->printableArea());
    const QStringList undrawable = undrawableCodes(labels);
    if (!undrawable.isEmpty())
        prompt.message(
            PromptIcon::Warning, QStringLiteral("Print"),
            QStringLiteral("The font %1 cannot draw the bars of %2. The labels print the code as "
                           "text.")
                .arg(m_screen.text(kFontList), undrawable.join(QStringLiteral(", "))));
    // Bars past the label's edge run into the next label, whose border cuts through them.
    const double overhang = barcodeOverhang();
    if (overhang > 0) {
        const SheetLine& bars = m_preview.cell(0, 0).line(SheetLine::Barcode);
        const QString text =
            QStringLiteral("The barcode of %1 is %2 mm wide and runs %3 mm past the right edge of "
                           "the %4 mm label, into the next one. Choose a smaller barcode size or "
                           "a wider label. Print anyway?")
                .arg(barcodeData(bars.text))
                .arg(bars.width, 0, 'f', 1)
                .arg(overhang, 0, 'f', 1)
                .arg(m_width, 0, 'f', 1);
        if (prompt.ask(PromptIcon::Warning, QStringLiteral("Print"), text, PromptAnswer::No) !=
            PromptAnswer::Yes)
            return;
    }
    // The printer reports a failure as text, and an empty text means there is nothing to tell the
    // user.
    const QString failure = m_hooks.printer->print(labels);
    if (!failure.isEmpty())
        prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"), failure);
}

} // namespace vz::labels
