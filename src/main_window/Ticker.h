#pragma once
// The elapsed-time ticker of an auto-submit run (ElapsedTime): Timer1 ticks once a second
// while the batch fill runs it; its Tag counts the seconds, TTime shows them.
#include <QString>

namespace ffill {

class FFill;

// `seconds` after midnight of the zero date (1899-12-30) as the display writes it:
// "HH:mm:ss" below one day, the date and the time ("yyyy/M/d HH:mm:ss") from one day on.
QString elapsedTimeText(qint64 seconds);

// Timer1_Timer: TTime := TTime's Tag ("共耗时：") and the time of Timer1's Tag seconds; then
// Timer1's Tag := those seconds + 1. The display so shows the count before the increment.
void Timer1_Timer(FFill& w);

} // namespace ffill
