#include "SettingsFiles.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kCopyStep = 100;
// Records per read: growing, so that small files take one read and large
// ones few.
constexpr size_t kFirstReadRecords = 64;
constexpr size_t kLargestReadRecords = 4096;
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
  // A short read ends the file; of it only whole records count.
  for (size_t step = kFirstReadRecords;; step = std::min(step * 2, kLargestReadRecords)) {
    const size_t have = records.size();
    records.resize(have + step);
    const size_t got = file->Read(records.data() + have, step * sizeof(ItemRecord));
    records.resize(have + got / sizeof(ItemRecord));
    if (got < step * sizeof(ItemRecord)) break;
  }
  return records;
}
