/*
 * Saves item records through a temporary file that is swapped in as the last step.
 */
#include "SettingsSave.h"

std::u16string SaveTemporaryPath(std::u16string_view path) {
  std::u16string temporary(path);
  temporary += u".new";
  return temporary;
}

SaveResult SaveItemFile(FileAccess& files, std::u16string_view path,
                        const std::vector<ItemRecord>& records) {
  std::u16string temporary = SaveTemporaryPath(path);
  std::unique_ptr<FileWriter> writer = files.OpenWrite(temporary);
  if (!writer) return SaveResult::CreateFailed;
  const size_t size = records.size() * sizeof(ItemRecord);
  // One write of all records.
  bool written = size == 0 || writer->Write(records.data(), size) == size;
  bool closed = writer->Close();
  writer.reset();
  // The order matters: after a failed write or close, Replace is not called, so path is left alone
  // and only the temporary file is removed.
  if (!written || !closed || !files.Replace(temporary, path)) {
    files.Remove(temporary);
    return SaveResult::WriteFailed;
  }
  return SaveResult::Saved;
}
