#pragma once

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

class QXmlStreamReader;

namespace vz::test {

// Reads the cells of the first worksheet of an .xlsx workbook back, for tests of written
// workbooks. The parts are taken out of the zip by the `unzip` tool.
class XlsxReadBack {
public:
    struct Cell {
        enum class Type { Number, Text, Formula } type = Type::Number;
        QString value;   // the number as stored, or the text
        QString formula; // with its leading '='
        int style = 0;
    };

    explicit XlsxReadBack(const QString& path);

    // False with error() when the workbook could not be read.
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    std::optional<Cell> cell(int row, int column) const;
    // A row's cells 1..columns joined by '|': texts and numbers as stored, formulas as "=...",
    // empty cells as "".
    QString row(int row, int columns = 8) const;
    bool isNumber(int row, int column) const;
    // The last row that holds a cell; 0 for an empty sheet.
    int lastRow() const;
    // The number format of a cell's style ("General" without one).
    QString numberFormat(int row, int column) const;
    bool isBold(int row, int column) const;
    // The horizontal alignment of a cell's style ("left", "center", "right"; "" for general).
    QString alignment(int row, int column) const;
    // The border style of a cell's four edges when they share one ("thin", "hair"; "" for none),
    // else "mixed".
    QString border(int row, int column) const;
    // A column's width in characters as Excel shows it (0 when it has none), and the alignment
    // of its own style.
    double columnWidth(int column) const;
    QString columnAlignment(int column) const;

private:
    QByteArray part(const QString& path, const QString& name);
    void readSharedStrings(const QByteArray& xml);
    void readStyles(const QByteArray& xml);
    void readSheet(const QByteArray& xml);

    QString m_error;
    QStringList m_sharedStrings;
    struct CellFormat {
        int numberFormat = 0;
        int font = 0;
        int border = 0;
        QString alignment;
    };
    struct Column {
        double width = 0;
        int style = 0;
    };
    const CellFormat* formatOf(int row, int column) const;
    void readColumns(QXmlStreamReader& reader);

    QList<CellFormat> m_styleFormats; // by cellXfs index
    QList<bool> m_boldFonts;          // by font index
    QStringList m_borders;            // by border index, as border() tells it
    QMap<int, Column> m_columns;
    QHash<int, QString> m_formatCodes; // numFmtId -> format code (custom ones)
    QMap<QPair<int, int>, Cell> m_cells;
};

} // namespace vz::test
