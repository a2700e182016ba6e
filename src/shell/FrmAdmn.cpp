#include "shell/FrmAdmn.h"

#include "data/AppSession.h"
#include "data/Passwords.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vz {

FrmAdmn::FrmAdmn(AppSession& session, QWidget* parent)
    : QWidget(parent), m_session(session),
      m_save(new QPushButton(QStringLiteral("Save Changes"), this)),
      m_close(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("FrmAdmn"));
    setWindowTitle(QStringLiteral("Administrator Password"));
    auto* grid = new QGridLayout(this);
    const char* labels[] = {"Old Password", "New Password", "Confirm Password"};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        edit->setMaxLength(20);
        edit->setEchoMode(QLineEdit::Password);
        edit->setAlignment(Qt::AlignCenter);
        edit->installEventFilter(this);
        m_boxes[i] = edit;
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), this), i, 0);
        grid->addWidget(edit, i, 1);
    }
    m_save->setObjectName(QStringLiteral("Command1"));
    m_close->setObjectName(QStringLiteral("Command2"));
    grid->addWidget(m_save, 3, 0);
    grid->addWidget(m_close, 3, 1);
    setFixedSize(sizeHint());
    connect(m_save, &QPushButton::clicked, this, &FrmAdmn::saveChanges);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void FrmAdmn::saveChanges()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (!checkAdminPassword(m_session, box(0)->text())) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid Password"),
                       QStringLiteral("Old Password incorrect"));
        box(0)->setFocus();
        return;
    }
    if (box(1)->text() != box(2)->text()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid Password"),
                       QStringLiteral("Confirm Password does not match the new password"));
        box(1)->setFocus();
        return;
    }
    if (!changeAdminPassword(m_session, box(2)->text())) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid Password"),
                       QStringLiteral("The new password could not be saved. The old password "
                                      "stays in use."));
        return;
    }
    prompt.message(PromptIcon::None, windowTitle(), QStringLiteral("Password Changed"));
    m_close->setFocus();
}

bool FrmAdmn::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != m_boxes[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, m_boxes[i], &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (i < 2)
                    m_boxes[i + 1]->setFocus();
                else
                    m_save->setFocus();
                return true;
            }
            if (key == Qt::Key_Down && i < 2) {
                m_boxes[i + 1]->setFocus();
                return true;
            }
            if (key == Qt::Key_Up && i > 0) {
                m_boxes[i - 1]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vz
