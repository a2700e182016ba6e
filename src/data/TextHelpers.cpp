#include "data/DbHelpers.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace vz {

QString ReplaceAll(const QString& source, const QString& find, const QString& replacement)
{
    // An empty find would otherwise insert the replacement between every character.
    if (source.isEmpty() || find.isEmpty() || replacement == find)
        return source;
    QString result = source;
    return result.replace(find, replacement, Qt::CaseSensitive);
}

QString ToProperCase(const QString& text, OtherLetters others)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else if (others == OtherLetters::InWord && c.isLetter()) {
            // Letters beyond a..z (accented ones) keep their case but belong to the word.
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return result;
}

void RenameInFolder(const QString& folder, const QString& find, const QString& replacement)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');

    // The file the renaming would produce is cleared out of the way first, read-only or not.
    const QString target = path + replacement + QStringLiteral(".jpg");
    if (QFile::exists(target)) {
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        if (!QFile::remove(target))
            throw std::runtime_error("Cannot delete " + target.toStdString());
    }

    // Normal files only: hidden ones and folders are left alone.
    const QStringList names = QDir(path).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString renamed = ReplaceAll(name, find, replacement);
        if (renamed != name && !QFile::rename(path + name, path + renamed))
            throw std::runtime_error("Cannot rename " + (path + name).toStdString() + " to " +
                                     renamed.toStdString());
    }
}

} // namespace vz
