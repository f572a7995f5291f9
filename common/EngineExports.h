// The engine library's exports by name, and the ordinals that its module
// definition gives SetForWindow and UnsetForWindow.
#pragma once

// SetForWindow(const HookParams*): hooks the block's window; answers the
// procedure it replaced, 0 when it hooked nothing.
inline constexpr char kEngineSetExport[] = "SetForWindow";
inline constexpr unsigned kEngineSetOrdinal = 1;
// UnsetForWindow(): unhooks; answers what restoring the procedure answered.
inline constexpr char kEngineUnsetExport[] = "UnsetForWindow";
inline constexpr unsigned kEngineUnsetOrdinal = 2;
// EngineHookProc: the window hook's procedure that answers the agent's
// requests (EngineRequest.h).
inline constexpr char kEngineHookProcExport[] = "EngineHookProc";
