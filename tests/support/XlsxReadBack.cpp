/*
 * Reads a saved .xlsx workbook back through the external unzip program, so that code can ask what
 * its first sheet holds and how it looks. The constructor does all the reading: the sheet, shared
 * strings and styles parts are unpacked, then parsed into lists and maps that the const queries
 * look up without touching the file again. A cell keeps only a style number, which formatOf turns
 * into a cell format, whose own numbers lead on to the format codes, fonts and borders. Rows and
 * columns count from 1, as in the sheet. A failure is left as text in m_error.
 */
#include "support/XlsxReadBack.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace vz::test {

namespace {

// "H12" -> (12, 8)
QPair<int, int> cellPlace(QStringView reference)
{
    // The letters are a base 26 number without a zero, A being 1 and Z 26: "AB7" gives 1 * 26 + 2
    // = 28, so (7, 28). The row comes first in the pair because the cells are sorted by it, which
    // lastRow relies on.
    int column = 0;
    int i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    return {reference.mid(i).toInt(), column};
}

} // namespace

XlsxReadBack::XlsxReadBack(const QString& path)
{
    const QByteArray sheet = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (!ok())
        return;
    // A workbook without texts has no shared strings part; its absence is no error.
    const QString sheetError = m_error;
    // The strings must be in place before readSheet, which swaps each string index for its text as
    // it goes. Styles are looked up only when a query asks.
    readSharedStrings(part(path, QStringLiteral("xl/sharedStrings.xml")));
    readStyles(part(path, QStringLiteral("xl/styles.xml")));
    m_error = sheetError;
    readSheet(sheet);
}

QByteArray XlsxReadBack::part(const QString& path, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    // A program that can't be started, one that runs past 30 seconds and one that reports a
    // failure all end here, with an empty result and the reason in m_error.
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit ||
        unzip.exitCode() != 0) {
        m_error = QStringLiteral("unzip -p %1 %2 failed: %3 %4")
                      .arg(path, name, unzip.errorString(),
                           QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

void XlsxReadBack::readSharedStrings(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        // A string with mixed formatting is split into several t elements, which are joined until
        // its si closes. An empty si is still added, since cells refer to strings by position.
        if (reader.isStartElement() && reader.name() == u"si")
            current.clear();
        else if (reader.isStartElement() && reader.name() == u"t")
            current += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == u"si")
            m_sharedStrings << current;
    }
}

void XlsxReadBack::readStyles(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    bool inCellFormats = false;
    QStringList edges; // the styles of the border being read
    while (!reader.atEnd()) {
        reader.readNext();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.isStartElement() && reader.name() == u"numFmt") {
            m_formatCodes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                 attributes.value(QLatin1String("formatCode")).toString());
        } else if (reader.isStartElement() && reader.name() == u"font") {
            m_boldFonts << false;
        } else if (reader.isStartElement() && reader.name() == u"b" && !m_boldFonts.isEmpty()) {
            // A bare b element means bold; only an explicit val of 0 turns it off.
            m_boldFonts.last() = attributes.value(QLatin1String("val")) != u"0";
        } else if (reader.isStartElement() && reader.name() == u"border") {
            edges.clear();
        } else if (reader.isStartElement() &&
                   (reader.name() == u"left" || reader.name() == u"right" ||
                    reader.name() == u"top" || reader.name() == u"bottom")) {
            edges << attributes.value(QLatin1String("style")).toString();
        } else if (reader.isEndElement() && reader.name() == u"border") {
            // Four thin edges shrink to the single entry "thin", while a thin left edge beside
            // three edges without a style leaves two entries and reads as "mixed". A border
            // without any edge style gives an empty string.
            edges.removeDuplicates();
            m_borders << (edges.isEmpty()     ? QString()
                          : edges.size() == 1 ? edges.first()
                                              : QStringLiteral("mixed"));
        } else if (reader.name() == u"cellXfs") {
            // Only the xf entries inside cellXfs are numbered by a cell's s attribute; those
            // elsewhere in the part, as in cellStyleXfs, would shift the positions.
            inCellFormats = reader.isStartElement();
        } else if (inCellFormats && reader.isStartElement() && reader.name() == u"xf") {
            m_styleFormats << CellFormat{attributes.value(QLatin1String("numFmtId")).toInt(),
                                         attributes.value(QLatin1String("fontId")).toInt(),
                                         attributes.value(QLatin1String("borderId")).toInt(),
                                         {}};
        } else if (inCellFormats && reader.isStartElement() && reader.name() == u"alignment" &&
                   !m_styleFormats.isEmpty()) {
            m_styleFormats.last().alignment =
                attributes.value(QLatin1String("horizontal")).toString();
        }
    }
}

