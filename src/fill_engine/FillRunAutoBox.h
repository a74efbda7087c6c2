#pragma once
// The click handler of the auto-submit box ChAuto ("自动提交"). It also runs whenever the
// program ticks or unticks the box (the page reset, the initialisation, the try-fill, the fill
// command, the data-source choice call it this way). It sets the run buttons for filling by
// hand or for an auto-submit run and resets the run's success and failure counts; during an
// auto-submit run the box is ticked again at once, whoever unticks it.
namespace ffill {

class FFill;

void ChAuto_Click(FFill& w);

} // namespace ffill
