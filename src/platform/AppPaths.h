#pragma once

#include <QString>

namespace vz {

// Every fixed path of the program, by a logical name, under two roots:
//  - DATA replaces the program folder: the database, the export folders, backups and archives;
//  - STATE replaces the per-workstation settings folder.
// Tests give both roots as temporary folders.
class AppPaths {
public:
    enum class Path {
        DatabaseFile,      // DATA/Data/QData.db
        DataFolder,        // DATA/Data
        ExcelFolder,       // DATA/Data/Excell
        DsrFolder,         // DATA/Data/DSR
        KebFolder,         // DATA/Data/KEB
        ClosingFolder,     // DATA/Closing
        BackupFolder,      // DATA/DataBase   (c:\DataBase)
        MonoFolder,        // DATA/Mono       (C:\Mono)
        StateFolder,       // STATE
        LoginPasswordFile, // STATE/PWD.sys
        TextStyleFile,     // STATE/LSP.sys
        PrintLocationFile, // STATE/PL.sys
        UnusedWrFile,      // STATE/WR.sys
        ConnectionFile,    // STATE/database.conf
    };

    AppPaths(QString dataRoot, QString stateRoot);

    // The roots of a normal run: the per-user data and config locations.
    static AppPaths standard();

    const QString& dataRoot() const { return m_dataRoot; }
    const QString& stateRoot() const { return m_stateRoot; }

    QString path(Path which) const;

    // A path written with a drive and backslashes, as the settings and defaults keep them
    // ("c:\DataBase\x", "C:\Mono"), or without a drive ("Data\Excell"), becomes the same path
    // under DATA: the drive's root stands for DATA. Returns an empty string when the path would
    // leave DATA (".." parts).
    QString underData(const QString& windowsPath) const;

    // A path under DATA as it is stored in the database (relative, '/' separated); a path outside
    // DATA is returned unchanged.
    QString relativeToData(const QString& absolutePath) const;

    // Creates a folder (with its parents) when missing; false when it cannot be made.
    static bool ensureFolder(const QString& folder);

private:
    QString m_dataRoot;
    QString m_stateRoot;
};

} // namespace vz
