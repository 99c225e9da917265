/*
 * Runs a dialogue as a loop in which each step's result picks the next index, until that index is
 * -1; the cursor carries the entry position and direction from one step to the next.
 */
#include "lib/program/dialogue_steps.h"

#include "lib/forms/form_editor.h"
#include "lib/text/file_status.h"

int next_step(std::span<const DialogueStep> steps, int current, Step result, StepCursor& cursor) {
  const int count = static_cast<int>(steps.size());
  switch (result) {
    case Step::kNext:
      cursor = StepCursor{};
      // With three steps, current 2 gives 2 + 1 == 3 and wraps to 0.
      return current + 1 == count ? 0 : current + 1;
    case Step::kBack:
      if (current == 0) return -1;
      cursor.position = steps[current - 1].return_position;
      cursor.backwards = true;
      return current - 1;
    case Step::kAgain:
      // The cursor is left alone, so the direction of entry survives the repeat.
      return current;
    case Step::kRestart:
      cursor = StepCursor{};
      return 0;
    case Step::kLeave:
      return -1;
    case Step::kGoTo:
      cursor.backwards = false;
      return cursor.target >= 0 && cursor.target < count ? cursor.target : -1;
  }
  return -1;
}

void run_steps(std::span<const DialogueStep> steps, StepCursor& cursor) {
  cursor = StepCursor{};
  for (int i = steps.empty() ? -1 : 0; i >= 0;) i = next_step(steps, i, steps[i].run(cursor), cursor);
}

Step edit_step(int16_t form, StepCursor& cursor) {
  int16_t status = edit_form(form, 0, &cursor.position);
  if (status == kBackedOut) return Step::kBack;
  return status == kOk ? Step::kNext : Step::kLeave;
}

// The backwards flag outlasts successive kBack results, so several such steps in a row are crossed
// the same way.
Step pass_over(const StepCursor& cursor) { return cursor.backwards ? Step::kBack : Step::kNext; }
