// A temporary folder with a PosixFileAccess rooted in it, removed afterwards.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PosixFileAccess.h"

// The helpers that prepare and inspect files take their native paths from the same PosixFileAccess
// that files() hands out, so a test and the code it drives name a file the same way.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trundle-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // buffer.
    m_root = mkdtemp(pattern.data());
    m_files = std::make_unique<PosixFileAccess>(m_root);
  }
  ~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

  PosixFileAccess& files() { return *m_files; }
  std::string Native(std::u16string_view path) const { return m_files->NativePath(path); }

  void MakeFolder(std::u16string_view path) { std::filesystem::create_directories(Native(path)); }

  // Replaces earlier contents; a stream creates no folders, so MakeFolder comes first for a nested
  // path.
  void Write(std::u16string_view path, const std::string& bytes) {
    std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << bytes;
  }
  void Write(std::u16string_view path, const std::vector<unsigned char>& bytes) {
    Write(path, std::string(bytes.begin(), bytes.end()));
  }

  bool Exists(std::u16string_view path) const { return std::filesystem::exists(Native(path)); }

  std::string Read(std::u16string_view path) const {
    std::ifstream in(Native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Sets the last-write time to whole seconds since 1970.
  void SetWriteTime(std::u16string_view path, time_t seconds) {
    // utimensat takes the access time first and the write time second.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, Native(path).c_str(), times, 0);
  }

 private:
  std::string m_root;
  std::unique_ptr<PosixFileAccess> m_files;
};
