#pragma once
// Whether the site turned a submitted record away, judged from what the form's document showed
// before the click and what it shows after the answer (the page-access library's
// answerPageBefore and answerPageAfter), and how a run counts such records. Plain logic.
//
// A record is turned away when its request loaded a new document in the form's place (a
// navigation of the form's document or of the frame or page that holds it; an answer shown in
// place by script leaves the document as it was), that document was answered directly (asked
// for as a navigation, with no redirect leading to it), it holds the script's elements again
// and it shows an element marked as an error that the form's page did not show before the
// click. Otherwise the record counts as submitted. The record reached the site all the same:
// it is never sent again by the program.
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace ffill {

// The form's document before the click.
struct AnswerPageBefore {
    bool known = false;
    // When the document's load began (tells one copy of the page from the next).
    double origin = 0;
    // The marks of the error-marked elements it showed.
    QStringList errors;
};

// An error-marked element the user sees.
struct ShownError {
    QString mark;  // tag, id, class and text: the same element on a new copy of the page
    QString text;
    bool holdsField = false;  // a form field lies inside it (a field's wrapper)
};

// The document in the form's place after the answer.
struct AnswerPageAfter {
    bool known = false;
    double origin = 0;
    // How its load was asked for ("navigate", "reload", "back_forward") and the redirects of
    // its own origin that led to it.
    QString type;
    int redirects = 0;
    // How many of the script's elements it lacks.
    int missing = 0;
    QList<ShownError> errors;
};

AnswerPageBefore answerPageBeforeFrom(const QJsonValue& value);
AnswerPageAfter answerPageAfterFrom(const QJsonValue& value);

// The site's message when the answer turned the record away (the texts of the errors the page
// did not show before; a field's wrapper only when nothing else names the error); empty when
// the record counts as submitted.
QString turnedAwayMessage(const AnswerPageBefore& before, const AnswerPageAfter& after);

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
// The message of a run stopped on records the site turned away (`records`: the first of the
// run, or two in a row); `nextRow` is the worksheet row the next "录入" starts with.
QString runStoppedOnTurnedAwayMessage(const QList<TurnedAwayRecord>& records, int nextRow);

} // namespace ffill
