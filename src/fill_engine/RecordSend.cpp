#include "fill_engine/RecordSend.h"

#include "fill_engine/RequestFields.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ffill {

namespace {

using Kind = PageRequest::Kind;

// ---- the page's background ----------------------------------------------------------------------

// A parameter that a page changes on every request so that no cache answers it.
bool timeStampParameter(const QString& name, const QString& value)
{
    static const QStringList names = {"_", "t", "ts", "time", "timestamp", "rnd", "rand", "random", "nocache"};
    static const QRegularExpression randomNumber(QStringLiteral("^0\\.\\d{6,}$"));
    return names.contains(name.toLower()) || randomNumber.match(value).hasMatch();
}

// The request as a repeat would show it: method, address, query without time stamps, body.
QString repeatKey(const PageRequest& r)
{
    QStringList query;
    for (const auto& field : formFields(queryOf(r.url))) {
        if (!timeStampParameter(field.first, field.second))
            query.append(field.first + QLatin1Char('=') + field.second);
    }
    return (r.method.isEmpty() ? QStringLiteral("GET") : r.method.toUpper()) + QLatin1Char(' ')
           + addressWithoutQuery(r.url) + QLatin1Char('?') + query.join(QLatin1Char('&')) + QLatin1Char('\n')
           + r.body;
}

QString addressKey(const PageRequest& r)
{
    return (r.method.isEmpty() ? QStringLiteral("GET") : r.method.toUpper()) + QLatin1Char(' ')
           + addressWithoutQuery(r.url);
}

// The fields by which one kind of request to an address is told from another: its named
// fields (RequestFields.h), time stamps aside; a body that holds no fields counts as one field.
using RequestFieldMap = QMap<QString, QStringList>;
RequestFieldMap fieldMapOf(const PageRequest& r)
{
    RequestFieldMap out;
    const QHash<QString, QStringList> named = namedFields(r);
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        QStringList values;
        for (const QString& value : it.value()) {
            if (!timeStampParameter(it.key(), value))
                values.append(value);
        }
        if (!values.isEmpty())
            out.insert(it.key(), values);
    }
    PageRequest bodyAlone;
    bodyAlone.body = r.body;
    const QString body = r.body.trimmed();
    if (!body.isEmpty() && namedFields(bodyAlone).isEmpty())
        out.insert(QStringLiteral("\n"), {body});
    return out;
}

// Asked at least three times at a steady pace (no gap under 0.2 s, none over twice another).
bool askedPeriodically(QList<qint64> starts)
{
    if (starts.size() < 3)
        return false;
    std::sort(starts.begin(), starts.end());
    qint64 shortest = -1, longest = 0;
    for (qsizetype i = qMax<qsizetype>(1, starts.size() - 4); i < starts.size(); ++i) {
        const qint64 gap = starts[i] - starts[i - 1];
        shortest = shortest < 0 ? gap : qMin(shortest, gap);
        longest = qMax(longest, gap);
    }
    return shortest >= 200 && longest <= 2 * shortest;
}

// A value that a poll changes by itself from one time to the next: a counter or a time stamp
// (digits), a time or date written out, a random token (hexadecimal, a UUID). The values of a
// record (a name, a choice, an empty field) are not, so that a save is never taken for a poll.
bool changingValue(const QString& value)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d[\\d .:,/TZ+-]*$"));
    static const QRegularExpression clock(QStringLiteral("\\d{1,2}:\\d{2}(:\\d{2})?"));
    static const QRegularExpression token(QStringLiteral("^(?=.*\\d)[0-9a-fA-F-]{8,}$"));
    return number.match(value).hasMatch() || (value.size() <= 80 && clock.match(value).hasMatch())
           || token.match(value).hasMatch();
}

// The request as one of a series of polls shows it: its fields with the values a poll changes
// by itself left blank. Requests of one series have the same shape.
RequestFieldMap pollShape(RequestFieldMap fields)
{
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        for (QString& value : it.value()) {
            if (changingValue(value))
                value = QStringLiteral("\x01");
        }
    }
    return fields;
}

