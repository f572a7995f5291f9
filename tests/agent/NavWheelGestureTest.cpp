// The on-screen wheel's gestures: sequences of mouse and timer input and
// what the wheel's window does for each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WheelGesture.h"

namespace {

// The point is used for Down and Move only. Hold and Up pass none to the gesture, which acts on
// the last position it was given.
struct Step {
  enum class Input { Down, Move, Hold, Up } input;
  WheelPoint at;
  const char* reaction;  // Describe(...) of what the wheel does
};

Step Down(int x, int y, const char* reaction) { return {Step::Input::Down, {x, y}, reaction}; }
Step Move(int x, int y, const char* reaction) { return {Step::Input::Move, {x, y}, reaction}; }
Step Hold(const char* reaction) { return {Step::Input::Hold, {}, reaction}; }
Step Up(const char* reaction) { return {Step::Input::Up, {}, reaction}; }

// The reaction in the order the window carries it out.
std::string Describe(const WheelReaction& reaction) {
  std::vector<std::string> parts;
  // Capture is listed before the requests and its release after them, so a test that compares the
  // text also checks which requests are sent while the mouse is captured. No reaction at all gives
  // an empty string.
  if (reaction.capture == WheelReaction::Capture::Take) parts.push_back("capture");
  if (reaction.holdTimer == WheelReaction::HoldTimer::Start) parts.push_back("start hold");
  if (reaction.holdTimer == WheelReaction::HoldTimer::Stop) parts.push_back("stop hold");
  for (const NavCommand& request : reaction.requests) parts.push_back(FormatNavCommand(request));
  if (reaction.capture == WheelReaction::Capture::LetGo) parts.push_back("let go");
  if (reaction.repaint) parts.push_back("paint");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

struct Case {
  const char* name;
  std::vector<Step> steps;
};

// Points on the ring (radius 40): left, top, right and bottom touch
// positions 8, 28, 48 and 68; the centre button has radius 22.
const Case kCases[] = {
    {"a tap on the ring touches where it went down",
     {Down(-40, 0, "capture, start hold, paint"),
      Up("stop hold, press 8, release, let go, paint")}},
    {"a tap touches where the finger was last",
     {Down(-40, 0, "capture, start hold, paint"), Move(-40, -5, "paint"),
      Up("stop hold, press 9, release, let go, paint")}},
    {"a hold on the ring touches once, a release on letting go",
     {Down(0, -40, "capture, start hold, paint"), Hold("stop hold, press 28"),
      Move(-3, -40, "paint"), Up("stop hold, release, let go, paint")}},
    {"a drag turns in steps and never touches",
     {Down(-40, 0, "capture, start hold, paint"), Move(0, -40, "stop hold, turn 4, paint"),
      Move(40, 0, "stop hold, turn 4, paint"), Hold("stop hold"), Up("stop hold, let go, paint")}},
    {"a drag counter-clockwise turns back",
     {Down(0, 40, "capture, start hold, paint"), Move(40, 0, "stop hold, turn -4, paint"),
      Move(40, 0, "paint"), Up("stop hold, let go, paint")}},
    {"a few degrees are no step",
     {Down(40, 0, "capture, start hold, paint"), Move(40, 8, "paint"), Move(40, 0, "paint"),
      Up("stop hold, press 48, release, let go, paint")}},
    {"a turn ends a held touch",
     {Down(-40, 0, "capture, start hold, paint"), Hold("stop hold, press 8"),
      Move(0, -40, "stop hold, release, turn 4, paint"), Move(-40, 0, "stop hold, turn -4, paint"),
      Up("stop hold, let go, paint")}},
    {"the centre touches at once and moving there turns nothing",
     {Down(5, -5, "capture, press 255, paint"), Move(40, 0, "paint"), Move(0, 40, "paint"),
      Up("stop hold, release, let go, paint")}},
    {"the very centre of a ring drag is skipped",
     {Down(0, 40, "capture, start hold, paint"), Move(0, 0, "paint"),
      Up("stop hold, press 68, release, let go, paint")}},
    {"outside the wheel nothing happens",
     {Down(50, 50, ""), Move(-40, 0, ""), Hold("stop hold"), Up("")}},
    {"a hold that arrives after letting go only stops the timer",
     {Down(48, 0, "capture, start hold, paint"), Up("stop hold, press 48, release, let go, paint"),
      Hold("stop hold"), Move(0, 40, ""), Up("")}},
    {"each press starts afresh",
     {Down(-40, 0, "capture, start hold, paint"), Move(0, -40, "stop hold, turn 4, paint"),
      Up("stop hold, let go, paint"), Down(40, 0, "capture, start hold, paint"),
      Hold("stop hold, press 48"), Up("stop hold, release, let go, paint")}},
};

// The numbers in the table follow from the angles. Left to top is a quarter turn clockwise, which
// is 4 steps, and bottom to right is a quarter turn back, "turn -4". From (-40, 0) to (-40, -5) is
// about 7 degrees: too little for a step, but enough to move the touch from position 8 to 9. A
// ring press is sent on Hold or, for a tap, on Up together with its release; once the drag has
// turned, neither sends one.
TEST(WheelGesture, InputSequencesAndWhatTheWheelDoes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // One gesture lives through all steps of a case, as each reaction depends on what came before.
    // A new one per case keeps a press that was left open from reaching the next.
    WheelGesture gesture;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      WheelReaction reaction;
      switch (step.input) {
        case Step::Input::Down:
          reaction = gesture.ButtonDown(step.at);
          break;
        case Step::Input::Move:
          reaction = gesture.Move(step.at);
          break;
        case Step::Input::Hold:
          // The timer may fire after the button is up or the drag has turned. The reaction then
          // still has to stop it, or it would keep firing.
          reaction = gesture.Hold();
          break;
        case Step::Input::Up:
          reaction = gesture.ButtonUp();
          break;
      }
      EXPECT_EQ(step.reaction, Describe(reaction)) << "step " << i;
    }
  }
}

