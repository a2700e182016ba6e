#include "platform/UiPrompt.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QStyle>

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

// Icons and type names from a file's name and kind alone. Qt's own provider asks the file's
// content for its type (a name without a known ending is sniffed), opening and closing every
// file a dialog lists: a descriptor of this process closed on the live database, its log or its
// shared-memory file drops every POSIX lock the program's connections hold on it.
class NameOnlyIconProvider final : public QAbstractFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon
                                                                : QStyle::SP_FileIcon);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QApplication::translate("QFileDialog", "Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QApplication::translate("QFileDialog", "File")
                                : suffix.toUpper() + QLatin1Char(' ') +
                                      QApplication::translate("QFileDialog", "File");
    }
};

// Qt's own dialog, never the desktop's: a desktop's dialog reads the files it lists for their
// types and previews in this process. Its model reads no file's content (NameOnlyIconProvider).
std::optional<QString> runFileDialog(const QString& title, const QString& folder,
                                     QFileDialog::FileMode mode, const QString& filter)
{
    NameOnlyIconProvider icons;
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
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
    return runFileDialog(title, folder, QFileDialog::ExistingFile, filter);
}

std::optional<QString> QtUiPrompt::chooseFolder(const QString& title, const QString& folder)
{
    return runFileDialog(title, folder, QFileDialog::Directory, QString());
}

} // namespace vz
