#pragma once

#include "closing/DataImport.h"
#include "forms/FormWindow.h"

namespace vz::closing {

// "Data Import": the administrator's login, the choice of the source database, the check of its
// keys and the import; the window of a DataImport.
class frmDataImport : public forms::FormWindow {
    Q_OBJECT
public:
    frmDataImport(AppSession& session, forms::WindowHooks hooks, QWidget* parent = nullptr);

    DataImport& import() { return m_import; }
    void open() { m_import.open(); }

private:
    DataImport& m_import;
};

} // namespace vz::closing
