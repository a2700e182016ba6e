/*
 * Builds a window whose frame holds the version text and a close button, and leaves that frame
 * hidden until a caller shows it through frame().
 */
#include "shell/frmSplash.h"

#include "shell/Version.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vz {

frmSplash::frmSplash(QWidget* parent) : QWidget(parent), m_frame(new QFrame(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("About"));
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setVisible(false);

    // The label and button are children of the frame, so hiding or showing the frame takes them
    // along.
    auto* label = new QLabel(QStringLiteral("Product  Version : ") + versionText(), m_frame);
    label->setObjectName(QStringLiteral("Label1"));
    auto* close = new QPushButton(QStringLiteral("Close"), m_frame);
    close->setObjectName(QStringLiteral("Command1"));
    auto* inner = new QVBoxLayout(m_frame);
    inner->addWidget(label);
    inner->addWidget(close, 0, Qt::AlignRight);

    // The frame stands centred in the window.
    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(m_frame, 0, Qt::AlignHCenter);
    outer->addStretch();

    connect(close, &QPushButton::clicked, this, [this] {
        // Hosted in an MDI area, the parent widget is the sub-window around this one, so that is
        // what gets closed; standing alone, the window closes itself.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            this->close();
    });
}

} // namespace vz
