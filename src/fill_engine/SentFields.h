#pragma once
// What the record's request carried of the fields the fill wrote. A page's script may post its
// own state rather than its fields (a widget whose visible box the fill can write while the
// page's model stays empty): the record then reaches the site without a value the program
// wrote, although every field held it before the click. Where the request that carried the
// record can be read (form fields, query, JSON at any depth), a field of it named as an element
// the fill wrote (the element's name, else its id) whose values all differ from what was
// written, by the read-back's rules (TextHeld.h), is named. A request without such a field,
// or one whose body cannot be read, says nothing of it. Plain logic.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "page_host/PageRequests.h"

namespace ffill {

// A field that the read-back before the click found holding the record's value.
struct FieldWritten {
    QString field;         // the element's name, else its id
    QString value;         // what the fill wrote
    QStringList postable;  // what a post of it may carry: the text written; a select's chosen
                           // option by its value or its text; a radio group's ticked member
};

// A field whose value the request carried differs from what was written.
struct FieldSentOtherwise {
    QString field;
    QString written;
    QString sent;

    bool operator==(const FieldSentOtherwise& o) const
    {
        return field == o.field && written == o.written && sent == o.sent;
    }
};

// The fields of `written` that `request` carries with another value, in the order written.
QList<FieldSentOtherwise> fieldsSentOtherwise(const PageRequest& request, const QList<FieldWritten>& written);

// The fields of a run that were named once: a run names each field once, and goes on past it
// afterwards.
class FieldsNamed {
public:
    // Those of `found` not named before, now named.
    QList<FieldSentOtherwise> newlyNamed(const QList<FieldSentOtherwise>& found);
    void clear() { named_.clear(); }

private:
    QSet<QString> named_;
};

// The messages: a run stopped after the record of worksheet row `row`, and a submission by hand.
QString runStoppedOnFieldsSentMessage(int row, const QList<FieldSentOtherwise>& fields);
QString fieldsSentOtherwiseMessage(int row, const QList<FieldSentOtherwise>& fields);

} // namespace ffill
