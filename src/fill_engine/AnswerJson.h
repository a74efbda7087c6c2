#pragma once
// What the record's own answer says when the site answered the request that carried it with
// JSON (or JSONP, a call of the page's function with it): its conventional verdict fields, read
// as a person reads the message the page makes of them. Plain logic.
//
// The answer refuses the record (the first that fits):
//   - `success`, `ok` or `result` is false;
//   - `error`, `errors` or `errmsg` holds something (not 0, "", "ok", an empty list), unless
//     `success` or `ok` is true or its words are of success ("errmsg": "ok");
//   - `code`, `errcode`, `status`, `ret` or `state` holds a value outside the success values
//     (0, 200, "0", "ok", "success", true, and whatever the same address answered for records
//     it accepted), together with a message (`msg`, `message`, `error`, `errmsg`, `info`) whose
//     words are not of success.
// It is quoted by the error's own texts or the message (the answer itself when it has neither).
// It says success when `success` or `ok` is true or its message's words are of success.
#include <QString>
#include <QStringList>

#include "fill_engine/AnswerWords.h"

namespace ffill {

struct JsonAnswerReading {
    // Whether the text was a JSON object (or JSONP around one) at all.
    bool json = false;
    AnswerWordsReading::Says says = AnswerWordsReading::Says::Nothing;
    // A refusal: the site's words that quote it, and the texts of the answer they are made of.
    QString message;
    QStringList texts;
    // The field that decided, for the trace ("\"code\": 1").
    QString rule;
    // The answer's verdict fields as "name=value" ("code=1"): what an accepted record's answer
    // had, the same address's other records may have too.
    QStringList codes;
};

// `acceptedCodes`: the verdict fields that the same address answered for records it accepted;
// `values`: the record's values (a duplicate may name one of them).
JsonAnswerReading readJsonAnswer(const QString& text, const QStringList& acceptedCodes = {},
                                 const QStringList& values = {});

} // namespace ffill
