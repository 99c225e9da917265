// The step runner's rules: where each result of a step leads and where the
// next form is entered, as a table; then a dialogue with a step that asks
// nothing, run through.
#include "lib/program/dialogue_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Step never(StepCursor&) { return Step::kLeave; }

// Three steps; the second is entered at its field 3 when the step after it
// backs out.
const DialogueStep kThree[] = {{never, 0}, {never, 3}, {never, kLastField}};

struct RuleCase {
  const char* what;
  int current;
  Step result;
  int next;  // -1: the dialogue ends
  StepCursor cursor;
};

const StepCursor kFromAfter{7, true};  // the cursor as the step was entered

const RuleCase kRules[] = {
    {"done goes on from the first field", 0, Step::kNext, 1, {0, false}},
    {"the last done starts at the first again", 2, Step::kNext, 0, {0, false}},
    {"backed out goes back into its return field", 2, Step::kBack, 1, {3, true}},
    {"backed out of the second into the first", 1, Step::kBack, 0, {0, true}},
    {"backed out of the first ends", 0, Step::kBack, -1, kFromAfter},
    {"a failed check runs it again as it was", 1, Step::kAgain, 1, kFromAfter},
    {"a restart goes to the first field of the first", 2, Step::kRestart, 0, {0, false}},
    {"leave ends", 1, Step::kLeave, -1, kFromAfter},
};

TEST(DialogueSteps, EachResultLeadsToItsStepAndField) {
  for (const RuleCase& c : kRules) {
    StepCursor cursor = kFromAfter;
    EXPECT_EQ(next_step(kThree, c.current, c.result, cursor), c.next) << c.what;
    EXPECT_EQ(cursor.position, c.cursor.position) << c.what;
    EXPECT_EQ(cursor.backwards, c.cursor.backwards) << c.what;
  }
  const DialogueStep kLastBack[] = {{never, kLastField}, {never, 0}};
  StepCursor cursor;
  EXPECT_EQ(next_step(kLastBack, 1, Step::kBack, cursor), 0);
  EXPECT_EQ(cursor.position, kLastField);
}

TEST(DialogueSteps, AGoToEntersItsTargetAtThePositionGiven) {
  StepCursor cursor{4, true, 1};
  EXPECT_EQ(next_step(kThree, 2, Step::kGoTo, cursor), 1);
  EXPECT_EQ(cursor.position, 4);
  EXPECT_FALSE(cursor.backwards);
  cursor.target = 3;  // no such step
  EXPECT_EQ(next_step(kThree, 2, Step::kGoTo, cursor), -1);
}

TEST(DialogueSteps, AStepThatAsksNothingIsPassedInTheWayTheDialogueMoves) {
  EXPECT_EQ(pass_over(StepCursor{0, false}), Step::kNext);
  EXPECT_EQ(pass_over(StepCursor{kLastField, true}), Step::kBack);
}

// A dialogue of an entry, a form that does not apply, and a last form: the
// results each step gives in turn, and what it saw.
std::vector<Step> g_script;
std::string g_seen;

Step scripted(char name, const StepCursor& cursor) {
  g_seen += name;
  g_seen += cursor.backwards ? "<" : ">";
  g_seen += std::to_string(cursor.position) + " ";
  Step s = g_script.front();
  g_script.erase(g_script.begin());
  return s;
}
Step entry(StepCursor& c) { return scripted('e', c); }
Step not_asked(StepCursor& c) {
  g_seen += "-";
  return pass_over(c);
}
Step last(StepCursor& c) { return scripted('l', c); }

TEST(DialogueSteps, ARunPassesOverAStepBothWaysAndEndsOutOfTheFirst) {
  const DialogueStep steps[] = {{entry, 5}, {not_asked, kLastField}, {last, 0}};
  g_script = {Step::kAgain, Step::kNext, Step::kBack, Step::kNext, Step::kNext, Step::kRestart, Step::kBack};
  g_seen.clear();
  StepCursor cursor{9, true};
  run_steps(steps, cursor);
  EXPECT_EQ(g_seen, "e>0 e>0 -l>0 -e<5 -l>0 e>0 e>0 ");
  EXPECT_TRUE(g_script.empty());
}

}  // namespace
