#pragma once
// Whether the site turned a submitted record away, judged from what the form's document showed
// before the click, what stands in its place after the answer (the page-access library's
// answerPageBefore and answerPageAfter), the page's own alerts since the click and the
// answer's HTTP status, and how a run counts such records. Plain logic.
//
// The site turned the record away when (the first that fits):
//   - the page raised an alert after the click whose words refuse (AnswerWords.h), whatever
//     followed it; an alert whose words say success took the record, whatever followed it;
//   - the page raised an alert whose words say neither and then went back to the form (a
//     history step to a page that holds the script's elements again): the alert's text is the
//     refusal;
//   - the form's document stayed (the answer was shown in place by script) and shows an error
//     message it did not show before the click;
//   - the answer carried an HTTP status of 400 to 499 and its page shows an error message the
//     form's page did not show, or holds the form again;
//   - a navigation put a new document in the form's place (directly or through redirects) that
//     holds the script's elements again and shows an error message the form's page did not.
// An error message is text the user sees set apart from the page (the page-access library
// reads them): by a class or id of error, by its colour (red or orange), by an ARIA label of
// error or as the note of a field marked invalid (marked), or only as an alert region (role
// "alert", aria-live). Its words, with those of the sentence around it, decide: words of
// success make it none (a name painted red in "登记成功：张伟"); words of refusal make it a
// refusal; without either, a marked one is a refusal unless its text is only one of the
// record's values, and an alert region's is none. Otherwise the record was taken: an alert
// followed by a page that is not the form, or by nothing, is an answer whose text the trace
// keeps. A record turned away reached the site all the same: it is never sent again by the
// program.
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
    // The marks of the error messages it showed.
    QStringList errors;
};

// An error message the user sees.
struct ShownError {
    QString mark;  // tag, id, class and text: the same element on a new copy of the page
    QString text;
    // A form field lies inside it (a field's wrapper), or it is a field's own label.
    bool holdsField = false;
    // The sentence around a message that is part of one (a name painted red in a line).
    QString around;
    // Set apart only as an alert region, not marked as an error.
    bool regionOnly = false;
    // The note of a field: beside it, named by its label's "for" or its ARIA description.
    bool byField = false;
};

// The document in the form's place after the answer.
struct AnswerPageAfter {
    bool known = false;
    double origin = 0;
    // How its load was asked for ("navigate", "reload", "back_forward": a history step, also
    // one that showed the page again from the browser's cache) and the redirects of its own
    // origin that led to it.
    QString type;
    int redirects = 0;
    // How many of the script's elements it lacks.
    int missing = 0;
    QList<ShownError> errors;
};

AnswerPageBefore answerPageBeforeFrom(const QJsonValue& value);
AnswerPageAfter answerPageAfterFrom(const QJsonValue& value);

// What is known of a sent record's answer.
struct AnswerFacts {
    AnswerPageBefore before;
    AnswerPageAfter after;
    // The texts of the alerts the page raised since the click, in order.
    QStringList alerts;
    // The answer's HTTP status when it is one of 400 to 499, 0 otherwise.
    int clientErrorStatus = 0;
    // The record's values written into the page: one of them alone is no error message.
    QStringList values;
};

struct AnswerReading {
    // The site's words when it turned the record away; empty when it took it.
    QString refusal;
    // The rule that decided, for the trace, and the words of the site that decided with it.
    const char* rule = "";
    QString words;
};

AnswerReading readAnswer(const AnswerFacts& facts);

// The error messages that the form's document shows in place (the same document as before the
// click) and did not show before, joined; without such, the notes of its fields that it shows
// (one shown as the fill left the field, before the click). Empty when none (or the document is
// another one).
QString errorShownInPlace(const AnswerPageBefore& before, const AnswerPageAfter& after);

// The refusal of a form given back with an HTTP status of 400 to 499 and no message of its own.
QString givenBackWithStatus(int status);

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
