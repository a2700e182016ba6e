#pragma once

namespace vz {

// A window whose autosave keeps the work committed on it but not yet saved. The program calls
// it before it ends without unloading its windows, so that nothing committed since the last
// autosave is lost.
class KeepsUnsavedWork {
public:
    virtual ~KeepsUnsavedWork() = default;
    // Writes the autosave copy now, when the window's autosave would write one.
    virtual void keepUnsavedWork() = 0;
};

} // namespace vz
