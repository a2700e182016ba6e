#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace vz {
struct AppSession;
}

namespace vz::closing {

struct DataChangesHooks : forms::WindowHooks {
    // Shows the backup folder in the main window's backup item.
    std::function<void(const QString& caption)> backupCaption;
};

// The service code that the switch between the two ways of working asks for, as it must be typed:
// the day of the month × 100 + the hour + the stored key, kept to four digits.
QString serviceCode(const QDateTime& now, qint64 key);

// The administrator's database tools of `DataChng`: a statement typed and run as it stands (its
// job; the window is reached through the section password gate), the renumbering of the item
// codes, the manual backup's folder, the key checks, the stock checking tick and the switch
// between the whole sale and the distribution purchase windows.
class DataChanges : public forms::WindowLogic {
public:
    DataChanges(AppSession& session, DataChangesHooks hooks);

    forms::ScreenState& screen() override { return m_screen; }

    // The window's load: the backup folder.
    void open();

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers) override;
    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void clicked(const QString& control) override;

    void executeSql();           // "Execute SQL"
    void arrangeItemcodes();     // "Arrange Itemcodes"
    void changeBackupFolder();   // "Change"
    void markItemsForChecking(); // "Include All items  for stock checking"
    void switchToDistribution(); // "Ditsribution"
    void switchToWholeSale();    // "Whole Sale"

private:
    // The backup folder as stored, a single blank when none is.
    QString storedBackupFolder();
    // Asks for the service code; false (and said so) when the answer is not the code of now.
    bool serviceCodeGiven();
    void showError(const std::exception& error);

    AppSession& m_session;
    DataChangesHooks m_hooks;
    forms::ScreenState m_screen;
};

} // namespace vz::closing
