// The names that the programs, the installer and the tests share: the named
// events, the agent's window, the install folder and the files in it. Each
// is written once, as a macro that the resource script and the installer's
// generated names take as it is, and as the constants the code uses
// (char16_t for the portable core, wchar_t for Win32 calls and the tests).
#pragma once

// Named events: the editor (and the watcher) ask the agent to reload; a
// second start (and the installer) ask it to end.
#define TRUNDLE_SETTINGS_EVENT "Trundle_Settings"
#define TRUNDLE_EXIT_EVENT "TrundleAgent_EXIT"

// The agent's hidden window, found by class and title; the title is also the
// caption of the programs' message boxes.
#define TRUNDLE_AGENT_CLASS "TRUNDLE"
#define TRUNDLE_AGENT_TITLE "Trundle"

// The windows of the on-screen wheel and of the editor's frame, which the
// uninstaller closes.
#define TRUNDLE_WHEEL_CLASS "TrundleNavWheel"
#define TRUNDLE_EDITOR_CLASS "TrundleFrameworkFrame"

// The fixed install folder on drive C (the programs find theirs as their own
// folder), the files in it, and each user's folder under the application-data
// folders.
#define TRUNDLE_INSTALL_FOLDER "\\program files\\Trundle"
#define TRUNDLE_USER_FOLDER "Trundle"
#define TRUNDLE_SETTINGS_FILE "settings.dss"
#define TRUNDLE_TEMPLATE_FILE "settings.ins"
#define TRUNDLE_EXCLUSION_FILE "no_process.txt"
#define TRUNDLE_AGENT_FILE "TrundleAgent.exe"
#define TRUNDLE_ENGINE_FILE "TrundleAgent.dll"
#define TRUNDLE_AGENT_LOG_FILE "TrundleAgent.log"
#define TRUNDLE_EDITOR_FILE "TrundleSettings.exe"
// The 32-bit helper and, under its base name beside it, the 32-bit engine.
#define TRUNDLE_HELPER_FILE "TrundleHelper32.exe"
#define TRUNDLE_HELPER_ENGINE_FILE "TrundleHelper32.dll"

#ifndef RC_INVOKED

inline constexpr char16_t kSettingsEventName[] = u"" TRUNDLE_SETTINGS_EVENT;
inline constexpr char16_t kExitEventName[] = u"" TRUNDLE_EXIT_EVENT;
inline constexpr char16_t kAgentWindowClass[] = u"" TRUNDLE_AGENT_CLASS;
inline constexpr char16_t kAgentWindowTitle[] = u"" TRUNDLE_AGENT_TITLE;

inline constexpr char16_t kUserFolderName[] = u"" TRUNDLE_USER_FOLDER;
inline constexpr char16_t kSettingsFileName[] = u"" TRUNDLE_SETTINGS_FILE;
inline constexpr char16_t kTemplateFileName[] = u"" TRUNDLE_TEMPLATE_FILE;
inline constexpr char16_t kExclusionFileName[] = u"" TRUNDLE_EXCLUSION_FILE;
inline constexpr char16_t kAgentFileName[] = u"" TRUNDLE_AGENT_FILE;
inline constexpr char16_t kEngineFileName[] = u"" TRUNDLE_ENGINE_FILE;
inline constexpr char16_t kAgentLogFileName[] = u"" TRUNDLE_AGENT_LOG_FILE;
inline constexpr char16_t kEditorFileName[] = u"" TRUNDLE_EDITOR_FILE;
inline constexpr char16_t kHelperFileName[] = u"" TRUNDLE_HELPER_FILE;

// The same for Win32 calls and the tests; the install folder as the tests
// find it under Wine, on drive C.
inline constexpr wchar_t kSettingsEventNameW[] = L"" TRUNDLE_SETTINGS_EVENT;
inline constexpr wchar_t kExitEventNameW[] = L"" TRUNDLE_EXIT_EVENT;
inline constexpr wchar_t kAgentWindowClassW[] = L"" TRUNDLE_AGENT_CLASS;
inline constexpr wchar_t kAgentWindowTitleW[] = L"" TRUNDLE_AGENT_TITLE;
inline constexpr wchar_t kEditorWindowClassW[] = L"" TRUNDLE_EDITOR_CLASS;
inline constexpr wchar_t kInstallFolderOnC[] = L"C:" TRUNDLE_INSTALL_FOLDER;
inline constexpr wchar_t kSettingsFileNameW[] = L"" TRUNDLE_SETTINGS_FILE;
inline constexpr wchar_t kTemplateFileNameW[] = L"" TRUNDLE_TEMPLATE_FILE;
inline constexpr wchar_t kExclusionFileNameW[] = L"" TRUNDLE_EXCLUSION_FILE;
inline constexpr wchar_t kAgentFileNameW[] = L"" TRUNDLE_AGENT_FILE;
inline constexpr wchar_t kEngineFileNameW[] = L"" TRUNDLE_ENGINE_FILE;
inline constexpr wchar_t kAgentLogFileNameW[] = L"" TRUNDLE_AGENT_LOG_FILE;
inline constexpr wchar_t kEditorFileNameW[] = L"" TRUNDLE_EDITOR_FILE;
inline constexpr wchar_t kHelperFileNameW[] = L"" TRUNDLE_HELPER_FILE;
inline constexpr wchar_t kHelperEngineFileNameW[] = L"" TRUNDLE_HELPER_ENGINE_FILE;

#endif  // RC_INVOKED
