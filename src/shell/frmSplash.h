#pragma once

#include <QWidget>

class QFrame;

namespace vz {

// The about screen: a maximised child window whose information frame is hidden until the
// "Designer Inf" item shows it.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    QFrame* frame() const { return m_frame; }

private:
    QFrame* m_frame;
};

} // namespace vz
