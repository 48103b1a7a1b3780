#pragma once
namespace rb {
// Installs the debug overlay's wire layers: every active collider, the
// navigation mesh and each agent's path (drawn while the overlay shows).
void registerDebugOverlay();
}  // namespace rb
