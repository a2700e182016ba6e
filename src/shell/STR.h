#pragma once

#include "shell/BusinessInfo.h"

#include <QWidget>

class QLabel;
class QRadioButton;

namespace vz {

struct AppSession;
class WindowRegistry;

// Business Point Information: the business texts, the warranty texts, the monogram and signature
// pictures, the user code and the cost option, on the three tabs of `SST`. The work is done by
// BusinessInfo; the window shows its texts and hands back what is typed and clicked.
class STR : public QWidget {
    Q_OBJECT
public:
    STR(AppSession& session, BusinessInfo::CaptionSetter setMainCaption, QWidget* parent = nullptr);

    BusinessInfo& logic() { return m_logic; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneralInformation();
    QWidget* buildImages();
    QWidget* buildGeneral();
    void showTexts();
    void showPictures();
    void closeWindow();

    BusinessInfo m_logic;
    QLabel* m_monogram = nullptr;
    QLabel* m_signature = nullptr;
    QRadioButton* m_averageCost = nullptr;
    QRadioButton* m_manualCost = nullptr;
};

// Registers the window under its class name "STR"; setMainCaption changes the main window's
// caption.
void registerBusinessInfoWindow(WindowRegistry& windows,
                                BusinessInfo::CaptionSetter setMainCaption);

} // namespace vz
