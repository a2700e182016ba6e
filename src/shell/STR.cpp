/*
 * Builds the window for the business's name, address, two warranties, pictures and cost options on
 * three tab pages, with the work behind it kept in a BusinessInfo. The constructor makes the tab
 * strip, then each page, then seeds the screen state and lets the BusinessInfo load, so loading
 * finds the controls in place. showOwnChange() turns the text of a picture box into the image it
 * shows. Both warranties come from one table and one builder.
 */
#include "shell/STR.h"

#include "forms/ControlNames.h"
#include "forms/WindowRegistry.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

#include <array>

namespace vz {

// A warranty's four line boxes, first line first, its body and its "Update" and "Clear" links.
struct WarrantyArea {
    const char* group;
    const char* title;
    int left;
    // Top to bottom on screen, which is not the order of the numbers in the names: the first
    // warranty runs Text6, Text7, Text8, Text1.
    std::array<const char*, 4> lines;
    const char* body;
    const char* update;
    const char* clear;
};

namespace {

constexpr int kTabsWidth = 11000;
constexpr int kTabsHeight = 8200;

const QString kTabs = QStringLiteral("SST");

const WarrantyArea kWarranties[] = {
    {"Warranty1",
     "Warranty1:",
     120,
     {"Text6", "Text7", "Text8", "Text1"},
     "Text9",
     "Label4",
     "Label5"},
    {"Warranty2",
     "Warranty2:",
     5520,
     {"Text13", "Text12", "Text11", "Text14"},
     "Text10",
     "Label10",
     "Label9"},
};

} // namespace

// The base class takes the BusinessInfo over and m_info only refers to it. It is set before the
// body builds any control, as showOwnChange() reads through it.
STR::STR(AppSession& session, BusinessInfo::CaptionSetter setMainCaption, QWidget* parent)
    : forms::FormWindow(QStringLiteral("STR"), QStringLiteral("Business Point Information"),
                        parent),
      m_info(adopt(std::make_unique<BusinessInfo>(session, std::move(setMainCaption),
                                                  [this] { closeWindow(); })))
{
    // Built first, since the pages belong to it; the caption order fixes the page numbers 0, 1 and
    // 2 that tabPage() is given.
    build(forms::ControlSpec(kTabs, forms::ControlKind::Tabs, {}, 0, 120, kTabsWidth, kTabsHeight,
                             "&General Information\nImages\nGeneral"));
    buildGeneralInformation();
    buildImages();
    buildGeneral();
    seedScreenState();
    m_info.load();
}

void STR::buildGeneralInformation()
{
    const QString page = forms::tabPage(kTabs, 0);
    build({
        {"Heading", forms::ControlKind::Label, page, 120, 120, 10600, 480,
         "BUSINESS POINT INFORMATION", forms::Centred | forms::Unwatched},
        {{}, forms::ControlKind::Label, page, 240, 750, 1800, 300, "Name"},
        {"Text2", forms::ControlKind::Box, page, 2100, 720, 8400, 360},
        {{}, forms::ControlKind::Label, page, 240, 1170, 1800, 300, "Business Name"},
        {"Text3", forms::ControlKind::Box, page, 2100, 1140, 8400, 360},
        {{}, forms::ControlKind::Label, page, 240, 1590, 1800, 300, "Address"},
        {"Text4", forms::ControlKind::Box, page, 2100, 1560, 8400, 360},
        {{}, forms::ControlKind::Label, page, 240, 2010, 1800, 300, "Contact Number"},
        {"Text5", forms::ControlKind::Box, page, 2100, 1980, 8400, 360},
        {"Command1", forms::ControlKind::Button, page, 7800, 7080, 1400, 420, "Sa&ve"},
        {"Command6", forms::ControlKind::Button, page, 9360, 7080, 1400, 420, "Clo&se"},
    });
    for (const WarrantyArea& area : kWarranties)
        buildWarranty(page, area);

    QWidget* heading = control(QStringLiteral("Heading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    const std::pair<const char*, int> maxLengths[] = {
        {"Text2", 100}, {"Text3", 150}, {"Text4", 200}, {"Text5", 200}};
    // The Box kind has to give a QLineEdit, which is what takes a length limit. Text beyond the
    // limit is cut off, also when code sets it.
    for (const auto& [box, length] : maxLengths)
        qobject_cast<QLineEdit*>(control(QLatin1String(box)))->setMaxLength(length);
}

void STR::buildWarranty(const QString& page, const WarrantyArea& area)
{
    QWidget* group =
        build(forms::ControlSpec(area.group, forms::ControlKind::Group, page, area.left, 2520, 5280,
                                 4440, area.title, forms::Unwatched));
    // The four line boxes stand at 300, 660, 1020 and 1380; the last ends at 1710, just above the
    // body at 1740, which ends at 3900, above the links at 3990.
    int top = 300;
    for (const char* line : area.lines) {
        build(forms::ControlSpec(line, forms::ControlKind::Box, area.group, 120, top, 5040, 330));
        top += 360;
    }
    addControl(new QPlainTextEdit, QLatin1String(area.body), group, 120, 1740, 5040, 2160);
    // Links that act on a click.
    const std::pair<const char*, const char*> links[] = {{area.update, "Update"},
                                                         {area.clear, "Clear"}};
    // The links start at 3600 and 4440 and are 700 wide, so the second ends at 5140, within the
    // group's 5280.
    int left = 3600;
    for (const auto& [name, caption] : links) {
        QWidget* link = build(forms::ControlSpec(name, forms::ControlKind::Label, area.group, left,
                                                 3990, 700, 300, caption, forms::Clickable));
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        left += 840;
    }
}

void STR::buildImages()
{
    const QString page = forms::tabPage(kTabs, 1);
    build({
        {"Frame23", forms::ControlKind::Group, page, 240, 240, 4320, 3360, "Monogram"},
        {"ImgMono", forms::ControlKind::Label, "Frame23", 360, 360, 3600, 2400},
        {"Command9", forms::ControlKind::Button, "Frame23", 2880, 2880, 1200, 380, "Browse"},
        {"Frame2", forms::ControlKind::Group, page, 4800, 240, 4320, 3360, "Signature for invoice"},
        {"ImgSign", forms::ControlKind::Label, "Frame2", 360, 360, 3600, 2400},
        {"Command3", forms::ControlKind::Button, "Frame2", 2880, 2880, 1200, 380, "Browse"},
        {"Command4", forms::ControlKind::Button, page, 9360, 7080, 1400, 420, "Close"},
    });
    for (const char* name : {"ImgMono", "ImgSign"}) {
        auto* image = qobject_cast<QLabel*>(control(QLatin1String(name)));
        // Stretches the picture to the label's size, so its proportions may change.
        image->setScaledContents(true);
        image->setFrameShape(QFrame::Box);
    }
}

void STR::buildGeneral()
{
    const QString page = forms::tabPage(kTabs, 2);
    build({
        {{}, forms::ControlKind::Label, page, 240, 300, 1200, 300, "User Code:"},
        {"Text15", forms::ControlKind::Box, page, 1500, 270, 2400, 360},
        {"Option1", forms::ControlKind::Option, page, 240, 840, 6000, 330,
         "Set the Average cost on purchase"},
        {"Option2", forms::ControlKind::Option, page, 240, 1260, 6000, 330,
         "Use Manual Cost or Last Saved cost"},
        {"Command2", forms::ControlKind::Button, page, 9360, 7080, 1400, 420, "Close"},
    });
}

// Returns true only for a text change of one of the two picture boxes; false says that the change
// was not dealt with here.
bool STR::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    // A picture's text is the file it shows.
    if (aspect != forms::ControlAspect::Text ||
        (name != BusinessInfo::pictureBox(BusinessInfo::Monogram) &&
         name != BusinessInfo::pictureBox(BusinessInfo::Signature)))
        return false;
    auto* image = static_cast<QLabel*>(widget);
    // An empty path clears the box; a file that cannot be read gives a null pixmap, which leaves
    // it blank too.
    const QString path = m_info.screen().text(name);
    if (path.isEmpty())
        image->clear();
    else
        image->setPixmap(QPixmap(path));
    return true;
}

void STR::resizeEvent(QResizeEvent* event)
{
    forms::FormWindow::resizeEvent(event);
    // The tab strip stands centred across the window.
    QWidget* tabs = control(kTabs);
    // A strip 700 pixels wide goes to 150 in a window of 1000; in one of 600 the result is -50,
    // held at 0 so that the left edge stays in view.
    tabs->move(qMax(0, (width() - tabs->width()) / 2), tabs->y());
}

void registerBusinessInfoWindow(WindowRegistry& windows, BusinessInfo::CaptionSetter setMainCaption)
{
    // The factory keeps its own copy of setMainCaption and passes it to each window it makes, so
    // it does not depend on the caller's argument living on.
    windows.registerWindow(
        QStringLiteral("STR"), QStringLiteral("Business Point Information"),
        [setMainCaption](AppSession& session) { return new STR(session, setMainCaption); });
}

} // namespace vz
