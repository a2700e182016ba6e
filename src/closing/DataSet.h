#pragma once

#include "closing/DataSetting.h"
#include "forms/FormWindow.h"

namespace vz::closing {

// "Data Setting": the data deletion with its password and sixteen tick boxes; the window of a
// DataSetting.
class DataSet : public forms::FormWindow {
    Q_OBJECT
public:
    DataSet(AppSession& session, forms::WindowHooks hooks, QWidget* parent = nullptr);

    DataSetting& setting() { return m_setting; }
    void open() { m_setting.open(); }

private:
    DataSetting& m_setting;
};

} // namespace vz::closing
