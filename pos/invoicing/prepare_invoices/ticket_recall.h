// The "Hold" entry of the sale menu: the open tickets listed six at a time
// (form 46) and one recalled by its number (form 45) at any station, unless
// another station works on it.
#pragma once

namespace pos {

// Shows the next page (six rows of form 46) of the open tickets from the
// walk position, and starts again from the first ticket after the last.
void list_open_tickets();

// Lists the open tickets, takes the number typed, locks and reads that
// header and resumes its sale at the line step.
void recall_ticket();

}  // namespace pos
