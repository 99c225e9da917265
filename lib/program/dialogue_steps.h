// Entry dialogues as numbered steps over screen forms. A form backed out
// (45) goes back one step, and out of the first step the dialogue ends; a
// step whose check fails shows its message and runs again; the last step
// done starts the dialogue again at its first.
//
// A step is a plain function given the cursor: where its form is entered
// (the field position) and whether it was entered from the step after it.
#pragma once

#include <cstdint>
#include <span>

// What a step asks for next.
enum class Step {
  kNext,     // done: the step after it (after the last, the first again)
  kBack,     // backed out: the step before it (out of the first, the end)
  kAgain,    // the same step again (its check failed)
  kRestart,  // the first step again
  kLeave,    // the dialogue ends
  kGoTo,     // the step cursor.target (a refused question going back to a
             // first form), entered at cursor.position from before it
};

// Where the next form is entered.
struct StepCursor {
  int16_t position = 0;    // field position for edit_form: 0 the first field
  bool backwards = false;  // entered from the step after it
  int target = 0;          // the step a kGoTo goes to
};

// Field position of a form entered again at its last field.
constexpr int16_t kLastField = -2;

struct DialogueStep {
  Step (*run)(StepCursor& cursor);
  int16_t return_position;  // where it is entered when the step after it backs out
};

// The step that follows `current` after its result, with the cursor set for
// it; -1 when the dialogue ends.
[[nodiscard]] int next_step(std::span<const DialogueStep> steps, int current, Step result, StepCursor& cursor);

// Runs the steps from the first until the dialogue ends.
void run_steps(std::span<const DialogueStep> steps, StepCursor& cursor);

// A step that edits a form at the cursor's position: 45 backs out, 0 goes
// on, any other status ends the dialogue.
[[nodiscard]] Step edit_step(int16_t form, StepCursor& cursor);

// A step that asks nothing this time (a form that does not apply to the
// record): passed over in the direction the dialogue moves.
Step pass_over(const StepCursor& cursor);
