#pragma once
// How a run counts and names the records the site turned away (AnswerReading.h reads the
// answers that turn a record away). Plain logic.
#include <QList>
#include <QString>

#include "fill_engine/AnswerReading.h"

namespace ffill {

// A message cut to `limit` characters for the lists that name several records.
QString shortenedMessage(const QString& message, int limit = 80);

struct TurnedAwayRecord {
    int row = 0;  // the record's worksheet row
    QString message;
};

// "第8行：Login has already been taken；第9行：…", the messages shortened.
QString turnedAwayList(const QList<TurnedAwayRecord>& records);

// The records of a run that the site turned away. A run goes on after a turned-away record,
// but a script or workbook fault shows as the first record of the run turned away, or two
// records in a row: then the run stops.
class TurnedAwayTally {
public:
    // A record of the run was submitted and taken.
    void taken();
    // A record of the run was turned away; true when the run stops on it.
    bool turnedAway(int row, const QString& message);

    const QList<TurnedAwayRecord>& all() const { return all_; }
    // The records turned away since the last one taken (those a stop names).
    const QList<TurnedAwayRecord>& inRow() const { return inRow_; }

private:
    bool anyTaken_ = false;
    QList<TurnedAwayRecord> all_;
    QList<TurnedAwayRecord> inRow_;
};

// The status line of a record the site turned away.
QString turnedAwayStatus(int row, const QString& message);
// What the status line adds while a run goes on after records the site turned away:
// "（已退回2条：第8行、第9行）" (empty when none).
QString turnedAwaySoFar(const QList<TurnedAwayRecord>& records);
// The message of a run stopped on records the site turned away (`records`: the first of the
// run, or two in a row); `nextRow` is the worksheet row the next "录入" starts with.
QString runStoppedOnTurnedAwayMessage(const QList<TurnedAwayRecord>& records, int nextRow);

} // namespace ffill
