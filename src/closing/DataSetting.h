#pragma once

#include "closing/DataDeletion.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

namespace vz {
struct AppSession;
}

namespace vz::closing {

// The controls of `DataSet`.
namespace DataSetControls {
inline constexpr const char* Password = "Text1";
inline constexpr const char* Options = "Frame2";
inline constexpr const char* Proceed = "Command1";
inline constexpr const char* Close = "Command2";
// The tick box of a DeletionBox number: "Check1" .. "Check16".
QString box(int number);
} // namespace DataSetControls

// What `DataSet` ("Data Setting") does: once the administrator password is given (the login
// password twice over while no administrator password is set), the user ticks what to delete,
// each tick holding ticked and locked the boxes it cannot go without, and "Proceed the Request"
// deletes it all in one run (deleteChosenData).
class DataSetting : public forms::WindowLogic {
public:
    DataSetting(AppSession& session, forms::WindowHooks hooks);

    forms::ScreenState& screen() override { return m_screen; }

    // The load: the options locked until the password is given, nothing ticked.
    void open();

    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

    // Enter in the password box.
    void checkPassword();
    // "Proceed the Request".
    void proceed();

    // The boxes ticked now, those held by others included.
    DeletionChoice ticked() const;
    // The boxes a tick of `number` holds ticked and locked, through the whole chain.
    static DeletionChoice heldBy(int number);

private:
    bool passwordAccepted(const QString& typed);
    void boxClicked(int number, bool on);
    void showBoxes();

    AppSession& m_session;
    forms::WindowHooks m_hooks;
    forms::ScreenState m_screen;
    // The boxes the user ticked and no other box holds.
    DeletionChoice m_own;
    bool m_passwordGiven = false;
};

} // namespace vz::closing
