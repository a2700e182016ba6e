#pragma once

#include "closing/DataChanges.h"
#include "forms/FormWindow.h"

namespace vz::closing {

// "Data base Changes": the administrator's database tools, the window of a DataChanges.
class DataChng : public forms::FormWindow {
    Q_OBJECT
public:
    DataChng(AppSession& session, DataChangesHooks hooks, QWidget* parent = nullptr);

    DataChanges& tools() { return m_tools; }
    void open() { m_tools.open(); }

private:
    DataChanges& m_tools;
};

} // namespace vz::closing
