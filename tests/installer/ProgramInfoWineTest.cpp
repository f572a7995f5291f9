// Every program and library of the install list, read from the built files:
// version information with the project's version, and for each program an
// application manifest that Wine's loader takes (common controls 6, per-monitor
// DPI awareness v2, asInvoker, the supported Windows versions).
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallList_win.h"

namespace {

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A program or library of the install list, built.
struct BuiltFile {
  std::string name;
  std::wstring path;
  // The size check comes first because size() - 4 is unsigned: for "a.c" it would wrap and compare
  // would throw. A bare ".exe" does not count, and the comparison is case-sensitive.
  bool IsProgram() const {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
  }
  bool IsLibrary() const {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0;
  }
};

std::vector<BuiltFile> BuiltBinaries() {
  std::vector<BuiltFile> files;
  for (const ListedFile& listed : InstallList(TRUNDLE_INSTALL_LIST)) {
    BuiltFile file{std::string(listed.name.begin(), listed.name.end()), listed.built};
    if (file.IsProgram() || file.IsLibrary()) files.push_back(file);
  }
  return files;
}

std::wstring VersionString(const std::vector<char>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  // The key names one string table, for example \StringFileInfo\040904B0\ProductName; strings
  // stored under another language or code page are not found. The value points into info, and the
  // return copies it.
  std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
      !value)
    return L"<none>";
  return value;
}

std::string ManifestText(const std::wstring& path) {
  // Mapped as data, the file runs no entry point and loads no imports, so programs and libraries
  // are read alike.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return "<not loadable>";
  std::string text = "<none>";
  // Type 24 is RT_MANIFEST. Resource 1 is also the one ProgramContext names, so both checks look
  // at the same manifest.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (found) {
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The resource is not NUL-terminated, so its length comes from SizeofResource. The copy must
    // happen before FreeLibrary unmaps the bytes.
    if (data) text.assign(data, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

// The activation context that Wine's loader builds from a program's manifest.
class ProgramContext {
 public:
  explicit ProgramContext(const std::wstring& path) {
    ACTCTXW context = {};
    context.cbSize = sizeof context;
    // Without this flag lpResourceName is ignored.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    // Failure gives INVALID_HANDLE_VALUE, not null; the destructor and the test compare with that.
    handle = CreateActCtxW(&context);
  }
  ~ProgramContext() {
    if (handle != INVALID_HANDLE_VALUE) ReleaseActCtx(handle);
  }
  std::wstring Setting(const wchar_t* ns, const wchar_t* name) const {
    wchar_t value[64] = L"";
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, handle, ns, name, value, 64, &written)) return L"<none>";
    return value;
  }
  // Where the context sends a program's load of comctl32.dll, or "" when it
  // does not redirect it.
  std::wstring CommonControls() const {
    ULONG_PTR cookie = 0;
    // Activation puts the context on this thread's stack. The section lookup and the path search
    // both use the active context, so they must stay between this call and DeactivateActCtx, which
    // takes the cookie.
    if (!ActivateActCtx(handle, &cookie)) return L"<not activated>";
    ACTCTX_SECTION_KEYED_DATA data = {};
    data.cbSize = sizeof data;
    bool redirected =
        FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                 L"comctl32.dll", &data) != FALSE;
    wchar_t path[MAX_PATH] = L"";
    if (redirected) SearchPathW(nullptr, L"comctl32.dll", nullptr, MAX_PATH, path, nullptr);
    DeactivateActCtx(0, cookie);
    return redirected ? std::wstring(path) : L"";
  }
  // Owned by this object and released once in the destructor, so an object must not be copied.
  HANDLE handle = INVALID_HANDLE_VALUE;
};

TEST(ProgramInfo, EveryProgramAndLibraryCarriesTheProjectsVersionInformation) {
  std::vector<BuiltFile> files = BuiltBinaries();
  // Guards against an empty or shortened list, with which the loop would pass without checking
  // anything.
  ASSERT_GE(files.size(), 6u);
  for (const BuiltFile& file : files) {
    SCOPED_TRACE(file.name);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(file.path.c_str(), &handle);
    ASSERT_GT(size, 0u) << "no version information";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block is the fixed, binary part of the version data; the pointer goes into info and
    // is good only as long as that vector.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first: version 1.2.3 gives 0x00010002 here and 0x00030000 for
    // the low half below.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(TRUNDLE_VERSION_MINOR, TRUNDLE_VERSION_MAJOR)),
              fixed->dwFileVersionMS);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, TRUNDLE_VERSION_PATCH)), fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(static_cast<DWORD>(file.IsProgram() ? VFT_APP : VFT_DLL), fixed->dwFileType);
    EXPECT_EQ(L"Trundle", VersionString(info, L"ProductName"));
    EXPECT_EQ(Widen(TRUNDLE_VERSION), VersionString(info, L"ProductVersion"));
    EXPECT_EQ(VersionString(info, L"ProductVersion"), VersionString(info, L"FileVersion"));
    std::wstring description = VersionString(info, L"FileDescription");
    EXPECT_EQ(0u, description.find(L"Trundle"))
        << "description: " << std::string(description.begin(), description.end());
    EXPECT_EQ(0u, VersionString(info, L"LegalCopyright").find(L"Copyright"));
  }
}

TEST(ProgramInfo, EveryProgramCarriesAManifestThatWineTakes) {
  int programs = 0;
  for (const BuiltFile& file : BuiltBinaries()) {
    SCOPED_TRACE(file.name);
    std::string manifest = ManifestText(file.path);
    if (file.IsLibrary()) {
      // A library that cannot be loaded gives "<not loadable>" and fails here as well.
      EXPECT_EQ("<none>", manifest) << "a library takes its process's manifest";
      continue;
    }
    ++programs;
    // The parts are searched literally, so attribute order, spacing and quotes in the manifest
    // must match them.
    for (const char* part :
         {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
          "PerMonitorV2</dpiAwareness>",
          "level=\"asInvoker\"", "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",
          "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
      EXPECT_NE(std::string::npos, manifest.find(part)) << "missing " << part;
    }
    // The text search shows only that the words are there; building the context shows that the
    // loader can parse them.
    ProgramContext context(file.path);
    ASSERT_NE(INVALID_HANDLE_VALUE, context.handle)
        << "Wine does not take the manifest: " << GetLastError();
    EXPECT_EQ(
        L"PerMonitorV2",
        context.Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"));
    std::wstring comctl = context.CommonControls();
    // The version is part of the side-by-side directory's name in the path. An empty path or "<not
    // activated>" has no such part and fails.
    EXPECT_NE(std::wstring::npos, comctl.find(L"6.0."))
        << "comctl32 of the context: " << std::string(comctl.begin(), comctl.end());
  }
  EXPECT_GE(programs, 4);
}

}  // namespace
