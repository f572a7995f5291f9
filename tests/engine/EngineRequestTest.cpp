// The engine's answer to a request fits the LRESULT of a program of either
// width: the tag is read back, and a result that was not 0 never reads 0.
#include <gtest/gtest.h>

#include "EngineRequest.h"

namespace {

template <unsigned bits>
void ExpectAnswers() {
  using A = EngineAnswerOf<bits>;
  const uint64_t width = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
  const struct {
    uint64_t value;
    bool zero;
  } cases[] = {{0, true},
               {1, false},
               {0x401000, false},
               {0x10000, false},  // the low 16 bits all 0
               {0x7FF700000000ull, false},
               {0xFFFFFFFFu, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    for (uint64_t tag : {kEngineAnswerTag, kEngineNoParamsTag}) {
      const uint64_t answer = A::Make(tag, c.value);
      EXPECT_EQ(answer, answer & width) << "wider than the LRESULT";
      EXPECT_EQ(tag, A::Tag(answer));
      EXPECT_EQ(c.zero, A::Value(answer) == 0);
    }
  }
  EXPECT_NE(kEngineAnswerTag, A::Tag(0x1234)) << "a plain answer carries no tag";
}

}  // namespace

TEST(EngineAnswer, FitsEitherWidthAndKeepsTagAndZero) {
  ExpectAnswers<64>();
  ExpectAnswers<32>();
  EXPECT_EQ(0x401000u,
            EngineAnswerOf<64>::Value(EngineAnswerOf<64>::Make(kEngineAnswerTag, 0x401000)));
}
