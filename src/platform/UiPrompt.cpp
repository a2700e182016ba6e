#include "platform/UiPrompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vz {

namespace {

QMessageBox::Icon toQt(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtUiPrompt::message(PromptIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

PromptAnswer QtUiPrompt::ask(PromptIcon icon, const QString& title, const QString& text,
                             PromptAnswer defaultAnswer)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultAnswer == PromptAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}

std::optional<QString> QtUiPrompt::input(const QString& title, const QString& prompt,
                                         const QString& defaultText, PromptEcho echo)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        QApplication::activeWindow(), title, prompt,
        echo == PromptEcho::Password ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QColor> QtUiPrompt::chooseColour(const QColor& initial)
{
    const QColor colour = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QString> QtUiPrompt::openFile(const QString& title, const QString& folder,
                                            const QString& filter)
{
    const QString file =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtUiPrompt::chooseFolder(const QString& title, const QString& folder)
{
    const QString chosen =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace vz
