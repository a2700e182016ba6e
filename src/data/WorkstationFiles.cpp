/*
 * Makes, reads and replaces settings files that hold a single line of text. Creation goes through
 * the same writer as later changes, so a new file has the same form as a rewritten one.
 */
#include "data/WorkstationFiles.h"

#include "platform/AppPaths.h"

#include <QFile>
#include <QSaveFile>

namespace vz::WorkstationFiles {

bool createMissing(const AppPaths& paths)
{
    if (!AppPaths::ensureFolder(paths.path(AppPaths::Path::StateFolder)))
        return false;
    const struct {
        AppPaths::Path file;
        const char* line;
    } files[] = {
        {AppPaths::Path::PrintLocationFile, "0"},
        {AppPaths::Path::LoginPasswordFile, ""},
        {AppPaths::Path::TextStyleFile, "5"},
        {AppPaths::Path::UnusedWrFile, "0"},
    };
    bool ok = true;
    for (const auto& f : files) {
        const QString name = paths.path(f.file);
        // The write stands before `&& ok`, so one file that fails does not keep the next ones from
        // being tried, and the failure is still returned.
        if (!QFile::exists(name))
            ok = writeLine(name, QString::fromLatin1(f.line)) && ok;
    }
    return ok;
}

std::optional<QString> readLine(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QString line = QString::fromUtf8(f.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // An empty file gives an empty string, which differs from the nullopt of a file that cannot be
    // opened.
    return line;
}

bool writeLine(const QString& file, const QString& line)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(line.toUtf8());
    f.write("\n");
    // A failed write makes the commit fail too, so the results of the writes above need no check.
    return f.commit();
}

} // namespace vz::WorkstationFiles
