// Text to records: no crash, and whatever a text loads dumps back to text
// that loads to the same bytes. The input read as settings-file records must
// come back through the text unchanged too.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "RulesCheck.h"
#include "RulesSource.h"
#include "RulesText.h"

namespace {

void ExpectRoundTrip(const std::vector<ItemRecord>& records) {
  const ParsedRules again = RulesFromText(RulesToText(records));
  if (again.error || again.records.size() != records.size()) std::abort();
  if (!records.empty() &&
      std::memcmp(again.records.data(), records.data(), records.size() * sizeof(ItemRecord)) != 0)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedRules parsed = RulesFromText(bytes);
  if (!parsed.error) {
    if (parsed.lines.size() != parsed.records.size()) std::abort();
    ExpectRoundTrip(parsed.records);
    CheckRules(parsed.records);
  }
  ExpectRoundTrip(SettingsOfBytes(bytes).records);
  return 0;
}