// Whether the request repeats the polls of its address, learned from the polls alone: the
// requests before the click of the same shape (same fields, the same values but for counters
// and times) that the page made at a steady pace. A field that keeps its value over the polls
// keeps it in a repeat; one that changes (a counter, a time the page writes its own way) may
// hold any value of its kind. Other requests to the address (the user's tests of the submit
// button, earlier records' saves, a look-up) are neither polls nor count among them. Saves of
// records whose values are all figures may look like polls: a request whose changing fields
// hold most of the record's `values` is no repeat of them.
bool repeatsPolls(const PageRequest& request, const QList<PageRequest>& sameAddress, const QStringList& values)
{
    const RequestFieldMap mine = fieldMapOf(request);
    const RequestFieldMap shape = pollShape(mine);
    QList<RequestFieldMap> polls;
    QList<qint64> starts;
    for (const PageRequest& b : sameAddress) {
        RequestFieldMap fields = fieldMapOf(b);
        if (pollShape(fields) != shape)
            continue;
        polls.append(std::move(fields));
        starts.append(b.startMs);
    }
    if (!askedPeriodically(starts))
        return false;
    QStringList changed;
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        const QStringList first = polls.first().value(it.key());
        const bool steady = std::all_of(polls.cbegin(), polls.cend(),
                                        [&](const RequestFieldMap& p) { return p.value(it.key()) == first; });
        if (steady && it.value() != first)
            return false;
        if (!steady)
            changed.append(it.value());
    }
    int held = 0, count = 0;
    for (const QString& value : QSet<QString>(values.cbegin(), values.cend())) {
        if (value.isEmpty())
            continue;
        ++count;
        held += changed.contains(value) ? 1 : 0;
    }
    return count == 0 || 2 * held <= count;
}

const char* const kPeriodicRule = "repeat of the polls of an address asked periodically before the click";

// ---- the rule table ----------------------------------------------------------------------------

// A post whose body names its fields, each of them a control of one other form of the page, none
// of them a field of the record and none holding one of its values (`holdsAny`): that other
// form's post, such as a switch in the page's header whose button has the name of the form's
// submit, sent by the page's script or submitted by the browser as a load of the page. A body
// that is no named fields (encrypted, or not readable) is none. A form that the browser
// submitted without a body has no named control that posts: it is another form where the
// record's fields post under their names.
bool postOfAnotherForm(const PageRequest& r, const RecordForms& forms, bool holdsAny)
{
    if (holdsAny || forms.others.isEmpty())
        return false;
    if (r.kind == Kind::Navigation && r.method == QLatin1String("POST") && !r.hasBody)
        return !forms.fields.isEmpty();
    if (!r.hasBody)
        return false;
    PageRequest body;
    body.body = r.body;
    const QList<QString> named = namedFields(body).keys();
    if (named.isEmpty())
        return false;
    const auto ofRecord = [&](const QString& name) { return forms.fields.contains(name); };
    if (std::any_of(named.cbegin(), named.cend(), ofRecord))
        return false;
    return std::any_of(forms.others.cbegin(), forms.others.cend(), [&](const QStringList& controls) {
        return std::all_of(named.cbegin(), named.cend(), [&](const QString& name) { return controls.contains(name); });
    });
}

const char* const kAnotherFormRule = "post of another form of the page (none of the record's fields or values)";

// The facts about one request that the rules read.
struct RequestFacts {
    const PageRequest& r;
    const char* background;  // the background rule it fits, or nullptr
    bool holdsMost;          // holds more than half of the record's non-empty values
    bool anotherForm;        // a post of another form (postOfAnotherForm)
    bool formLoad() const { return r.kind == Kind::Navigation && (r.loadsFillDocument || r.fromFillDocument); }
};

