#include "shell/STR.h"

#include "data/KeyFilters.h"
#include "forms/WindowRegistry.h"
#include "platform/KeyFilterInstaller.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vz {

namespace {

QLineEdit* lineBox(const char* name, int maxLength = 32767)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}

QPushButton* button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* clickableLabel(const char* name, const QString& caption, QObject* filter)
{
    auto* label = new QLabel(caption);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    label->installEventFilter(filter);
    return label;
}

QLabel* pictureBox(const char* name)
{
    auto* image = new QLabel;
    image->setObjectName(QString::fromLatin1(name));
    image->setFixedSize(240, 160);
    image->setScaledContents(true);
    image->setFrameShape(QFrame::Box);
    return image;
}

// A warranty area: four line boxes, the body, and its "Update" and "Clear" labels.
QGroupBox* warrantyArea(const QString& title, const QList<const char*>& lines, const char* body,
                        QLabel* update, QLabel* clear)
{
    auto* area = new QGroupBox(title);
    auto* layout = new QVBoxLayout(area);
    for (const char* line : lines)
        layout->addWidget(lineBox(line));
    auto* bodyBox = new QPlainTextEdit;
    bodyBox->setObjectName(QString::fromLatin1(body));
    layout->addWidget(bodyBox, 1);
    auto* links = new QHBoxLayout;
    links->addStretch(1);
    links->addWidget(update);
    links->addWidget(clear);
    layout->addLayout(links);
    return area;
}

} // namespace

STR::STR(AppSession& session, BusinessInfo::CaptionSetter setMainCaption, QWidget* parent)
    : QWidget(parent), m_logic(session, std::move(setMainCaption))
{
    setObjectName(QStringLiteral("STR"));
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SST"));
    tabs->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    tabs->addTab(buildGeneralInformation(), QStringLiteral("&General Information"));
    tabs->addTab(buildImages(), QStringLiteral("Images"));
    tabs->addTab(buildGeneral(), QStringLiteral("General"));

    // The tab strip stands centred across the window.
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(tabs);
    outer->addStretch(1);

    for (const QString& name : BusinessInfo::boxNames()) {
        if (auto* box = findChild<QLineEdit*>(name))
            connect(box, &QLineEdit::textChanged, this,
                    [this, name](const QString& text) { m_logic.setText(name, text); });
        else if (auto* body = findChild<QPlainTextEdit*>(name))
            connect(body, &QPlainTextEdit::textChanged, this,
                    [this, name, body] { m_logic.setText(name, body->toPlainText()); });
    }

    m_logic.load();
    showTexts();
    showPictures();
    (m_logic.averageCost() ? m_averageCost : m_manualCost)->setChecked(true);
}