TEST(WheelGesture, ALargerWheelTakesPressesFurtherOut) {
  WheelGesture gesture;
  // Both radii are one and a half times 60 and 22, as 144 is to 96. A press at distance 70 is then
  // on the ring, and one at 30 is inside the centre button.
  gesture.SetShape(WheelShape{90, 33});  // at 144 DPI
  EXPECT_EQ("capture, start hold, paint", Describe(gesture.ButtonDown({0, 70})));
  EXPECT_EQ("stop hold, press 68, release, let go, paint", Describe(gesture.ButtonUp()));
  EXPECT_EQ("capture, press 255, paint", Describe(gesture.ButtonDown({30, 0})));
  EXPECT_EQ("stop hold, release, let go, paint", Describe(gesture.ButtonUp()));
  gesture.SetShape(WheelShape{});  // back at 96 DPI
  // The same two points now fall differently: 70 is outside the smaller wheel, and 30 is beyond
  // the centre's radius of 22 and so on the ring.
  EXPECT_EQ("", Describe(gesture.ButtonDown({0, 70})));
  EXPECT_EQ("capture, start hold, paint", Describe(gesture.ButtonDown({30, 0})));
}

TEST(WheelGesture, TheFingerIsShownWhileTheButtonIsHeld) {
  WheelGesture gesture;
  EXPECT_FALSE(gesture.held());
  // The point is about 71 from the centre, beyond the wheel's edge, so the press is ignored and
  // doesn't count as held.
  gesture.ButtonDown({50, 50});  // outside
  EXPECT_FALSE(gesture.held());
  gesture.ButtonDown({-40, 0});
  gesture.Move({-30, -20});
  EXPECT_TRUE(gesture.held());
  EXPECT_EQ(-30, gesture.finger().x);
  EXPECT_EQ(-20, gesture.finger().y);
  // The finger is kept exactly as reported, not pulled back to the wheel's edge, although (90, 90)
  // lies about 127 from the centre.
  gesture.Move({90, 90});  // captured: followed outside the wheel too
  EXPECT_EQ(90, gesture.finger().x);
  gesture.ButtonUp();
  EXPECT_FALSE(gesture.held());
}

}  // namespace