struct SendRule {
    const char* name;
    bool (*fits)(const RequestFacts&);
    SendRole role;
};

// The first row that fits a request decides what it is to the record.
const SendRule kSendRules[] = {
    {"repeat of a request before the click", [](const RequestFacts& f) { return f.background != nullptr; },
     SendRole::Background},
    {"navigation the browser never started",
     [](const RequestFacts& f) { return f.r.kind == Kind::Navigation && !f.r.started; }, SendRole::ClickOwn},
    // Before the form's loads: a header's form that the browser submits loads the form's own
    // document with none of the record.
    {kAnotherFormRule, [](const RequestFacts& f) { return f.anotherForm; }, SendRole::ClickOwn},
    {"load of the form's document or target", [](const RequestFacts& f) { return f.formLoad(); }, SendRole::Carries},
    {"holds most of the record's values", [](const RequestFacts& f) { return f.holdsMost; }, SendRole::Carries},
    {"beacon", [](const RequestFacts& f) { return f.r.kind == Kind::Beacon && f.r.fromFillDocument; },
     SendRole::ClickOwn},
    {"frame load with a body", [](const RequestFacts& f) { return f.r.kind == Kind::Navigation && f.r.hasBody; },
     SendRole::Carries},
    {"post of the form's document with a body",
     [](const RequestFacts& f) { return f.r.kind == Kind::Script && f.r.fromFillDocument && f.r.hasBody; },
     SendRole::Carries},
    {"check or look-up of the form's document", [](const RequestFacts& f) { return f.r.fromFillDocument; },
     SendRole::ClickOwn},
    {"another document's request", [](const RequestFacts&) { return true; }, SendRole::Unrelated},
};

int nonEmptyCount(const QStringList& values)
{
    QStringList seen;
    for (const QString& v : values) {
        if (!v.isEmpty() && !seen.contains(v))
            seen.append(v);
    }
    return int(seen.size());
}

} // namespace

int heldRecordValues(const PageRequest& request, const QStringList& values)
{
    const RequestText text = requestText(request);
    QStringList held;
    for (const QString& value : values) {
        if (value.isEmpty() || held.contains(value))
            continue;
        if (text.fields.contains(value) || (value.size() >= 2 && text.whole.contains(value)))
            held.append(value);
    }
    return int(held.size());
}

bool repeatsBackground(const PageRequest& request, const QList<PageRequest>& before, const QStringList& values,
                       const char** rule)
{
    const QString key = repeatKey(request);
    const QString address = addressKey(request);
    QList<PageRequest> sameAddress;
    for (const PageRequest& b : before) {
        if (addressKey(b) != address)
            continue;
        if (repeatKey(b) == key) {
            if (rule)
                *rule = "repeat of a request before the click";
            return true;
        }
        sameAddress.append(b);
    }
    if (!repeatsPolls(request, sameAddress, values))
        return false;
    if (rule)
        *rule = kPeriodicRule;
    return true;
}

SendJudgement judgeRequest(const PageRequest& request, const QList<PageRequest>& before, const QStringList& values,
                           const RecordForms& forms)
{
    const char* background = nullptr;
    const bool repeats = repeatsBackground(request, before, values, &background);
    const int count = nonEmptyCount(values);
    const int held = heldRecordValues(request, values);
    const bool holdsMost = count > 0 && 2 * held > count;
    // The same record posted again on a form that answers in place repeats the post before the
    // click: a repeat that holds the record is background only when the address is polled.
    if (repeats && holdsMost && background != kPeriodicRule)
        background = nullptr;
    const RequestFacts facts{request, background, holdsMost, postOfAnotherForm(request, forms, held > 0)};
    for (const SendRule& rule : kSendRules) {
        if (rule.fits(facts))
            return {rule.role, background ? background : rule.name};
    }
    return {};
}

bool recordRequestOpen(const PageTraffic& traffic, const QStringList& values, const RecordForms& forms)
{
    for (const PageRequest& r : traffic.requests) {
        if (!r.ended() && judgeRequest(r, traffic.before, values, forms).role == SendRole::Carries)
            return true;
    }
    return false;
}

