#include "SettingsFiles.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kCopyStep = 100;
// Records per read where the size is not known: growing, so that small
// files take one read and large ones few.
constexpr size_t kFirstReadRecords = 64;
constexpr size_t kLargestReadRecords = 4096;
// Other copies go in larger steps: an earlier version's rules may be large.
constexpr size_t kLargeCopyStep = 64 * 1024;

void CopyInSteps(FileReader& source, FileWriter& target, size_t step) {
  std::vector<unsigned char> buffer(step);
  size_t got;
  do {
    got = source.Read(buffer.data(), step);
    target.Write(buffer.data(), got);
  } while (got == step);
}

}  // namespace

void EnsureSettingsFile(FileAccess& files, std::u16string_view settings,
                        std::u16string_view source) {
  if (files.FindFile(settings, nullptr)) return;
  std::unique_ptr<FileReader> from = files.OpenRead(source);
  std::unique_ptr<FileWriter> target = files.OpenWrite(settings);
  if (from && target) CopyInSteps(*from, *target, kCopyStep);
  if (target) target->Close();
}

bool CopyWhenMissing(FileAccess& files, std::u16string_view from, std::u16string_view to) {
  if (files.FindFile(to, nullptr)) return false;
  std::unique_ptr<FileReader> source = files.OpenRead(from);
  if (!source) return false;
  std::unique_ptr<FileWriter> target = files.OpenWrite(to);
  if (!target) return false;
  CopyInSteps(*source, *target, kLargeCopyStep);
  return target->Close();
}

namespace {
template <class Records>
void ReadRecords(FileAccess& files, std::u16string_view path, Records& records) {
  records.clear();
  std::unique_ptr<FileReader> file = files.OpenRead(path);
  if (!file) return;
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
}
}  // namespace

std::vector<ItemRecord> ReadItemFile(FileAccess& files, std::u16string_view path) {
  std::vector<ItemRecord> records;
  ReadRecords(files, path, records);
  return records;
}

void ReadItemFile(FileAccess& files, std::u16string_view path,
                  std::pmr::vector<ItemRecord>& records) {
  ReadRecords(files, path, records);
}
