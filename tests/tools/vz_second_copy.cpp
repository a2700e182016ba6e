// Another copy of the program on the same SQLite file, as a second program on this machine or the
// sqlite3 shell would be: opens the file, adds its mark to table Visits, prints every mark there
// in the order written, one a line, and ends, closing the file as the last connection of its
// process. Exit code 2 when the file could not be opened, written or read.

#include "data/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace vz;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{"sqlite", "The SQLite file.", "file"}, {"mark", "The text this visit adds.", "text"}});
    parser.process(app);
    DatabaseTarget target;
    target.sqliteFile = parser.value("sqlite");
    try {
        auto db = Database::open(target);
        db->exec(QStringLiteral("INSERT INTO Visits (Mark) VALUES (?)"),
                 {Value(parser.value("mark"))});
        QSqlQuery marks = db->exec(QStringLiteral("SELECT Mark FROM Visits ORDER BY rowid"));
        while (marks.next())
            std::printf("%s\n", qPrintable(marks.value(0).toString()));
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAILED: %s\n", e.what());
        return 2;
    }
    return 0;
}
