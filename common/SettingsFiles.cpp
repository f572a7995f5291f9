#include "SettingsFiles.h"

#include <cstring>

namespace {
constexpr size_t kCopyStep = 100;
}  // namespace

void EnsureSettingsFile(FileAccess& files) {
  FileStamp stamp;
  if (files.FindFile(kSettingsPath, &stamp)) return;
  std::unique_ptr<FileReader> source = files.OpenRead(kTemplatePath);
  std::unique_ptr<FileWriter> target = files.OpenWrite(kSettingsPath);
  if (source && target) {
    unsigned char buffer[kCopyStep];
    size_t got;
    do {
      got = source->Read(buffer, sizeof buffer);
      target->Write(buffer, got);
    } while (got == sizeof buffer);
  }
  if (target) target->Close();
}

std::vector<ItemRecord> ReadItemFile(FileAccess& files, std::u16string_view path) {
  std::vector<ItemRecord> records;
  std::unique_ptr<FileReader> file = files.OpenRead(path);
  if (!file) return records;
  ItemRecord record;
  while (file->Read(&record, sizeof record) == sizeof record) records.push_back(record);
  return records;
}
