// Files below a folder of the native file system: "\a\b" is <root>/a/b.
#pragma once

#include <string>

#include "FileAccess.h"

class PosixFileAccess : public FileAccess {
 public:
  explicit PosixFileAccess(std::string root);

  // The native path that stands for a Windows-style one.
  std::string NativePath(std::u16string_view path) const;

  bool FindFile(std::u16string_view path, FileStamp* lastWrite) override;
  std::unique_ptr<FileReader> OpenRead(std::u16string_view path) override;
  std::unique_ptr<FileWriter> OpenWrite(std::u16string_view path) override;
  bool Replace(std::u16string_view from, std::u16string_view to) override;
  bool Remove(std::u16string_view path) override;
  bool MakeFolder(std::u16string_view path) override;

 private:
  std::string m_root;
};
