/*
 * Turns logical names and stored Windows paths into paths under the two roots, and absolute paths
 * back into relative ones. It works on text alone except in `ensureFolder`, so a returned path
 * need not exist.
 */
#include "platform/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace vz {

// `cleanPath` takes off a trailing slash, which the appended "/..." parts and the prefix test in
// `relativeToData` rely on.
AppPaths::AppPaths(QString dataRoot, QString stateRoot)
    : m_dataRoot(QDir::cleanPath(std::move(dataRoot))),
      m_stateRoot(QDir::cleanPath(std::move(stateRoot)))
{
}

AppPaths AppPaths::standard()
{
    const QString data =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vazadaro";
    const QString state =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/VazaDaro";
    return AppPaths(data, state);
}

// The switch has no default, so a compiler can warn about an enumerator left out.
QString AppPaths::path(Path which) const
{
    switch (which) {
    case Path::DatabaseFile:
        return m_dataRoot + "/Data/QData.db";
    case Path::DataFolder:
        return m_dataRoot + "/Data";
    case Path::ExcelFolder:
        return m_dataRoot + "/Data/Excell";
    case Path::DsrFolder:
        return m_dataRoot + "/Data/DSR";
    case Path::KebFolder:
        return m_dataRoot + "/Data/KEB";
    case Path::ClosingFolder:
        return m_dataRoot + "/Closing";
    case Path::BackupFolder:
        return m_dataRoot + "/DataBase";
    case Path::MonoFolder:
        return m_dataRoot + "/Mono";
    case Path::StateFolder:
        return m_stateRoot;
    case Path::LoginPasswordFile:
        return m_stateRoot + "/PWD.sys";
    case Path::TextStyleFile:
        return m_stateRoot + "/LSP.sys";
    case Path::PrintLocationFile:
        return m_stateRoot + "/PL.sys";
    case Path::UnusedWrFile:
        return m_stateRoot + "/WR.sys";
    case Path::ConnectionFile:
        return m_stateRoot + "/database.conf";
    }
    return {};
}

// "c:\DataBase\x" becomes "/DataBase/x", then "DataBase/x", and is joined to DATA. A bare "C:\" or
// an empty text gives DATA itself.
QString AppPaths::underData(const QString& windowsPath) const
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Drop a drive ("c:") and the leading separator: the drive root stands for DATA.
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter())
        p = p.mid(2);
    while (p.startsWith(QLatin1Char('/')))
        p = p.mid(1);
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& part : parts) {
        // Refused wherever it stands, even in "a/../b", which would stay inside.
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            kept << part;
    }
    // One canonical spelling per folder of the program.
    static const QStringList known = {"Data",    "Excell",   "DSR", "KEB",
                                      "Closing", "DataBase", "Mono"};
    // Case matters on many file systems: "data\EXCELL" must find "Data/Excell". Parts at any depth
    // are respelled, not just the first.
    for (QString& part : kept) {
        for (const QString& name : known) {
            if (part.compare(name, Qt::CaseInsensitive) == 0)
                part = name;
        }
    }
    return kept.isEmpty() ? m_dataRoot : m_dataRoot + QLatin1Char('/') + kept.join('/');
}

QString AppPaths::relativeToData(const QString& absolutePath) const
{
    const QString clean = QDir::cleanPath(absolutePath);
    if (clean == m_dataRoot)
        return QStringLiteral(".");
    // The added slash keeps a sibling such as "/d/vazadaro2" from passing as inside "/d/vazadaro".
    if (clean.startsWith(m_dataRoot + QLatin1Char('/')))
        return clean.mid(m_dataRoot.size() + 1);
    return absolutePath;
}

bool AppPaths::ensureFolder(const QString& folder)
{
    return QDir().mkpath(folder);
}

} // namespace vz
