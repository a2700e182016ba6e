#pragma once

#include "forms/FormWindow.h"
#include "shell/BusinessInfo.h"

namespace vz {

struct AppSession;
class WindowRegistry;
struct WarrantyArea;

// Business Point Information: the business texts, the warranty texts, the monogram and signature
// pictures, the user code and the cost option, on the three tabs of `SST`. The work is done by
// BusinessInfo; the window shows its screen.
class STR : public forms::FormWindow {
    Q_OBJECT
public:
    STR(AppSession& session, BusinessInfo::CaptionSetter setMainCaption, QWidget* parent = nullptr);

    BusinessInfo& logic() { return m_info; }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildGeneralInformation();
    void buildWarranty(const QString& page, const WarrantyArea& area);
    void buildImages();
    void buildGeneral();

    BusinessInfo& m_info;
};

// Registers the window under its class name "STR"; setMainCaption changes the main window's
// caption.
void registerBusinessInfoWindow(WindowRegistry& windows,
                                BusinessInfo::CaptionSetter setMainCaption);

} // namespace vz
