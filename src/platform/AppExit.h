#pragma once

namespace vz {

// Ending the program. Several places of the system end the run; they ask through this interface
// so that a test can observe the request instead of losing its process.
class AppExit {
public:
    virtual ~AppExit() = default;
    virtual void requestExit(int code) = 0;
};

// Ends the Qt event loop; a request made before the loop runs takes effect as soon as it starts.
class QtAppExit final : public AppExit {
public:
    void requestExit(int code) override;
};

} // namespace vz
