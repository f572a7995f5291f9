// The channel between the agent and its 32-bit helper: a message pipe that
// the agent makes for one helper it starts, under a name no one else has,
// that only this user's local processes may open. The helper is started as
//   "<helper path>" <pipe name> <agent process id>
// connects, checks that the pipe's server is that agent, answers the
// agent's requests (HelperProtocol.h) one at a time, and ends when the
// agent closes its end or ends.
#pragma once

#include <windows.h>

#include <cstdint>

inline constexpr wchar_t kHelperPipePrefix[] = L"\\\\.\\pipe\\TrundleHelper32-";
// How long a started helper may take to connect.
inline constexpr DWORD kHelperConnectMs = 10000;
// How long the agent waits for an answer: a request makes at most one call
// into a program, bounded by the deadline of the agent's own calls, and the
// helper's own work is short beside it.
inline constexpr DWORD kHelperAnswerSlackMs = 2000;

// One read or write on an overlapped pipe, waited for up to timeoutMs (or
// INFINITE); false when it failed (*error) or missed the deadline
// (ERROR_TIMEOUT; the operation is cancelled). *done: the bytes moved.
bool PipeTransfer(HANDLE pipe, bool write, void* data, DWORD size, DWORD timeoutMs, DWORD* done,
                  DWORD* error);