bool postedAnotherForm(const PageTraffic& traffic, const QStringList& values, const RecordForms& forms)
{
    return std::any_of(traffic.requests.cbegin(), traffic.requests.cend(), [&](const PageRequest& r) {
        return judgeRequest(r, traffic.before, values, forms).rule == kAnotherFormRule;
    });
}

RecordSendVerdict judgeRecordSend(const PageTraffic& traffic, const QStringList& values, const RecordForms& forms)
{
    RecordSendVerdict verdict;
    if (!traffic.known)
        return verdict;
    const QList<PageRequest>& requests = traffic.requests;
    const qint64 now = traffic.nowMs;
    QList<SendRole> roles;
    bool open = false;
    qint64 lastEnd = 0;
    for (int i = 0; i < requests.size(); ++i) {
        const PageRequest& r = requests[i];
        const SendJudgement judged = judgeRequest(r, traffic.before, values, forms);
        roles.append(judged.role);
        if (judged.role != SendRole::Carries)
            continue;
        verdict.carrying.append(i);
        if (verdict.send < 0 || r.startMs < requests[verdict.send].startMs) {
            verdict.send = i;
            verdict.rule = judged.rule;
        }
        if (r.ended())
            lastEnd = qMax(lastEnd, r.endMs);
        else
            open = true;
    }

    if (!verdict.sent()) {
        // Nothing carried the record: decided once what the click set going has ended and the
        // page has stood still long enough since.
        bool clickOpen = false;
        qint64 lastClickEnd = qMax<qint64>(0, traffic.timerRanMs);
        for (int i = 0; i < requests.size(); ++i) {
            const PageRequest& r = requests[i];
            if (roles[i] != SendRole::ClickOwn)
                continue;
            // A submission not started yet holds it until the bound (it may be starting into a
            // frame the page cannot watch); one the browser refused has ended.
            if (r.ended())
                lastClickEnd = qMax(lastClickEnd, r.endMs);
            else
                clickOpen = true;
        }
        const bool timerWaiting = traffic.timersDueMs >= 0 && traffic.timersDueMs <= kClickTimerLimitMs;
        qint64 still = now - lastClickEnd;
        if (traffic.quietMs >= 0)
            still = qMin(still, traffic.quietMs);
        if ((!clickOpen && !timerWaiting && still >= kNothingSentSettleMs) || now >= kNothingSentBoundMs)
            verdict.state = RecordSendVerdict::State::NothingSent;
        return verdict;
    }
    if (open)
        return verdict;

    // Every request that carried the record has its answer: what the form's document does
    // after it (a request of its own, a change of the page) is given a moment.
    const qint64 sendStart = requests[verdict.send].startMs;
    bool followOpen = false;
    for (int i = 0; i < requests.size(); ++i) {
        const PageRequest& r = requests[i];
        if (!r.ended() && r.started && r.startMs >= sendStart && roles[i] == SendRole::ClickOwn)
            followOpen = true;
    }
    const qint64 since = now - lastEnd;
    const bool still = since >= kAnswerSettleMs && (traffic.quietMs < 0 || traffic.quietMs >= kAnswerSettleMs)
                       && !followOpen;
    if (!still && since < kAnswerSettleLimitMs)
        return verdict;
    for (int i : verdict.carrying) {
        const PageRequest& r = requests[i];
        if (r.status >= 400 && verdict.errorStatus == 0)
            verdict.errorStatus = r.status;
        if (!r.failure.isEmpty() && verdict.failure.isEmpty())
            verdict.failure = r.failure;
    }
    verdict.state = verdict.errorStatus > 0 || !verdict.failure.isEmpty() ? RecordSendVerdict::State::Faulty
                                                                          : RecordSendVerdict::State::Answered;
    return verdict;
}

} // namespace ffill
