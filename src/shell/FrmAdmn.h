#pragma once

#include "forms/FormWindow.h"
#include "shell/AdminPasswordChange.h"

namespace vz {

// The window `FrmAdmn` ("Administrator Password"): a fixed window over its AdminPasswordChange.
class FrmAdmn : public forms::FormWindow {
    Q_OBJECT
public:
    explicit FrmAdmn(AppSession& session, QWidget* parent = nullptr);

    AdminPasswordChange& change() { return m_change; }
    void saveChanges() { m_change.saveChanges(); } // "Save Changes"

private:
    AdminPasswordChange& m_change;
};

} // namespace vz
