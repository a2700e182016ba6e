#pragma once

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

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

private:
    QByteArray part(const QString& path, const QString& name);
    void readSharedStrings(const QByteArray& xml);
    void readStyles(const QByteArray& xml);
    void readSheet(const QByteArray& xml);

    QString m_error;
    QStringList m_sharedStrings;
    QList<int> m_styleFormats;         // cellXfs index -> numFmtId
    QHash<int, QString> m_formatCodes; // numFmtId -> format code (custom ones)
    QMap<QPair<int, int>, Cell> m_cells;
};

} // namespace vz::test