QWidget* STR::buildGeneralInformation()
{
    auto* page = new QWidget;
    auto* heading = new QLabel(QStringLiteral("BUSINESS POINT INFORMATION"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    auto* business = new QGridLayout;
    const QList<std::pair<const char*, QString>> boxes = {
        {"Text2", QStringLiteral("Name")},
        {"Text3", QStringLiteral("Business Name")},
        {"Text4", QStringLiteral("Address")},
        {"Text5", QStringLiteral("Contact Number")}};
    const QHash<QString, int> maxLengths = {
        {"Text2", 100}, {"Text3", 150}, {"Text4", 200}, {"Text5", 200}};
    int row = 0;
    for (const auto& [name, caption] : boxes) {
        QLineEdit* box = lineBox(name, maxLengths.value(QString::fromLatin1(name)));
        box->installEventFilter(this);
        business->addWidget(new QLabel(caption), row, 0);
        business->addWidget(box, row, 1);
        ++row;
    }

    auto* warranties = new QHBoxLayout;
    warranties->addWidget(warrantyArea(QStringLiteral("Warranty1:"),
                                       {"Text6", "Text7", "Text8", "Text1"}, "Text9",
                                       clickableLabel("Label4", QStringLiteral("Update"), this),
                                       clickableLabel("Label5", QStringLiteral("Clear"), this)));
    warranties->addWidget(warrantyArea(QStringLiteral("Warranty2:"),
                                       {"Text13", "Text12", "Text11", "Text14"}, "Text10",
                                       clickableLabel("Label10", QStringLiteral("Update"), this),
                                       clickableLabel("Label9", QStringLiteral("Clear"), this)));

    QPushButton* save = button("Command1", QStringLiteral("Sa&ve"));
    QPushButton* close = button("Command6", QStringLiteral("Clo&se"));
    connect(save, &QPushButton::clicked, this, [this] {
        m_logic.save();
        showTexts();
    });
    connect(close, &QPushButton::clicked, this, &STR::closeWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addLayout(business);
    layout->addLayout(warranties, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* STR::buildImages()
{
    auto* page = new QWidget;
    m_monogram = pictureBox("ImgMono");
    m_signature = pictureBox("ImgSign");
    const auto frame = [this](const char* name, const QString& title, QLabel* image,
                              const char* browseName, int which) {
        auto* box = new QGroupBox(title);
        box->setObjectName(QString::fromLatin1(name));
        QPushButton* browse = button(browseName, QStringLiteral("Browse"));
        connect(browse, &QPushButton::clicked, this, [this, which] {
            m_logic.StoreBusinessPicture(which);
            showPictures();
        });
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(image, 0, Qt::AlignCenter);
        layout->addWidget(browse, 0, Qt::AlignRight);
        return box;
    };
    QPushButton* close = button("Command4", QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &STR::closeWindow);

    auto* frames = new QHBoxLayout;
    frames->addWidget(frame("Frame23", QStringLiteral("Monogram"), m_monogram, "Command9",
                            BusinessInfo::Monogram));
    frames->addWidget(frame("Frame2", QStringLiteral("Signature for invoice"), m_signature,
                            "Command3", BusinessInfo::Signature));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(frames);
    layout->addStretch(1);
    layout->addWidget(close, 0, Qt::AlignRight);
    return page;
}

QWidget* STR::buildGeneral()
{
    auto* page = new QWidget;
    QLineEdit* userCode = lineBox("Text15");
    installKeyFilter(userCode, DigitsOnly);
    userCode->installEventFilter(this);
    m_averageCost = new QRadioButton(QStringLiteral("Set the Average cost on purchase"));
    m_averageCost->setObjectName(QStringLiteral("Option1"));
    m_manualCost = new QRadioButton(QStringLiteral("Use Manual Cost or Last Saved cost"));
    m_manualCost->setObjectName(QStringLiteral("Option2"));
    connect(m_averageCost, &QRadioButton::clicked, this, [this] { m_logic.chooseAverageCost(); });
    connect(m_manualCost, &QRadioButton::clicked, this, [this] { m_logic.chooseManualCost(); });
    QPushButton* close = button("Command2", QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &STR::closeWindow);

    auto* code = new QHBoxLayout;
    code->addWidget(new QLabel(QStringLiteral("User Code:")));
    code->addWidget(userCode);
    code->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(code);
    layout->addWidget(m_averageCost);
    layout->addWidget(m_manualCost);
    layout->addStretch(1);
    layout->addWidget(close, 0, Qt::AlignRight);
    return page;
}

bool STR::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const auto move = BusinessInfo::focusMove(name, key->key())) {
            if (auto* box = findChild<QLineEdit*>(move->target)) {
                box->setFocus();
                if (move->selectAll)
                    box->selectAll();
            } else if (auto* target = findChild<QPushButton*>(move->target);
                       target && target->isEnabled()) {
                target->setFocus();
            }
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && name == QLatin1String("Text15")) {
        // Switching to another program or opening a menu does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_logic.userCodeLostFocus();
            showTexts();
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (name == QLatin1String("Label4") || name == QLatin1String("Label10")) {
            m_logic.updateWarranty(name == QLatin1String("Label4") ? 1 : 2);
            showTexts();
        } else if (name == QLatin1String("Label5") || name == QLatin1String("Label9")) {
            m_logic.clearWarranty(name == QLatin1String("Label5") ? 1 : 2);
            showTexts();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void STR::showTexts()
{
    for (const QString& name : BusinessInfo::boxNames()) {
        const QString text = m_logic.text(name);
        if (auto* box = findChild<QLineEdit*>(name)) {
            if (box->text() != text)
                box->setText(text);
        } else if (auto* body = findChild<QPlainTextEdit*>(name)) {
            if (body->toPlainText() != text)
                body->setPlainText(text);
        }
    }
}

void STR::showPictures()
{
    const auto show = [](QLabel* image, const QString& path) {
        if (path.isEmpty())
            image->clear();
        else
            image->setPixmap(QPixmap(path));
    };
    show(m_monogram, m_logic.picture(BusinessInfo::Monogram));
    show(m_signature, m_logic.picture(BusinessInfo::Signature));
}

void STR::closeWindow()
{
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

void registerBusinessInfoWindow(WindowRegistry& windows, BusinessInfo::CaptionSetter setMainCaption)
{
    windows.registerWindow(
        QStringLiteral("STR"), QStringLiteral("Business Point Information"),
        [setMainCaption](AppSession& session) { return new STR(session, setMainCaption); });
}

} // namespace vz
