// Client side of the stand-in sensor's control channel (see NavProtocol.h).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

inline constexpr wchar_t kNavPipeName[] = L"\\\\.\\pipe\\TrundleNavSensor";

// Sends one request and reads the reply. False when no sensor is listening or
// it does not answer within timeoutMs (connecting, writing and reading all
// count), or the request is longer than kNavMessageMax.
bool NavRequest(std::string_view request, std::string* reply, DWORD timeoutMs = 2000);
