#pragma once
// Whether the site turned a submitted record away, read as a person reads the site's answer:
// from the record's own answer (the JSON the request that carried it got back, AnswerJson.h),
// the page's alerts since the click, the texts the form's document showed before the click and
// what stands in its place after the answer (the page-access library's answerPageBefore and
// answerPageAfter), and the answer's HTTP status. Plain logic.
//
// The site turned the record away when (the first that fits):
//   - the record's own answer refuses it by its verdict fields (a JSON answer read by
//     AnswerJson.h; the last request that carried the record decides);
//   - the page raised an alert after the click whose words refuse (AnswerWords.h), whatever
//     followed it; an alert whose words say success took the record, whatever followed it;
//   - the page raised an alert whose words say neither and then went back to the form (a
//     history step to a page that holds the script's elements again): the alert's text is the
//     refusal;
//   - the texts the page newly shows refuse (below): in the form's document (an answer shown
//     in place by script), on the form given back by a navigation (directly or through
//     redirects), or on an answer of an HTTP status of 400 to 499 (without such a text, a form
//     given back with that status refuses by its status);
//   - a page that is not the form shows a library's message of error, a message set apart in
//     words of refusal, or, when it holds little text (a message of its own), words of refusal.
//
// A text newly shown (one the page did not show before the click, whatever sets it apart)
// refuses:
//   - by its words, read with the sentence around it: words of refusal refuse, whatever type
//     or class the library gave it; words of success make it a success message;
//   - without words either way, by the library's type of message: an error or a warning
//     refuses, a success is a success message, a note (info) or no type says nothing;
//   - without words or type, by its marks (an error class, a red colour, an icon): it refuses
//     unless it holds one of the record's values, is code or a query shown back, or a success
//     message stands in the same answer; an alert region alone says nothing.
// Plain text (neither typed nor set apart) in words of refusal does not refuse beside a success
// message of the same answer (page content beside the site's message). The note of a field
// that the page emptied after the click (its value no longer the record's) beside a success
// message, or on a form that the page reset, is no refusal. The refusal quotes the texts' own
// words, not a field's label marked beside them, nor a field's wrapper; the record's own
// answer is quoted by the page's text that shows its message, else by its message.
// A record turned away reached the site all the same: it is never sent again by the program.
#include <optional>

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
    // The keys of the texts it showed.
    QStringList shown;
};

// A text the user sees.
struct ShownText {
    enum class Type { None, Error, Warning, Success, Info };
    QString mark;  // tag, id, class and text: the same element on a new copy of the page
    QString text;
    // A form field lies inside it (a field's wrapper), or it is a field's own label.
    bool holdsField = false;
    // The sentence around a message that is part of one (a name painted red in a line).
    QString around;
    // Set apart as an error (a class, an ARIA mark, a red colour), or only as an alert region.
    bool marked = false;
    bool regionOnly = false;
    // The library's type of message.
    Type type = Type::None;
    // Code or a query shown back.
    bool code = false;
    // The note of a field, and what that field holds now (when the note's field is known).
    bool byField = false;
    std::optional<QString> fieldValue;
    // The page did not show it before the click.
    bool fresh = true;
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
    // How many of the script's elements it lacks; whether its text fields among them all
    // stand empty (the page reset its form).
    int missing = 0;
    bool emptied = false;
    // It holds little text: a message of its own.
    bool shortPage = false;
    // The texts it shows that it did not show before the click, and the notes of its fields.
    QList<ShownText> texts;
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
    // The record's values written into the page.
    QStringList values;
    // The first kilobytes of the answer to the last request that carried the record (empty
    // when none could be read), and the verdict fields its address answered for records it
    // accepted (AnswerJson.h).
    QString recordAnswer;
    QStringList acceptedCodes;
};

struct AnswerReading {
    // The site's words when it turned the record away; empty when it took it.
    QString refusal;
    // The rule that decided, for the trace, and the words of the site that decided with it.
    const char* rule = "";
    QString words;
    // The verdict fields of the record's own answer as "name=value" ("code=1", AnswerJson.h).
    QStringList answerCodes;
};

AnswerReading readAnswer(const AnswerFacts& facts);

// The texts that the form's document shows in place (the same document as before the click)
// and did not show before that refuse, joined; without such, the notes of its fields that it
// shows (one shown as the fill left the field, before the click). Empty when none (or the
// document is another one).
QString errorShownInPlace(const AnswerPageBefore& before, const AnswerPageAfter& after,
                          const QStringList& values = {});

// The refusal of a form given back with an HTTP status of 400 to 499 and no message of its own.
QString givenBackWithStatus(int status);

} // namespace ffill
