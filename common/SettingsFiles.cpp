#include "SettingsFiles.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kCopyStep = 100;
// Records per read where the size is not known: growing, so that small
// files take one read and large ones few.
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
  // One read where the size is known: a record more than it holds, so that
  // the read comes back short. A short read ends the file; of it only whole
  // records count.
  const uint64_t size = file->SizeHint();
  size_t step = size > 0 ? static_cast<size_t>(size / sizeof(ItemRecord)) + 1 : kFirstReadRecords;
  for (;; step = std::min(step * 2, std::max(step, kLargestReadRecords))) {
    const size_t have = records.size();
    records.resize(have + step);
    const size_t got = file->Read(records.data() + have, step * sizeof(ItemRecord));
    records.resize(have + got / sizeof(ItemRecord));
    if (got < step * sizeof(ItemRecord)) break;
  }
  return records;
}
