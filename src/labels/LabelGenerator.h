#pragma once

#include "data/InfoStore.h"
#include "forms/OptionGroup.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "labels/LabelSheets.h"

#include <QString>

#include <memory>
#include <optional>

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::labels {

// The two label generators are one design: the plain one keeps its settings in `Vallu4`; the one
// with batch lines keeps them in `Vallu2`, opens with every box empty and 10 copies, hides the
// three-column option and prints batch and dates under the two-across thermal labels.
struct LabelGeneratorVariant {
    QString window;
    InfoColumn settings;
    QString openingCopies;
    bool batchLines;
};
const LabelGeneratorVariant& plainLabels();   // frmBC
const LabelGeneratorVariant& batchedLabels(); // frmBCDN

// What the "Bar Code Generator" window does: up to three items with their copies, settings that
// are stored the moment they change, the item search grid `MSG`, and the print of the chosen
// label layout through this workstation's `General1` rows.
class LabelGenerator : public forms::WindowLogic {
public:
    LabelGenerator(AppSession& session, forms::WindowHooks hooks,
                   const LabelGeneratorVariant& variant);
    ~LabelGenerator() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& grid() { return *m_grid; } // `MSG`
    const LabelGeneratorVariant& variant() const { return m_variant; }

    void open();
    // Empties every text box of the window.
    void ClearAll();
    // Enter in code box `box` (1 to 3).
    void FindLabelItem(int box);
    // Enter or a double click on the search grid: its current row into the searching box.
    void takeGridRow();
    // The heading box lost the focus: a heading that is not blank is stored.
    void headingLeft();
    // "Print": the label rows of the chosen layout and its report.
    void print();

    // The caption line under a label of the plain layouts and of the batch-line two-across one.
    struct CaptionParts {
        std::optional<QString> product; // none when the product is not printed
        std::optional<QString> price;   // as stored; none when the price is not printed
        QString batch;
        QString made;
        QString expires;
        bool firstItem = true;
    };
    static QString plainCaption(const CaptionParts& parts);
    static QString batchCaption(const CaptionParts& parts);

    // Handlers, named after the events.
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;
    void doubleClicked(const QString& control) override;

private:
    Value setting(int row) const;
    void store(int row, const QString& value);
    void settingClicked(const QString& control);
    void setCode(int box, const QString& code);
    void refreshPreviews(int box);
    void moveOnFrom(int box);
    int chosenLayout() const;
    int chosenColumns() const;
    bool ticked(const QString& control) const;
    QString businessNameUpper() const;
    std::optional<std::vector<LabelItem>> printedItems(const LabelDispatch& dispatch);
    void showLabels(const LabelDispatch& dispatch, const QString& heading);

    AppSession& m_session;
    forms::WindowHooks m_hooks;
    const LabelGeneratorVariant& m_variant;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
    forms::OptionGroup m_layouts;
    forms::OptionGroup m_columns;
    forms::OptionGroup m_products;
    forms::OptionGroup m_prices;
    int m_searchBox = 1;    // the code box that started the last search
    bool m_opening = false; // while the window opens, a failed settings write shows nothing
};

} // namespace vz::labels
