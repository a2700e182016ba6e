#pragma once

namespace vz {

class WindowRegistry;

// Registers the invoice posting window under its class name "frmPostInv".
void registerPostingWindow(WindowRegistry& windows);

} // namespace vz
