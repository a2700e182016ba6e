#pragma once

#include "forms/ScreenState.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "labels/LabelSheet.h"

#include <QHash>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::labels {

// Where the designer's sheets go: the system printer, or a recording in tests.
class LabelPrinter {
public:
    virtual ~LabelPrinter() = default;
    // Why nothing can be printed (no printer installed, none chosen...); empty when a sheet can.
    virtual QString problem() = 0;
    // The printable area of the page, in millimetres.
    virtual QSizeF printableArea() = 0;
    // Prints the sheet; why not, when the printer would not start it (empty when it printed).
    virtual QString print(const LabelSheet& sheet) = 0;
};

struct LabelDesignerHooks : forms::WindowHooks {
    std::shared_ptr<LabelPrinter> printer;
};

// A line of a label shown in the preview that runs past the label's edges.
struct LabelOverrun {
    const LabelCell& cell;
    const SheetLine& line;
    // How far, in millimetres, past the left and the right edge together.
    double by() const;
};

// A spinner or scroll bar of the designer: its value and range.
struct LabelSpinner {
    int value = 0;
    int minimum = 0;
    int maximum = 100;
};

// What the label designer `frmBarcode` does: presets of label size and columns from `BCSetting`,
// a preview of three rows of label cells in millimetres that the spinners, scroll bars and gaps
// move, the label lines (heading, barcode, description, price) with their settings rows, the item
// entry with its pick list `MSF`, saving a preset, and printing a sheet of R rows straight to the
// printer, each line where the preview places it.
class LabelDesigner : public forms::WindowLogic {
public:
    LabelDesigner(AppSession& session, LabelDesignerHooks hooks);
    ~LabelDesigner() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    const LabelPreview& preview() const { return m_preview; }
    // Told whenever the preview changes, so that a window can draw it again.
    void setPreviewChanged(std::function<void()> changed) { m_previewChanged = std::move(changed); }
    FlexGrid& pickList() { return *m_pickList; } // `MSF`
    const LabelSpinner& spinner(const QString& name) const;
    static const QStringList& spinnerNames();
    static const QStringList& barcodeFonts();

    // Load.
    void open();

    // The preset list's choice (Click of `Combo2`).
    void presetChosen();
    void LoadLabelPreset();
    void ApplyLabelPreset();
    void LayoutLabelPreview();
    void RefreshLabelDescriptions();
    void RefreshLabelPrices();

    // A spinner or scroll bar moved to `value` by the user.
    void spinnerChanged(const QString& name, int value);
    // Enter in `Text1`: the item by its code or the start of its name.
    void findItem();
    void saveSettings();
    // The sheet as it prints on a page of `printable` millimetres.
    LabelSheet sheet(const QSizeF& printable) const;
    void print();
    // How far the barcode runs past its label's right edge, in millimetres (0 when it fits).
    double barcodeOverhang() const;
    // The lines of the labels shown that run past their label: the preview marks them.
    std::vector<LabelOverrun> overruns() const;
    // What runs past the first label and how far, as the window's `LbFit` shows it; empty when
    // every line fits.
    QString overrunText() const;

    double labelWidth() const { return m_width; }
    double labelHeight() const { return m_height; }
    int columns() const { return m_columns; }
    bool editable() const { return m_editable; }

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void rowChosen(const QString& control, int row) override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

private:
    int presetNumber() const;
    void previewChanged();
    void setSpinner(const QString& name, int value);
    void setSpinnerRange(const QString& name, int minimum, int maximum);
    void placeCells();
    void setBarcodeTexts(const QString& text);
    void setHeadings();
    void showTotal();
    void tickChanged(const QString& tick, int row);
    void descriptionSource(bool code);
    void takePickedRow(int row);
    void closePickList();
    void storeHeading();
    void moveItems(int rowFrom, int columnFrom, double dx, double dy, int rowTo = 2,
                   int columnTo = 2);
    void writeInfo(int nbr, const QString& value);
    bool ticked(const QString& tick) const;

    AppSession& m_session;
    LabelDesignerHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_pickList;
    LabelPreview m_preview;
    QHash<QString, LabelSpinner> m_spinners;
    double m_width = 0;
    double m_height = 0;
    int m_columns = 1;
    bool m_editable = false;
    bool m_opening = false; // the opening shows the stored ticks and stores nothing
    QString m_lastFocus;
    std::function<void()> m_previewChanged;
};

} // namespace vz::labels
