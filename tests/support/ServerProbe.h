#pragma once

#include <QString>

namespace vz::test {

// How the reachability probe asks a PostgreSQL server. A try that the server does not answer
// within its wait is made again, with twice the wait, for as long as the patience lasts; a
// connection that is refused, or that the server answers with an error, ends the probe at once.
struct ServerProbe {
    QString connectOptions = QStringLiteral("dbname=postgres"); // libpq's key=value words
    int answerMs = 2000; // the first try's wait for the server's answer
    int patienceMs = 0;  // how long tries that get no answer go on; 0: one try
};

// The probe of the test programs: one try of two seconds, or, where the run requires a server,
// tries for as long as a statement of the program waits for a lock.
ServerProbe testServerProbe(bool required);

// Why the server cannot be used, in one line (the connection error, or the waits that got no
// answer); empty when it answered.
QString serverUnreachable(const ServerProbe& probe);

} // namespace vz::test