void XlsxReadBack::readColumns(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const Column column{attributes.value(QLatin1String("width")).toDouble(),
                        attributes.value(QLatin1String("style")).toInt()};
    const int last = attributes.value(QLatin1String("max")).toInt();
    // One col element can cover a run of columns: min 2 and max 4 store the same width and style
    // for 2, 3 and 4.
    for (int index = attributes.value(QLatin1String("min")).toInt(); index <= last; ++index)
        m_columns.insert(index, column);
}

void XlsxReadBack::readSheet(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QPair<int, int> place;
    Cell cell;
    QString type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"col") {
            readColumns(reader);
        } else if (reader.isStartElement() && reader.name() == u"c") {
            place = cellPlace(reader.attributes().value(QLatin1String("r")));
            type = reader.attributes().value(QLatin1String("t")).toString();
            cell = Cell();
            cell.style = reader.attributes().value(QLatin1String("s")).toInt();
            // Any type other than the two text ones counts as a number until an f element shows
            // the cell to be a formula.
            cell.type =
                type == u"s" || type == u"inlineStr" ? Cell::Type::Text : Cell::Type::Number;
        } else if (reader.isStartElement() && reader.name() == u"f") {
            cell.type = Cell::Type::Formula;
            cell.formula = QLatin1Char('=') + reader.readElementText();
        } else if (reader.isStartElement() && (reader.name() == u"v" || reader.name() == u"t")) {
            const QString value = reader.readElementText();
            // For a shared string the element holds an index into m_sharedStrings, otherwise the
            // value itself. For a formula this is its stored result, kept beside the formula text.
            cell.value = type == u"s" ? m_sharedStrings.value(value.toInt()) : value;
        } else if (reader.isEndElement() && reader.name() == u"c") {
            m_cells.insert(place, cell);
        }
    }
    // Broken XML ends the loop early, so the cells read up to that point stay in the map along
    // with the error.
    if (reader.hasError())
        m_error = QStringLiteral("sheet XML: ") + reader.errorString();
}

std::optional<XlsxReadBack::Cell> XlsxReadBack::cell(int row, int column) const
{
    const auto found = m_cells.constFind({row, column});
    if (found == m_cells.cend())
        return std::nullopt;
    return *found;
}

QString XlsxReadBack::row(int row, int columns) const
{
    QStringList values;
    for (int column = 1; column <= columns; ++column) {
        const std::optional<Cell> c = cell(row, column);
        // A missing cell keeps its place as an empty text, and a formula shows its text instead of
        // its result: "Total||=B1+B2" for three columns with the second absent.
        values << (!c ? QString() : c->type == Cell::Type::Formula ? c->formula : c->value);
    }
    return values.join(QLatin1Char('|'));
}

bool XlsxReadBack::isNumber(int row, int column) const
{
    const std::optional<Cell> c = cell(row, column);
    return c && c->type == Cell::Type::Number;
}

int XlsxReadBack::lastRow() const
{
    return m_cells.isEmpty() ? 0 : m_cells.lastKey().first;
}

const XlsxReadBack::CellFormat* XlsxReadBack::formatOf(int row, int column) const
{
    const std::optional<Cell> c = cell(row, column);
    // A cell absent from the sheet is taken to have style 0. The pointer leads into
    // m_styleFormats, and is null when the style number lies past its end.
    const int style = c ? c->style : 0;
    return style < m_styleFormats.size() ? &m_styleFormats.at(style) : nullptr;
}

QString XlsxReadBack::numberFormat(int row, int column) const
{
    const CellFormat* format = formatOf(row, column);
    // Only codes declared by a numFmt element are known here; any other format number reads as
    // General.
    return m_formatCodes.value(format ? format->numberFormat : 0, QStringLiteral("General"));
}

bool XlsxReadBack::isBold(int row, int column) const
{
    const CellFormat* format = formatOf(row, column);
    return format && m_boldFonts.value(format->font);
}

QString XlsxReadBack::alignment(int row, int column) const
{
    const CellFormat* format = formatOf(row, column);
    return format ? format->alignment : QString();
}

QString XlsxReadBack::border(int row, int column) const
{
    const CellFormat* format = formatOf(row, column);
    return format ? m_borders.value(format->border) : QString();
}

double XlsxReadBack::columnWidth(int column) const
{
    // Stored with the cell's padding in the default font (a character 7 pixels, the padding 5):
    // back to the characters Excel shows.
    const double stored = m_columns.value(column).width;
    // A stored width of 10.7109375 is 74.98 pixels, rounded to 75; less the padding that is 70, or
    // 10 characters.
    return stored > 0 ? (qRound(stored * 7) - 5) / 7.0 : 0;
}

QString XlsxReadBack::columnAlignment(int column) const
{
    // Takes the style set on the column itself, which can differ from that of the cells in it.
    const int style = m_columns.value(column).style;
    return style < m_styleFormats.size() ? m_styleFormats.at(style).alignment : QString();
}

} // namespace vz::test
