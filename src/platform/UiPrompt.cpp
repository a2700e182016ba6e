#include "platform/UiPrompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

#include <cmath>

namespace vz {

// Beside its title a box's frame draws its icon and its buttons, and frames commonly draw the
// title bold and larger than the program's text. A box narrower than that cut its title
// ("Comp...Report"). An untitled box shows the program's name there.
constexpr int kTitleBarButtons = 160;
constexpr double kTitleFontScale = 1.25;

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * kTitleFontScale);
    else
        font.setPixelSize(int(std::ceil(font.pixelSize() * kTitleFontScale)));
    const QString shown = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(shown))) + kTitleBarButtons;
}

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

// A box made wide enough for its whole title by a spacer of that width in its layout: message
// and input boxes size themselves from their layouts.
void keepTitleWhole(QDialog& box)
{
    box.sizeHint(); // an input box makes its layout when it is first measured
    auto* spacer = new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed,
                                   QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else if (box.layout())
        box.layout()->addItem(spacer);
    else
        delete spacer;
}

} // namespace

void QtUiPrompt::message(PromptIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    keepTitleWhole(box);
    box.exec();
}

PromptAnswer QtUiPrompt::ask(PromptIcon icon, const QString& title, const QString& text,
                             PromptAnswer defaultAnswer)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultAnswer == PromptAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    keepTitleWhole(box);
    return box.exec() == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}

std::optional<QString> QtUiPrompt::input(const QString& title, const QString& prompt,
                                         const QString& defaultText, PromptEcho echo)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextEchoMode(echo == PromptEcho::Password ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(defaultText);
    keepTitleWhole(box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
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
