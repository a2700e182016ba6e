/*
 * Runs a label window with three item lines: it looks up stock items, shows barcode and price
 * previews, keeps the window's settings and prints the labels through a report. One class serves
 * two windows, told apart by a variant that picks the settings column and the batch and date
 * captions. The screen state holds the choices, so printing reads ticks, options and texts back
 * from it. Opening replays stored settings through the click code with storing switched off.
 * Printing collects the items, writes their arranged rows under the workstation's key, and then
 * runs a report that selects rows by that key.
 */
#include "labels/LabelGenerator.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/Dialect.h"
#include "data/KeyFilters.h"
#include "data/LikePattern.h"
#include "data/TextNumber.h"
#include "forms/KeyCodes.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/UiPrompt.h"
#include "report/Formatter.h"
#include "report/ReportLayout.h"

#include <QTableWidget>

namespace vz::labels {

namespace {

const QString kPrintName = QStringLiteral("Check1");
const QString kPrintProduct = QStringLiteral("Check2");
const QString kPrintPrice = QStringLiteral("Check3");
const QString kLargeFonts = QStringLiteral("Option1");
const QString kSmallFonts = QStringLiteral("Option2");
const QString kThermal = QStringLiteral("Option3");
const QString kOneColumn = QStringLiteral("Option4");
const QString kTwoColumns = QStringLiteral("Option5");
const QString kThreeColumns = QStringLiteral("Option6");
const QString kColumnFrame = QStringLiteral("Frame6");
const QString kHeading = QStringLiteral("Text3");
const QString kByCode = QStringLiteral("Option7");
const QString kByName = QStringLiteral("Option8");
const QString kStp = QStringLiteral("Option9");
const QString kRetail = QStringLiteral("Option10");
const QString kSearchFrame = QStringLiteral("Frame3");
const QString kSearchGrid = QStringLiteral("MSG");
const QString kPrint = QStringLiteral("Command2");
const QString kClose = QStringLiteral("Command1");
// The position in this list plus one is the number stored in the layout row, so reordering it
// changes the meaning of settings already saved.
const QStringList kLayoutOptions = {kLargeFonts, kSmallFonts, kThermal};
// Position plus one is the stored number of columns across: the second entry is stored as 2.
const QStringList kColumnOptions = {kOneColumn, kTwoColumns, kThreeColumns};

// The controls of one item line.
struct ItemLine {
    QString code;
    QString copies;
    QString spin;
    QString name;
    // Shows the code box's text as it stands, without trimming.
    QString barcode;
    QString price;
    QString batch;
    QString made;
    QString expires;
};
const ItemLine kLines[3] = {
    {"Text1", "Text2", "UpDown1", "Label4", "LBC1", "Label7", "Text8", "Text9", "Text10"},
    {"Text5", "Text4", "UpDown2", "Label9", "Lbc2", "Label8", "Text11", "Text12", "Text13"},
    {"Text7", "Text6", "UpDown3", "Label13", "Lbc3", "Label12", "Text14", "Text15", "Text16"},
};
// Limits the number shown by the spin button; printing counts the text of the copies box.
constexpr int kMaxCopies = 999;

// The settings rows and the control that sets each.
constexpr int kRowPrintName = 4;
// Rows 4 to 6 must stay consecutive and in this order, because open() reads them as kRowPrintName
// + i alongside its own list of ticks.
constexpr int kRowPrintProduct = 5;
constexpr int kRowPrintPrice = 6;
// Holds 1 to 3; any other value leaves the layout the constructor chose.
constexpr int kRowLayout = 7;
constexpr int kRowColumns = 8;
constexpr int kRowHeading = 9;
// 1 prints the item's code, anything else its name.
constexpr int kRowProduct = 10;
// 0 means the STP price, any other number the retail price.
constexpr int kRowPrice = 11;

// Out-of-range numbers are clamped rather than refused: 0 gives the first line and 4 the third.
const ItemLine& lineOf(int box)
{
    return kLines[std::clamp(box, 1, 3) - 1];
}

// Returns 0 when the control is no code box, which lets callers use the result as a condition.
int boxOfCode(const QString& control)
{
    for (int box = 1; box <= 3; ++box)
        if (control == lineOf(box).code)
            return box;
    return 0;
}

// The copies box and its spin button show the same number.
void setCopies(forms::ScreenState& screen, const ItemLine& line, const QString& copies)
{
    screen.setText(line.copies, copies);
    // A text of 1500 stays 1500 in the copies box while the spin button gets 999.
    screen.setText(line.spin, QString::number(std::min(kMaxCopies, int(Val(copies)))));
}

// Writes the form that ticked() compares with; the same text goes to the settings rows.
QString tickText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The static variant lives until the program ends, so the returned reference stays valid for any
// window built from it. Its settings column differs from the batched window's, which keeps the two
// windows' rows apart.
const LabelGeneratorVariant& plainLabels()
{
    static const LabelGeneratorVariant variant{QStringLiteral("frmBC"), InfoColumn::Vallu4,
                                               QStringLiteral("30"), false};
    return variant;
}

// The last value turns on the batch, made and expiry handling; with it, open() fills the copies
// boxes with 10 instead of leaving the constructor's 30.
const LabelGeneratorVariant& batchedLabels()
{
    static const LabelGeneratorVariant variant{QStringLiteral("frmBCDN"), InfoColumn::Vallu2,
                                               QStringLiteral("10"), true};
    return variant;
}

// Sets up a usable window before any setting is read; open() later lays the stored choices over
// these defaults.
LabelGenerator::LabelGenerator(AppSession& session, forms::WindowHooks hooks,
                               const LabelGeneratorVariant& variant)
    : m_session(session), m_hooks(std::move(hooks)), m_variant(variant),
      m_grid(std::make_unique<FlexGrid>()), m_layouts(kLayoutOptions), m_columns(kColumnOptions),
      m_products({kByCode, kByName}), m_prices({kStp, kRetail})
{
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is both sender and context, and this object owns it, so the connection ends with
    // the grid and the captured pointer is not called after that.
    QObject::connect(m_grid.get(), &QTableWidget::cellDoubleClicked, m_grid.get(),
                     [this] { takeGridRow(); });
    // The window's own defaults: layout 1, two across, the column choice hidden.
    m_layouts.choose(m_screen, kLargeFonts);
    m_columns.choose(m_screen, kTwoColumns);
    m_screen.setVisible(kColumnFrame, false);
    m_screen.setVisible(kSearchFrame, false);
    // The batched window does not offer three across.
    if (m_variant.batchLines)
        m_screen.setVisible(kThreeColumns, false);
    for (const ItemLine& line : kLines)
        setCopies(m_screen, line, QStringLiteral("30"));
}

// Defined where FlexGrid is a complete type, which the unique_ptr needs in order to delete the
// grid.
LabelGenerator::~LabelGenerator() = default;

// Reads from the variant's own column, so the same row number gives each window its own value.
Value LabelGenerator::setting(int row) const
{
    return InfoStore(m_session.db()).read(row, m_variant.settings);
}

void LabelGenerator::store(int row, const QString& value)
{
    // The opening shows the stored settings and stores nothing: only a click stores one.
    if (m_opening)
        return;
    // A failed write is reported and goes no further: the screen keeps the new choice although the
    // stored one is unchanged.
    try {
        InfoStore(m_session.db()).write(row, m_variant.settings, Value(value));
    } catch (const std::exception& error) {
        // A click is told its change was lost.
        m_session.services.prompt.message(PromptIcon::Warning, QStringLiteral("Settings"),
                                          QString::fromUtf8(error.what()));
    }
}

bool LabelGenerator::ticked(const QString& control) const
{
    return m_screen.text(control) == QLatin1String("1");
}

// Empties the copies boxes too, so open() has to fill them again afterwards.
void LabelGenerator::ClearAll()
{
    for (const ItemLine& line : kLines) {
        for (const QString& box : {line.code, line.copies, line.batch, line.made, line.expires})
            m_screen.setText(box, QString());
        // The line's offset in the array plus one is its box number. With the code already
        // emptied, the refresh blanks the barcode and price without a database lookup.
        refreshPreviews(int(&line - kLines) + 1);
    }
    m_screen.setText(kHeading, QString());
}

// Must run after construction and before the user's clicks count. The flag raised first makes
// store() return at once, so replaying the settings below does not write them back.
void LabelGenerator::open()
{
    m_opening = true;
    if (m_variant.batchLines) {
        // Clearing comes before the copies are set, or the opening number would be wiped.
        ClearAll();
        for (const ItemLine& line : kLines)
            setCopies(m_screen, line, m_variant.openingCopies);
    } else {
        // Only the codes and their previews are reset here; the copies keep the 30 given at
        // construction.
        for (int box = 1; box <= 3; ++box)
            setCode(box, QString());
    }
    // A setting made at opening runs its click as the user's would, storing nothing: "Code" and
    // "Name" follow the product tick and the column frame the layout. A setting never made
    // shows its default.
    const QString ticks[] = {kPrintName, kPrintProduct, kPrintPrice};
    for (int i = 0; i < 3; ++i) {
        const Value stored = setting(kRowPrintName + i);
        // A null, empty or zero setting all leave the tick off.
        const bool on = !stored.isNull() && !stored.isEmpty() && stored.numberOr(0) != 0;
        m_screen.setText(ticks[i], tickText(on));
        if (on)
            settingClicked(ticks[i]);
    }
    // Repeated outside the loop because an unticked product box never runs its click there, and
    // the two options must then be disabled.
    m_screen.setEnabled(kByCode, ticked(kPrintProduct));
    m_screen.setEnabled(kByName, ticked(kPrintProduct));

    const QString heading = setting(kRowHeading).textOr(QString()).toUpper();
    // A blank stored heading falls back to the business name of the session.
    m_screen.setText(kHeading,
                     heading.trimmed().isEmpty() ? m_session.globals.businessName : heading);

    const QString price = setting(kRowPrice).numberOr(0) == 0 ? kStp : kRetail;
    m_prices.choose(m_screen, price);
    settingClicked(price);

    const int layout = int(setting(kRowLayout).numberOr(0));
    // The range check also protects the list access: a stored 3 picks index 2, while 0 or 4 would
    // fall outside the list.
    if (layout >= 1 && layout <= 3) {
        const QString option = kLayoutOptions.at(layout - 1);
        m_layouts.choose(m_screen, option);
        settingClicked(option);
    }
    const int columns = int(setting(kRowColumns).numberOr(0));
    if (columns >= 1 && columns <= 3) {
        const QString option = kColumnOptions.at(columns - 1);
        m_columns.choose(m_screen, option);
        settingClicked(option);
    }
    // Needed when no valid layout was stored, since no layout click has then set the frame. Layout
    // 3 is the one that offers a choice of columns.
    m_screen.setVisible(kColumnFrame, chosenLayout() == 3);

    const QString product = setting(kRowProduct).numberOr(0) == 1 ? kByCode : kByName;
    m_products.choose(m_screen, product);
    settingClicked(product);
    // Lowered only after the last replayed click; while it is up, no setting is stored.
    m_opening = false;
    m_screen.placeFocus(lineOf(1).code);
}

// Applies one click to the screen and stores it. Ticks are read as the screen already shows them,
// whereas an option is first chosen in its group so that the number read back is the new one. A
// control belonging to none of the groups is ignored.
void LabelGenerator::settingClicked(const QString& control)
{
    if (control == kPrintName || control == kPrintProduct || control == kPrintPrice) {
        const int row = control == kPrintName      ? kRowPrintName
                        : control == kPrintProduct ? kRowPrintProduct
                                                   : kRowPrintPrice;
        store(row, tickText(ticked(control)));
        if (control == kPrintProduct) {
            m_screen.setEnabled(kByCode, ticked(control));
            m_screen.setEnabled(kByName, ticked(control));
        }
    } else if (m_layouts.contains(control)) {
        m_layouts.choose(m_screen, control);
        store(kRowLayout, QString::number(chosenLayout()));
        // The column choice appears with the third layout and hides again with the other two.
        m_screen.setVisible(kColumnFrame, control == kThermal);
    } else if (m_columns.contains(control)) {
        m_columns.choose(m_screen, control);
        store(kRowColumns, QString::number(chosenColumns()));
    } else if (m_products.contains(control)) {
        m_products.choose(m_screen, control);
        store(kRowProduct, control == kByCode ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (m_prices.contains(control)) {
        m_prices.choose(m_screen, control);
        store(kRowPrice, control == kStp ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// A negative result, meaning no option, is raised to 0, so the answer is at least 1 and the
// dispatch gets a layout number in any case.
int LabelGenerator::chosenLayout() const
{
    return std::max(0, m_layouts.chosen(m_screen)) + 1;
}

int LabelGenerator::chosenColumns() const
{
    return std::max(0, m_columns.chosen(m_screen)) + 1;
}

// An emptied heading is not stored, so the previously saved one returns at the next opening.
void LabelGenerator::headingLeft()
{
    const QString heading = m_screen.trimmed(kHeading);
    if (!heading.isEmpty())
        store(kRowHeading, heading);
}

// For codes set by the program: the text and its previews change together. Typed codes reach the
// same refresh through textTyped().
void LabelGenerator::setCode(int box, const QString& code)
{
    m_screen.setText(lineOf(box).code, code);
    refreshPreviews(box);
}

// Reads the code from the screen, so the box must hold its new text before this is called.
void LabelGenerator::refreshPreviews(int box)
{
    const ItemLine& line = lineOf(box);
    const QString text = m_screen.text(line.code);
    m_screen.setText(line.barcode, text);
    const QString code = text.trimmed();
    // No code means no query, and an old price must not stay on show.
    if (code.isEmpty()) {
        m_screen.setText(line.price, QString());
        return;
    }
    // The price column follows the STP or retail option as it stands at this moment.
    const Value price =
        GetFieldValue(m_session.db(), QStringLiteral("stock"),
                      ticked(kStp) ? QStringLiteral("STP") : QStringLiteral("Retail"),
                      QStringLiteral("ItemCode = ?"), {Value(code)});
    const double amount = price.numberOr(0);
    // Code A12 at 45.5 shows "A12  Rs. 45.50"; without a price above zero the code stands alone.
    m_screen.setText(line.price, amount > 0 ? code + QStringLiteral("  Rs. ") +
                                                  Formatter::formatNumber(amount, "0.00")
                                            : code);
}

// From box 1 the focus goes to box 2; from box 3 it stays there.
void LabelGenerator::moveOnFrom(int box)
{
    m_screen.placeFocus(lineOf(std::min(box + 1, 3)).code);
}

// Finds by exact code or by the start of the name. One match fills the line and moves on, several
// open the search grid, and none clears the name while the typed text and the focus stay put.
void LabelGenerator::FindLabelItem(int box)
{
    // Remembered for the grid, whose chosen row is taken later, in a separate event.
    m_searchBox = box;
    const ItemLine& line = lineOf(box);
    const QString typed = m_screen.text(line.code);
    Database& db = m_session.db();
    // The typed text is a plain text: a quote, % or _ in it stands for itself.
    const QString where =
        QStringLiteral("ItemCode = ? OR %1").arg(db.dialect().likeIgnoringCase("ItemName"));
    // The order matches the condition: the exact code first, then the name pattern.
    const Params params = {Value(typed), Value(startsWithPattern(typed))};
    try {
        // One item, or several for the search grid: two rows tell.
        QSqlQuery found = db.exec(
            QStringLiteral("SELECT ItemCode, ItemName FROM stock WHERE %1 ORDER BY ItemName")
                .arg(where),
            params);
        QStringList codes;
        QStringList names;
        // Reading stops at the second row, which is enough to tell one match from several.
        while (codes.size() < 2 && found.next()) {
            codes << db.read(found, 0).textOr(QString());
            names << db.read(found, 1).textOr(QString());
        }
        if (codes.isEmpty()) {
            m_screen.setText(line.name, QString());
        } else if (codes.size() == 1) {
            // The typed text may have been part of a name, so it is replaced by the item's real
            // code.
            setCode(box, codes.first());
            m_screen.setText(line.name, names.first());
            moveOnFrom(box);
        } else {
            m_screen.setVisible(kSearchFrame, true);
            // Runs the same condition again with the price and stock columns, so the grid lists
            // the matches just counted.
            FillGrid(db,
                     QStringLiteral("SELECT ItemCode, ItemName, PerPr AS Cost, STP, Retail, "
                                    "Stock AS Qty FROM stock WHERE %1 ORDER BY ItemName")
                         .arg(where),
                     params, *m_grid);
            const int widths[] = {500, 2000, 4500, 1000, 1000};
            // Bounded by the grid's own column count as well as by the five widths given.
            for (int column = 0; column < 5 && column < m_grid->cols(); ++column)
                m_grid->setColWidth(column, twipsToPixels(widths[column]));
            // Row 0 is not an item row, as takeGridRow() refuses it, so the selection starts at
            // row 1.
            m_grid->setCurrentCell(1, 1);
            m_screen.placeFocus(kSearchGrid);
        }
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error"),
                                          QString::fromUtf8(error.what()));
    }
}

// Reached by Enter or a double click; fills the line that started the search.
void LabelGenerator::takeGridRow()
{
    const int row = m_grid->currentRow();
    // Covers an empty grid, no current row and the row above the items.
    if (row < 1 || row >= m_grid->rows())
        return;
    // Columns 1 and 2 are the code and name, following the order of the SELECT in FindLabelItem();
    // changing that order breaks this.
    setCode(m_searchBox, m_grid->text(row, 1));
    m_screen.setText(lineOf(m_searchBox).name, m_grid->text(row, 2));
    moveOnFrom(m_searchBox);
    m_screen.setVisible(kSearchFrame, false);
}

// Joins whichever parts are ticked on one line, such as "Soap  Rs. 45". With neither, the result
// is a single blank, not an empty text.
QString LabelGenerator::plainCaption(const CaptionParts& parts)
{
    if (parts.product && parts.price)
        return *parts.product + QStringLiteral("  Rs. ") + *parts.price;
    if (parts.product)
        return *parts.product;
    if (parts.price)
        return QStringLiteral("Rs. ") + *parts.price;
    return QStringLiteral(" ");
}

// Builds up to three lines: product, price with batch, and dates. For item 2 with Soap, 45, batch
// B7 and made 01/24 it gives "Soap", "Rs. 45, BTN: B7" and "MFG: 01/24"; item 1 would have
// "BTN:B7".
QString LabelGenerator::batchCaption(const CaptionParts& parts)
{
    // Items 2 and 3 carry a blank after each marker's colon, item 1 none.
    const QString gap = parts.firstItem ? QString() : QStringLiteral(" ");
    QString priceLine = parts.price ? QStringLiteral("Rs. ") + *parts.price : QString();
    if (!parts.batch.trimmed().isEmpty())
        priceLine += QStringLiteral(", BTN:") + gap + parts.batch.trimmed();
    QString dateLine;
    if (!parts.made.trimmed().isEmpty())
        dateLine = QStringLiteral("MFG:") + gap + parts.made.trimmed();
    if (!parts.expires.trimmed().isEmpty())
        dateLine += QStringLiteral(", EXP:") + gap + parts.expires.trimmed();
    QString caption;
    // Blank lines are dropped so they leave no gap, and each line kept ends in a newline, the last
    // one included.
    for (const QString& line : {parts.product.value_or(QString()), priceLine, dateLine})
        if (!line.trimmed().isEmpty())
            caption += line + QLatin1Char('\n');
    return caption;
}

// Yields an empty text when the row holds no name.
QString LabelGenerator::businessNameUpper() const
{
    return GetFieldValue(m_session.db(), QStringLiteral("info"), QStringLiteral("Vallu0"),
                         QStringLiteral("Nbr = ?"), {Value(qint64(InfoRow::BusinessName))})
        .textOr(QString())
        .toUpper();
}

// Collects the filled lines in box order. No value means that an unknown code stopped the print
// and the user has been told; an empty list means that no line qualified.
std::optional<std::vector<LabelItem>> LabelGenerator::printedItems(const LabelDispatch& dispatch)
{
    const bool single = dispatch.routine == LabelRoutine::LabelsSingle;
    // The batched window adds batch and dates only in the two-across routine; its other routines
    // use the plain caption.
    const bool batch = m_variant.batchLines && dispatch.routine == LabelRoutine::LabelsTwoAcross;
    std::vector<LabelItem> items;
    for (int box = 1; box <= 3; ++box) {
        const ItemLine& line = lineOf(box);
        const QString code = m_screen.trimmed(line.code);
        if (code.isEmpty())
            continue;
        const int copies = int(Val(m_screen.text(line.copies)));
        // The single routine passes over lines without copies; the others keep them with a count
        // of 0.
        if (single && copies <= 0)
            continue;
        const std::optional<LabelStockItem> item = findLabelStockItem(m_session.db(), code);
        if (!item) {
            // An unknown code is skipped silently by the single routine but stops the others
            // altogether.
            if (single)
                continue;
            m_session.services.prompt.message(PromptIcon::Critical, QString(),
                                              QStringLiteral("No item has the code %1.").arg(code));
            return std::nullopt;
        }
        CaptionParts parts;
        if (ticked(kPrintProduct))
            parts.product = ticked(kByCode) ? item->code : item->name;
        if (ticked(kPrintPrice))
            parts.price = plainPrice(ticked(kStp) ? item->stp : item->retail);
        // Goes by the box, not by the first filled line: with box 1 empty, the item in box 2 still
        // gets the spaced markers.
        parts.firstItem = box == 1;
        if (batch) {
            parts.batch = m_screen.text(line.batch);
            parts.made = m_screen.text(line.made);
            parts.expires = m_screen.text(line.expires);
        }
        QString barcode = QLatin1Char('*') + item->code + QLatin1Char('*');
        // Code ab1 becomes "*AB1*" for two or three across and stays "*ab1*" otherwise.
        if (dispatch.routine == LabelRoutine::LabelsTwoAcross ||
            dispatch.routine == LabelRoutine::LabelsThreeAcross)
            barcode = barcode.toUpper();
        // A negative count is stored as 0.
        items.push_back(
            {{barcode, batch ? batchCaption(parts) : plainCaption(parts)}, std::max(0, copies)});
    }
    return items;
}

// The rows have to be written before the report runs, since the report selects them from the
// database. An unknown code returns before anything is written.
void LabelGenerator::print()
{
    const LabelDispatch dispatch = labelDispatch(chosenLayout(), chosenColumns());
    const bool single = dispatch.routine == LabelRoutine::LabelsSingle;
    // The single routine ignores the heading box and takes the business name from the database.
    QString heading = single ? QString() : m_screen.trimmed(kHeading);
    try {
        if (heading.isEmpty())
            heading = businessNameUpper();
        const std::optional<std::vector<LabelItem>> items = printedItems(dispatch);
        if (!items)
            return;
        // The key stored here is the one showLabels() selects by, so both must use the same value.
        writeLabelLines(m_session.db(), m_session.globals.workstationKey, dispatch.routine,
                        arrangeLabels(*items, dispatch.across), m_hooks.beforeCommit);
    } catch (const std::exception& error) {
        if (single)
            m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error"),
                                              QString::fromUtf8(error.what()));
        else
            m_session.services.prompt.message(PromptIcon::Critical, QString(),
                                              QString::fromUtf8(error.what()));
        // Leaves before the report, which would otherwise run on rows that this print did not
        // write.
        return;
    }
    showLabels(dispatch, heading);
}

void LabelGenerator::showLabels(const LabelDispatch& dispatch, const QString& heading)
{
    forms::ReportRequest request(dispatch.report, {labelRowsStatement(dispatch.routine),
                                                   {Value(m_session.globals.workstationKey)}});
    // The heading belongs on the labels themselves, set by the adjustment below.
    request.businessHeader = false;
    const bool headingShown = ticked(kPrintName);
    const bool single = dispatch.routine == LabelRoutine::LabelsSingle;
    const int across = dispatch.across;
    // Captures copies rather than references, so the function does not depend on this call's
    // locals whenever the report run invokes it.
    request.adjust = [heading, headingShown, single, across](ReportLayout& layout) {
        for (int position = 1; position <= across; ++position) {
            // The single layout has one caption, LbName; the others number theirs, so three across
            // fills LbName1 to LbName3.
            const QString label =
                single ? QStringLiteral("LbName") : QStringLiteral("LbName%1").arg(position);
            layout.setCaption(label, heading);
            layout.setVisible(label, headingShown);
        }
    };
    forms::runReport(m_session, m_hooks.reports, request);
}

UiPrompt* LabelGenerator::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Each item line's copies, read as a count, are digits by every road as by its keys.
forms::BoxForm LabelGenerator::boxForm(const QString& control)
{
    for (const ItemLine& line : kLines) {
        if (control == line.copies)
            return forms::BoxForm::whole(QStringLiteral("Copies"));
    }
    return {};
}

// Returning 0 swallows the key; a key not handled here is passed back unchanged.
int LabelGenerator::keyPress(const QString& control, int ascii)
{
    for (int box = 1; box <= 3; ++box) {
        const ItemLine& line = lineOf(box);
        if (control == line.copies)
            return DigitsOnly(ascii);
        // Enter in a code box starts the search for that line.
        if (control == line.code && ascii == forms::kEnter) {
            FindLabelItem(box);
            return 0;
        }
    }
    if (control == kSearchGrid) {
        if (ascii == forms::kEnter) {
            takeGridRow();
            return 0;
        }
        // Gives up the search: the line keeps its typed text and gets the focus back.
        if (ascii == forms::kEscape) {
            m_screen.setVisible(kSearchFrame, false);
            m_screen.placeFocus(lineOf(m_searchBox).code);
            return 0;
        }
    }
    return ascii;
}

void LabelGenerator::textTyped(const QString& control, const QString& text)
{
    // The screen takes the text first, because refreshPreviews() reads the code from it.
    m_screen.textTyped(control, text);
    if (const int box = boxOfCode(control)) {
        refreshPreviews(box);
        return;
    }
    // Keeps the copies box and the spin button in step, whichever of them changed, with the spin
    // button held to 999.
    for (const ItemLine& line : kLines) {
        if (control == line.spin)
            m_screen.setText(line.copies, text);
        else if (control == line.copies)
            m_screen.setText(line.spin, QString::number(std::min(kMaxCopies, int(Val(text)))));
    }
}

void LabelGenerator::clicked(const QString& control)
{
    if (control == kPrint) {
        print();
    } else if (control == kClose) {
        // The close hook is optional, and calling an empty std::function would throw.
        if (m_hooks.close)
            m_hooks.close();
    } else {
        // Whatever is neither button is treated as a setting; settingClicked() leaves unknown
        // controls alone.
        settingClicked(control);
    }
}

void LabelGenerator::doubleClicked(const QString& control)
{
    if (control == kSearchGrid)
        takeGridRow();
}

} // namespace vz::labels
