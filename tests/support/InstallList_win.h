// The install folder laid out as the installer lays it out: from the list of
// its files that the build writes (install-files.txt, made from
// installer/InstallFiles.txt, which tools/install.sh reads too), so that a
// file added to the list reaches every test and benchmark.
#pragma once

#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "FileBytes_win.h"
#include "HostPath.h"
#include "WineTestSupport_win.h"

// One line of the list: the installed name, the built file (a Windows path),
// and whether a reinstall keeps the file the user edits.
struct ListedFile {
  std::wstring name;
  std::wstring built;
  bool keep = false;
};

// The list at listPath, a path of the Linux file system; empty when it
// cannot be read.
inline std::vector<ListedFile> InstallList(const char* listPath) {
  std::vector<ListedFile> files;
  std::istringstream list(ReadFileBytes(HostPath(listPath)).value_or(""));
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string name, built, keep;
    std::getline(fields, name, '\t');
    std::getline(fields, built, '\t');
    std::getline(fields, keep, '\t');
    if (!name.empty())
      files.push_back(
          {std::wstring(name.begin(), name.end()), HostPath(built.c_str()), keep == "keep"});
  }
  return files;
}

// Copies the listed files into folder, made when missing; a kept file only
// where there is none yet, as tools/install.sh does. A copy is tried again
// for a while: a program that an earlier test ended may still have the
// engine mapped for a moment. Empty on success, else what failed.
inline std::wstring InstallListedFiles(const char* listPath, const std::wstring& folder) {
  std::vector<ListedFile> files = InstallList(listPath);
  if (files.empty()) return L"no install list";
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const ListedFile& file : files) {
    const std::wstring to = folder + L"\\" + file.name;
    if (file.keep && GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    if (!WaitUntil([&] { return CopyFileW(file.built.c_str(), to.c_str(), FALSE) != FALSE; }))
      return file.name;
  }
  return L"";
}
