#pragma once

#include "distribution/DistPanels.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QDate>
#include <QHash>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

namespace vz {
struct AppSession;
class Database;
class OptionTicks;
class RawPort;
class TextPage;
class TextWriter;
} // namespace vz

namespace vz::distribution {

// What the distribution panel asks of the program around it beyond every window's hooks.
struct DistHooks : forms::WindowHooks {
    const OptionTicks* ticks = nullptr; // the main window's option ticks (`Drpt`)
    std::shared_ptr<RawPort> port;      // the dot-matrix port of the text printouts
    std::shared_ptr<TextPage> page;     // the system printer's page of the printer printouts
};

// The frames and their inputs, by the window's names.
namespace DistControls {
inline constexpr const char* StartDate = "DTps";
inline constexpr const char* EndDate = "DTPE";
inline constexpr const char* Company = "Combo3";
inline constexpr const char* Supplier = "Combo2";
inline constexpr const char* DirectPrint = "Option1";
inline constexpr const char* SystemPrinter = "Option2";
} // namespace DistControls

// The width of the date frame `Frame3` (twips), which the customer-based panel gives `Frame2`.
inline constexpr int kDateFrameWidth = 6600;

// What the window `Dist` does: 26 frames of filters and report buttons, of which a menu item of
// "&Distribution" shows one to four at fixed places, so that one window serves every report
// panel of the menu. The frames' inputs get their lists and defaults when the window opens; the
// report buttons read them when pressed. Each button belongs to the file of its report (see
// DistButtons.cpp); this class holds the panel and the readers the buttons share.
class DistributionPanel : public forms::WindowLogic {
public:
    DistributionPanel(AppSession& session, DistHooks hooks);
    ~DistributionPanel() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    AppSession& session() { return m_session; }
    Database& db();
    const DistHooks& hooks() const { return m_hooks; }

    // The load: the lists and the defaults. Every step that fails is passed over; an empty area
    // table ends it before the printer option and the lists.
    void open();
    // Shows the frames of a menu item at their places (twips, left 3800).
    void showPanel(const DistPanel& panel);
    // Where showPanel put a frame (twips), and the width it gave Frame2; none for frames at their
    // design places.
    std::optional<QPoint> framePlace(const QString& frame) const;
    std::optional<int> frameWidth(const QString& frame) const;

    // Readers the report buttons share.
    // The whole leading number of a list item's text ("12      ABC" gives 12); none when the text
    // does not start with a number.
    static std::optional<qint32> leadingNumber(const QString& text);
    std::optional<qint32> codeOf(const QString& control) const;
    QDate date(const QString& control) const;
    QDate startDate() const { return date(QLatin1String(DistControls::StartDate)); }
    QDate endDate() const { return date(QLatin1String(DistControls::EndDate)); }
    // `Option1`: the text printout straight to the dot-matrix port.
    bool printsDirect() const;
    // A whole number typed into a box (invoice numbers, the area code); none when it is not one.
    std::optional<qint32> number(const QString& control) const;
    // A code box checked against the table of its codes (the customer code against `customer`,
    // the area code against `Terr`): an empty box passes; a text that is no whole number, or a
    // number no row holds, is said so and the box takes the focus. False then.
    struct CodeTable {
        const char* box;
        const char* caption; // "Customer Code": "... must be a whole number"
        const char* thing;   // "Customer account": "... 7 does not exist."
        const char* table;
        const char* key;
    };
    static const CodeTable kCustomerCodeBox;
    static const CodeTable kAreaCodeBox;
    bool knownCode(const CodeTable& code);
    // Label18 beside the customer code box: the name of the account typed, empty for none.
    void showCustomerName();
    // Writes a text printout to the dot-matrix port, beside the window under a box titled
    // `title`; a port that cannot be opened or that does not take the whole printout shows
    // "Print Error". False when it was not printed.
    bool printOnPort(const QString& title, const std::function<void(TextWriter&)>& write);

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void clicked(const QString& control) override;
    void focusArrived(const QString& control) override;

private:
    AppSession& m_session;
    DistHooks m_hooks;
    forms::ScreenState m_screen;
    QHash<QString, QPoint> m_places;
    QHash<QString, int> m_widths;
    QString m_focus; // the control the user last moved the focus to
};

} // namespace vz::distribution
