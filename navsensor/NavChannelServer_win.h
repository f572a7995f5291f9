// Server side of the stand-in sensor's control channel (see NavProtocol.h).
// Each client is served on a thread of its own, a few at a time, with every
// read and write bounded, so that a client that sends nothing or never reads
// its reply holds only its own connection, and only for a moment.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Held by the one process that serves the channel.
inline constexpr wchar_t kNavChannelOwnerName[] = L"Local\\TrundleNavSensorChannel";
// Clients served at the same time; more wait for a free place.
inline constexpr LONG kNavChannelClients = 8;
// How long a client may take to send its request, and to take its reply.
inline constexpr DWORD kNavClientDeadlineMs = 2000;

// Answers one request (at most kNavMessageMax bytes).
using NavRequestHandler = std::string (*)(std::string_view request);

// Serves the channel on the calling thread for as long as the process runs.
// While another process serves it, waits and takes over when that one ends.
// Returns only when the channel cannot be created.
void ServeNavChannel(NavRequestHandler handler);
