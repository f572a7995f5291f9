// How the agent asks the engine in another program to hook or unhook: it sets
// a WH_CALLWNDPROC hook on the target window's thread with the engine as the
// hook's module and its export EngineHookProc (EngineExports.h) as its
// procedure, and sends that window the registered message
// kEngineRequestMessageName. The hook procedure runs on the window's own
// thread, answers with ReplyMessage, and the window's procedure sees the
// message after it as one it does not know.
//
//   wParam  the request: kRequestUnset, kRequestSet, kRequestRelease, or'ed;
//           done in that order
//   lParam  an id: with kRequestSet, of the read-only file mapping that holds
//           the HookParams block; with kRequestRelease, of the event the
//           agent sets once it has removed its hook (names: EngineObjectName)
//
// The answer carries kEngineAnswerTag in the top 16 bits of the LRESULT, so
// that an answer of the window's own procedure (the engine did not load
// there) is told apart, and in the bits below (48 in a 64-bit program, 16 in
// a 32-bit one) SetForWindow's result when the request set, else
// UnsetForWindow's, cut to them but never cut to 0 when it was not 0. A
// block that could not be read answers kEngineNoParamsTag instead, and
// nothing is set. The id fits the LPARAM of either width.
//
// The engine takes a reference to itself when it has hooked a window and
// drops it on kRequestRelease: a program whose hook goes away (the agent
// ended) keeps the engine while a window may still run through it. Where
// the hook's load itself is never undone (under Wine), that load is the
// reference, and it goes once the hook-gone event is set: the engine opens
// the event before it answers (the agent closes it right after setting it)
// and waits for it at most kHookGoneWaitMs after the answer, on the window's
// thread; an agent that ended in between costs the program that long once.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char16_t kEngineRequestMessageName[] = u"Trundle engine request";

enum EngineRequest : uint32_t {
  kRequestUnset = 1,    // UnsetForWindow
  kRequestSet = 2,      // SetForWindow with the block
  kRequestRelease = 4,  // the engine drops its reference to itself
};

inline constexpr uint64_t kEngineAnswerTag = 0x7D1E;
inline constexpr uint64_t kEngineNoParamsTag = 0x7D1F;

// An answer of a program of `bits`-bit pointers (its LRESULT's width).
template <unsigned bits>
struct EngineAnswerOf {
  static constexpr unsigned kValueBits = bits - 16;
  static constexpr uint64_t kValueMask = (uint64_t{1} << kValueBits) - 1;
  static constexpr uint64_t Make(uint64_t tag, uint64_t value) {
    const uint64_t cut = value & kValueMask;
    return (tag << kValueBits) | (cut == 0 && value != 0 ? 1 : cut);
  }
  static constexpr uint64_t Tag(uint64_t answer) { return (answer >> kValueBits) & 0xFFFF; }
  static constexpr uint64_t Value(uint64_t answer) { return answer & kValueMask; }
};
using ThisEngineAnswer = EngineAnswerOf<sizeof(void*) * 8>;

inline constexpr uint64_t EngineAnswer(uint64_t tag, uint64_t value) {
  return ThisEngineAnswer::Make(tag, value);
}
inline constexpr uint64_t EngineAnswerTag(uint64_t answer) { return ThisEngineAnswer::Tag(answer); }
inline constexpr uint64_t EngineAnswerValue(uint64_t answer) {
  return ThisEngineAnswer::Value(answer);
}

// The names of the request's objects: a prefix and the id as 16 upper-case
// hex digits.
inline constexpr char16_t kEngineParamsPrefix[] = u"Local\\TrundleHookParams-";
inline constexpr char16_t kEngineHookGonePrefix[] = u"Local\\TrundleHookGone-";
inline constexpr size_t kEngineNameUnits = 48;

inline constexpr uint32_t kHookGoneWaitMs = 1000;

template <class Unit, size_t kPrefixUnits>
void EngineObjectName(const char16_t (&prefix)[kPrefixUnits], uint64_t id,
                      Unit (&name)[kEngineNameUnits]) {
  static_assert(kPrefixUnits + 16 <= kEngineNameUnits);
  size_t at = 0;
  for (; at + 1 < kPrefixUnits; ++at) name[at] = static_cast<Unit>(prefix[at]);
  for (size_t i = 0; i < 16; ++i, ++at) {
    const unsigned digit = static_cast<unsigned>(id >> (60 - 4 * i)) & 0xF;
    name[at] = static_cast<Unit>(digit < 10 ? '0' + digit : 'A' + digit - 10);
  }
  name[at] = 0;
}
