#pragma once

#include "forms/ScreenState.h"
#include "forms/WindowLogic.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vz {

struct AppSession;

// The work of the business information window `STR`: the business texts, the two warranty texts,
// the monogram and signature pictures, the user code and the cost option of purchases. The texts
// are kept by the names of the window's boxes ("Text1" .. "Text15"), the pictures shown as the
// texts of `ImgMono` and `ImgSign` (the file shown, "" for none) and the cost option as the
// texts of `Option1` and `Option2`. Settings rows are read and written by their number.
class BusinessInfo : public forms::WindowLogic {
public:
    using CaptionSetter = std::function<void(const QString&)>;

    static constexpr int Monogram = 1;
    static constexpr int Signature = 2;

    // setMainCaption changes the main window's caption when the window opens; close unloads the
    // window.
    explicit BusinessInfo(AppSession& session, CaptionSetter setMainCaption = {},
                          std::function<void()> close = {});

    forms::ScreenState& screen() override { return m_screen; }

    // Opening: Null texts of the shown rows become "..", the boxes are filled (blank business
    // texts get their defaults), the pictures shown, and the user code and cost option settled.
    void load();
    // "Sa&ve": every shown row written, row by row; a row that fails keeps its old value. The
    // business boxes are shown in upper case and the header globals read again.
    void save();

    // The text of a box by its name; "" for a box never set.
    QString text(const QString& box) const { return m_screen.text(box); }
    void setText(const QString& box, const QString& text) { m_screen.setText(box, text); }

    // "Update" of warranty 1 or 2: its first two line boxes written from the business boxes.
    void updateWarranty(int which);
    // "Clear" of warranty 1 or 2: its line boxes and its body emptied.
    void clearWarranty(int which);

    // The user code box lost the focus: a blank text becomes "0", and the code is stored.
    void userCodeLostFocus();

    // The cost option: true when purchases set the average cost (`Option1`).
    bool averageCost() const { return m_averageCost; }
    void chooseAverageCost(); // `Option1` clicked
    void chooseManualCost();  // `Option2` clicked

    // "Browse" of the monogram (1) or the signature (2): the chosen picture is stored in its
    // settings row and copied to its working copy, which is then shown.
    void StoreBusinessPicture(int which);
    // Shows the working copy of the monogram (1) or signature (2), or nothing when it is missing
    // or cannot be read.
    void ShowBusinessPicture(int which);
    // The working copy shown for the picture; empty when none is shown.
    QString picture(int which) const { return m_screen.text(pictureBox(which)); }
    // The control that shows the monogram (1) or signature (2).
    static QString pictureBox(int which);
    // Where the working copy of the picture lives.
    QString workingCopy(int which) const;

    // Where Enter, Down or Up in one of the four business boxes moves the focus: a box name or
    // "Command1" (the save button, when it is enabled). Nothing for other boxes or keys.
    struct FocusMove {
        QString target;
        bool selectAll = false;
    };
    static std::optional<FocusMove> focusMove(const QString& box, int key);

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

private:
    void setAverageCost(bool average);
    // Moves the focus: leaving the user code box stores it.
    void moveFocus(const QString& control);

    AppSession& m_session;
    CaptionSetter m_setMainCaption;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
    bool m_averageCost = true;
};

} // namespace vz
