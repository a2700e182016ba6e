#pragma once

#include "forms/FormWindow.h"
#include "labels/LabelDesigner.h"

namespace vz {
class PrinterCatalog;
}

namespace vz::labels {

// "Main" (`frmBarcode`), the label designer: its settings above, the preview of three rows of
// label cells below; the window of a LabelDesigner.
class frmBarcode : public forms::FormWindow {
    Q_OBJECT
public:
    frmBarcode(AppSession& session, LabelDesignerHooks hooks, QWidget* parent = nullptr);

    LabelDesigner& designer() { return m_designer; }
    void open();

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;

private:
    LabelDesigner& m_designer;
    QWidget* m_preview = nullptr;
};

// Prints the designer's sheets on the program's current printer.
std::shared_ptr<LabelPrinter> systemLabelPrinter(PrinterCatalog& printers);

} // namespace vz::labels
