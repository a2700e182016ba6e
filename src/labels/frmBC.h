#pragma once

#include "forms/FormWindow.h"
#include "labels/LabelGenerator.h"

namespace vz::labels {

// "Bar Code Generator": the window of a LabelGenerator, `frmBC`, or `frmBCDN` with the batch
// boxes of its items.
class frmBC : public forms::FormWindow {
    Q_OBJECT
public:
    frmBC(AppSession& session, forms::WindowHooks hooks, const LabelGeneratorVariant& variant,
          QWidget* parent = nullptr);

    LabelGenerator& labels() { return m_labels; }
    void open() { m_labels.open(); }

    // Puts the picture the control shows on the clipboard as an image, the clipboard's earlier
    // content cleared.
    void pCopyToClipBoard(QWidget* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LabelGenerator& m_labels;
};

} // namespace vz::labels
