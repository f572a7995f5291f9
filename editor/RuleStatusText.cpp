#include "RuleStatusText.h"

#include "ItemInput.h"
#include "TrundleNames.h"

bool IsTrundleProgram(std::u16string_view exePath) {
  static constexpr std::u16string_view kPrograms[] = {
      kAgentFileName, kEditorFileName, u"NavWheel.exe", u"navctl.exe", u"trundlerules.exe"};
  const std::u16string name = LowerBaseName(exePath);
  for (std::u16string_view program : kPrograms) {
    if (name == LowerBaseName(program)) return true;
  }
  return false;
}

MatchRows ValidRows(const ItemRows& rows) {
  return MatchRows(&rows, static_cast<size_t>(rows.Count()),
                   [](const void* all, size_t row) -> const ItemRecord* {
                     const ItemRecord* record =
                         static_cast<const ItemRows*>(all)->Record(static_cast<int>(row));
                     return IsValidRecord(record) ? record : nullptr;
                   });
}

WindowMatch MatchSeenWindow(const ItemRows& rows, const Configuration& exclusions,
                            const SeenWindow& window) {
  return MatchWindow(exclusions, ValidRows(rows), window.exePath, window.title);
}

std::u16string RuleStatusText(const ItemRows& rows, const SeenWindow& window,
                              const WindowMatch& why) {
  if (!window.seen) return u"No other program's window has been in front yet";
  std::u16string text = why.baseName.empty() ? u"?" : why.baseName;
  text += u" \"" + window.title + u"\": ";
  if (why.excluded) {
    return text + u"excluded (" TRUNDLE_EXCLUSION_FILE " line " + DecimalText(why.excludedLine) +
           u")";
  }
  if (why.row < 0) return text + u"no row fits";
  return text + u"row " + DecimalText(static_cast<uint32_t>(why.row + 1)) + u" " +
         rows.Text(static_cast<int>(why.row));
}
