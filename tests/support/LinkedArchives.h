#pragma once

#include "platform/AppPaths.h"
#include "report/Formatter.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

// The closed periods' archives reached from the delivered backup folder by a symbolic link, as a
// careless set-up leaves them: the backups must refuse the folder and leave every archive as it
// is.
namespace vz::test {

enum class BackupLink { ToClosing, ToArchiveDay };

class LinkedArchives {
public:
    // DATA/Closing holds the archives of the days 11 and 1 before `today` (the first among the
    // old day folders the day's backup removes); DATA/DataBase is made a link to `Closing` or to
    // the newer archive's folder.
    LinkedArchives(const AppPaths& paths, const QDate& today, BackupLink link)
        : m_closing(paths.path(AppPaths::Path::ClosingFolder))
    {
        for (int daysBefore : {11, 1}) {
            const QString folder =
                m_closing + QLatin1Char('/') + dayName(today.addDays(-daysBefore));
            QDir().mkpath(folder);
            QFile archive(folder + QStringLiteral("/QData.db"));
            if (archive.open(QIODevice::WriteOnly))
                archive.write("the books of a closed period, " + folder.toUtf8());
            archive.close();
            QFile::setPermissions(archive.fileName(), QFile::ReadOwner);
        }
        const QString target = link == BackupLink::ToClosing
                                   ? m_closing
                                   : m_closing + QLatin1Char('/') + dayName(today.addDays(-1));
        m_linked = QFile::link(target, paths.path(AppPaths::Path::BackupFolder));
        m_before = contents();
    }

    static QString dayName(const QDate& day)
    {
        return Formatter::formatDate(day, QStringLiteral("dd-MMM-yyyy"));
    }

    bool linked() const { return m_linked; }

    // Every entry under Closing, hidden ones too, with the bytes of each file.
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(m_closing,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            found.insert(QDir(m_closing).relativeFilePath(path),
                         it.fileInfo().isFile() && file.open(QIODevice::ReadOnly)
                             ? file.readAll()
                             : QByteArrayLiteral("(folder)"));
        }
        return found;
    }
    // True when the archives are as they were made, byte for byte, with nothing added.
    bool untouched() const { return contents() == m_before; }

private:
    QString m_closing;
    bool m_linked = false;
    QMap<QString, QByteArray> m_before;
};

} // namespace vz::test
