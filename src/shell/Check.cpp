#include "shell/Check.h"

#include "data/AppSession.h"
#include "data/Passwords.h"
#include "shell/SectionGateTargets.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vz {

Check::Check(ShellAccess shell, const QString& code, const QString& caption, QWidget* parent)
    : QWidget(parent), m_shell(std::move(shell)), m_password(new QLineEdit(this)),
      m_code(new QLineEdit(this)), m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("Check"));
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 96));
    setPalette(palette);

    m_caption->setObjectName(QStringLiteral("Label3"));
    m_caption->setText(caption);
    m_caption->setStyleSheet(QStringLiteral("color: white;"));
    auto* prompt = new QLabel(QStringLiteral("Enter  Password "), this);
    prompt->setStyleSheet(QStringLiteral("color: white;"));
    m_password->setObjectName(QStringLiteral("Text1"));
    m_password->setMaxLength(20);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setText(QStringLiteral("Text1"));
    m_password->installEventFilter(this);
    m_code->setObjectName(QStringLiteral("Text2"));
    m_code->setText(code);
    m_code->setVisible(false);
    auto* okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_caption, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(prompt, 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(okButton, 2, 0);
    grid->addWidget(cancelButton, 2, 1);
    setFixedSize(sizeHint());

    connect(okButton, &QPushButton::clicked, this, &Check::ok);
    connect(cancelButton, &QPushButton::clicked, this, &Check::cancel);
    m_password->setFocus();
    m_password->selectAll();
}

void Check::ok()
{
    if (!checkAdminPassword(m_shell.session, m_password->text())) {
        m_shell.session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Sorry!"),
                                                QStringLiteral("Password invalid. Can not open"));
        m_password->selectAll();
        m_password->setFocus();
        return;
    }
    openGateTarget(m_shell, m_code->text(), m_caption->text());
    finish();
}

void Check::cancel()
{
    finish();
}

void Check::finish()
{
    m_finished = true;
    close();
}

bool Check::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_password && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
    } else if (watched == m_password && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, m_password, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vz
