#pragma once

#include <stdexcept>

namespace vz {

class UiPrompt;
struct DatabaseTarget;

// The user gave up waiting for a busy database during start-up: the program ends quietly.
class StartAbandoned : public std::runtime_error {
public:
    StartAbandoned() : std::runtime_error("the start was given up") {}
};

// Tells that another workstation is writing to the database and asks whether to wait for it:
// true to try again, false to give up.
bool askToWaitForDatabase(UiPrompt& prompt, const DatabaseTarget& target);

} // namespace vz
