#pragma once
// A new data source named in LXls's caption takes the place of the workbook last opened
// (LXls's Tag). Results written into the open workbook are saved first, then it is closed.
// When they cannot be saved, the open workbook stays the source (the caption shows it again)
// and the user is told, so that nothing written into it is lost.
namespace ffill {

class FFill;

// Nothing happens while caption and Tag agree. True when the caption's source is in force.
bool takeChosenSource(FFill& w);

} // namespace ffill
