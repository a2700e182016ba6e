#pragma once

#include <QString>
#include <stdexcept>

namespace vz {

class UiPrompt;
struct DatabaseTarget;
struct StartupProblem;

// The user gave up waiting for a busy database during start-up: the program ends quietly.
class StartAbandoned : public std::runtime_error {
public:
    StartAbandoned() : std::runtime_error("the start was given up") {}
};

// Tells that another workstation is writing to the database and asks whether to wait for it:
// true to try again, false to give up.
bool askToWaitForDatabase(UiPrompt& prompt, const DatabaseTarget& target);

// The "Data Validation" box that ends a start: the error's number (0 when it has none), two blanks
// and its description.
void showDataValidation(UiPrompt& prompt, const QString& number, const QString& description);
// A database problem's description for that box: the engine's words, then the database named and
// what to do about it.
QString describeProblem(const StartupProblem& problem, const DatabaseTarget& target);

} // namespace vz
