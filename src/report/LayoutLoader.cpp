/*
 * Turns the JSON text of a report layout into a ReportLayout. parse() reads the page, then the
 * default font, then each band with its controls, and small readers convert the single values.
 * Unknown band names, control types and page sizes and malformed rects stop it with a ReportError,
 * while many absent settings take defaults. load() feeds parse() from the compiled-in resources
 * and keeps each result by name in a table guarded by a mutex.
 */
#include "report/LayoutLoader.h"

#include "report/ReportError.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <algorithm>

namespace vz::LayoutLoader {

namespace {

// Names are looked up in lower case, so the keys of the table must be lower case too: "Section1"
// and "section1" both give the detail band. An unknown name throws, so no band gets a guessed
// kind.
BandKind bandKind(const QString& name)
{
    static const QHash<QString, BandKind> kinds = {
        {"section1", BandKind::Detail},       {"section2", BandKind::PageHeader},
        {"section3", BandKind::PageFooter},   {"section4", BandKind::ReportHeader},
        {"section5", BandKind::ReportFooter}, {"section6", BandKind::GroupHeader},
        {"section7", BandKind::GroupFooter},
    };
    const auto it = kinds.find(name.toLower());
    if (it == kinds.end())
        throw ReportError(QStringLiteral("Unknown report band %1").arg(name));
    return *it;
}

// A control without a "type" arrives here as an empty text, which matches no key, so it throws
// like an unknown type.
ControlKind controlKind(const QString& type)
{
    static const QHash<QString, ControlKind> kinds = {
        {"label", ControlKind::Label},       {"text", ControlKind::TextBox},
        {"function", ControlKind::Function}, {"line", ControlKind::Line},
        {"shape", ControlKind::Shape},       {"image", ControlKind::Image},
        {"barcode", ControlKind::Barcode},
    };
    const auto it = kinds.find(type.toLower());
    if (it == kinds.end())
        throw ReportError(QStringLiteral("Unknown report control type %1").arg(type));
    return *it;
}

// The font passed in supplies the value for each key that is absent or of the wrong type. A
// control with {"bold": true} keeps the family and size of the layout's default font, and one with
// no font at all gets that default unchanged.
ReportFont readFont(const QJsonValue& value, ReportFont font)
{
    const QJsonObject o = value.toObject();
    font.family = o.value("family").toString(font.family);
    font.pointSize = o.value("size").toDouble(font.pointSize);
    font.bold = o.value("bold").toBool(font.bold);
    font.italic = o.value("italic").toBool(font.italic);
    font.underline = o.value("underline").toBool(font.underline);
    return font;
}

QRect readRect(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    // A word among the numbers would read as 0 and hide the control on paper.
    if (a.size() != 4 ||
        !std::all_of(a.begin(), a.end(), [](const QJsonValue& v) { return v.isDouble(); }))
        throw ReportError(QStringLiteral("A report control needs a rect of four numbers"));
    // The last two numbers are a width and a height, not a right and bottom edge: [100, 50, 2000,
    // 300] starts at 100, 50 and is 2000 wide.
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

// The two words must match exactly, in lower case. Any other text, the empty one of an absent
// "align" included, means left.
Qt::Alignment readAlignment(const QString& text)
{
    if (text == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (text == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

ReportControl readControl(const QJsonObject& o, const ReportFont& defaultFont)
{
    ReportControl c;
    c.kind = controlKind(o.value("type").toString());
    c.name = o.value("name").toString();
    c.rect = readRect(o.value("rect"));
    c.caption = o.value("caption").toString();
    c.field = o.value("field").toString();
    c.format = o.value("format").toString();
    // Only the exact word "count" counts; an absent or different value sums.
    c.aggregate = o.value("aggregate").toString() == QLatin1String("count") ? Aggregate::Count
                                                                            : Aggregate::Sum;
    // An absent "align" is allowed, but one that is not a string throws. Without this test a
    // number there would read as an empty text and quietly align left.
    if (o.contains(QStringLiteral("align")) && !o.value("align").isString())
        throw ReportError(QStringLiteral("A report control's align is \"left\", \"center\" or "
                                         "\"right\""));
    c.alignment = readAlignment(o.value("align").toString());
    c.font = readFont(o.value("font"), defaultFont);
    c.visible = o.value("visible").toBool(true);
    c.image = o.value("image").toString();
    c.symbology = o.value("symbology").toString();
    // The control's own initial width serves as the default when the file gives none.
    c.lineWidth = o.value("lineWidth").toInt(c.lineWidth);
    c.wraps = o.value("wraps").toBool(false);
    // A control that wraps also grows, whatever its "grows" says.
    c.grows = c.wraps || o.value("grows").toBool(false);
    c.shrinks = o.value("shrinks").toBool(false);
    c.shownWith = o.value("shownWith").toString();
    // An absent "unbroken" reads as an empty array, so the loop does not run.
    for (const QJsonValue& phrase : o.value("unbroken").toArray())
        c.unbroken << phrase.toString();
    return c;
}

// Like the other lookups, this ignores case and throws for a name it does not know.
QPageSize readPageSize(const QString& name)
{
    static const QHash<QString, QPageSize::PageSizeId> sizes = {{"a4", QPageSize::A4},
                                                                {"a5", QPageSize::A5},
                                                                {"letter", QPageSize::Letter},
                                                                {"legal", QPageSize::Legal},
                                                                {"a3", QPageSize::A3}};
    const auto it = sizes.find(name.toLower());
    if (it == sizes.end())
        throw ReportError(QStringLiteral("Unknown page size %1").arg(name));
    return QPageSize(*it);
}

} // namespace

ReportLayout parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A text that fails to parse gives a document that is no object, so this one test stops both
    // broken JSON and a valid text whose top level is an array.
    if (!doc.isObject())
        throw ReportError(
            QStringLiteral("Report layout is not valid: %1").arg(error.errorString()));
    const QJsonObject root = doc.object();
    ReportLayout layout;
    layout.name = root.value("name").toString();
    layout.title = root.value("title").toString();
    // An absent "page" reads as an empty object, which leads to A4 in portrait below.
    const QJsonObject page = root.value("page").toObject();
    // A roll printer's page has no paper name: its size is given in millimetres.
    if (page.contains(QLatin1String("widthMm")))
        layout.pageSize =
            QPageSize(QSizeF(page.value("widthMm").toDouble(), page.value("heightMm").toDouble()),
                      QPageSize::Millimeter);
    else
        layout.pageSize = readPageSize(page.value("size").toString(QStringLiteral("A4")));
    layout.orientation = page.value("orientation").toString() == QLatin1String("landscape")
                             ? QPageLayout::Landscape
                             : QPageLayout::Portrait;
    // Margins count only when there are exactly four, in the order left, top, right, bottom;
    // otherwise the layout keeps its initial ones.
    const QJsonArray margins = page.value("margins").toArray();
    if (margins.size() == 4)
        layout.margins = QMarginsF(margins.at(0).toDouble(), margins.at(1).toDouble(),
                                   margins.at(2).toDouble(), margins.at(3).toDouble());
    layout.width = root.value("width").toInt();
    // Read before the bands, because every control's font starts from this one.
    const ReportFont font = readFont(root.value("font"), ReportFont());
    for (const QJsonValue& b : root.value("bands").toArray()) {
        const QJsonObject o = b.toObject();
        ReportBand band;
        band.name = o.value("name").toString();
        // The name alone decides the kind, so a band without a name throws here.
        band.kind = bandKind(band.name);
        band.height = o.value("height").toInt();
        band.visible = o.value("visible").toBool(true);
        for (const QJsonValue& c : o.value("controls").toArray())
            band.controls.push_back(readControl(c.toObject(), font));
        // This needs a loop of its own after all controls are read, since a control may be shown
        // with one that comes later in the band. The partner is sought by name, ignoring case, and
        // only in the same band.
        for (const ReportControl& control : band.controls) {
            const auto names = [&](const ReportControl& other) {
                return other.name.compare(control.shownWith, Qt::CaseInsensitive) == 0;
            };
            if (!control.shownWith.isEmpty() &&
                std::none_of(band.controls.begin(), band.controls.end(), names))
                throw ReportError(QStringLiteral("Report control %1 is shown with %2, which %3 "
                                                 "does not hold")
                                      .arg(control.name, control.shownWith, band.name));
        }
        // The band is moved away here, so nothing may read it after this line.
        layout.bands.push_back(std::move(band));
    }
    return layout;
}

ReportLayout load(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, ReportLayout> parsed;
    // The lock is held through reading and parsing, so two threads that ask for the same new
    // layout parse it once. An exception releases it too, and since nothing has been stored by
    // then, the next call for that name tries again.
    QMutexLocker lock(&mutex);
    const auto it = parsed.constFind(name);
    if (it != parsed.constEnd())
        return *it;
    QFile file(QStringLiteral(":/reports/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("There is no report layout %1").arg(name));
    ReportLayout layout = parse(file.readAll());
    // A file without a "name" takes the one it was asked for by, before it goes into the table, so
    // later callers see it as well.
    if (layout.name.isEmpty())
        layout.name = name;
    parsed.insert(name, layout);
    return layout;
}

} // namespace vz::LayoutLoader
