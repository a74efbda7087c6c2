#pragma once
// The click handler of the auto-submit box ChAuto, which also runs when the program ticks or
// unticks the box (the page reset unticks it). It sets the run buttons of the chosen mode.
namespace ffill {

class FFill;

void ChAuto_Click(FFill& w);

} // namespace ffill
