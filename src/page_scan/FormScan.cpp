#include "page_scan/FormScan.h"

#include "common/VbRegex.h"
#include "page_scan/TagAttributes.h"

namespace ffill {

namespace {

// The patterns of the scan. Their "." is written out as [^\n]: it matches any character but a
// line feed (a CR included), so a tag or comment ends only at an LF, whatever the engine takes
// for a line end.
const VbRegex& tagPattern()
{
    static const VbRegex re(QStringLiteral("\\<input [^\\n]+?\\>|\\<textarea [^\\n]+?\\>|\\<button [^\\n]+?\\>"
                                           "|\\<select [^\\n]+?\\>"),
                            true, true);
    return re;
}

const VbRegex& valuePatternUpToBlank()
{
    static const VbRegex re(QStringLiteral("id\\=([^\\n]+?) |name\\=([^\\n]+?) "), true, true);
    return re;
}

const VbRegex& valuePatternToTagEnd()
{
    static const VbRegex re(QStringLiteral("id\\=([^\\n]+)\\>|name\\=([^\\n]+)\\>"), true, true);
    return re;
}

const VbRegex& namePatternUpToBlank()
{
    static const VbRegex re(QStringLiteral("name\\=([^\\n]+?) "), true, true);
    return re;
}

const VbRegex& namePatternToTagEnd()
{
    static const VbRegex re(QStringLiteral("name\\=([^\\n]+)\\>"), true, true);
    return re;
}

// Lower case character by character, so that positions in the lowered text are positions in
// the original text.
QString lowered(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

// Cuts the text at the first form tag, but only when the page has an input tag at all.
void cutAtFirstFormTag(QString& text)
{
    const QString lower = lowered(text);
    if (!lower.contains(QLatin1String("<input ")))
        return;
    qsizetype first = -1;
    for (const char* opening : {"<input ", "<button ", "<textarea ", "<select "}) {
        const qsizetype at = lower.indexOf(QLatin1String(opening));
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    text.remove(0, first);
}

// Removes every section from `opening` through its end marker. The end is searched from
// `endSearchOffset` characters after the opening; `keepFromEnd` characters at the end of the
// marker stay in the text. The search goes on where the removed section began.
void sweepComments(QString& text, QLatin1String opening, int endSearchOffset, QLatin1String endMarker,
                   int keepFromEnd, const std::function<void()>& pumpEvents)
{
    qsizetype position = 0;
    for (;;) {
        const qsizetype begin = text.indexOf(opening, position);
        if (begin < 0)
            return;
        const qsizetype end = text.indexOf(endMarker, begin + endSearchOffset);
        if (end < 0)
            return;
        text.remove(begin, end + endMarker.size() - keepFromEnd - begin);
        position = begin;
        if (pumpEvents)
            pumpEvents();
    }
}

void removeComments(QString& text, const std::function<void()>& pumpEvents)
{
    // By search. A "//" comment runs to the end of its line: everything up to the next LF goes
    // (the CR of a CR LF with it) and the LF stays, so the line never merges with the next
    // one. The browser hands its page text over with LF line ends only.
    sweepComments(text, QLatin1String("<!--"), 5, QLatin1String("-->"), 0, pumpEvents);
    sweepComments(text, QLatin1String("//"), 2, QLatin1String("\n"), 1, pumpEvents);
    sweepComments(text, QLatin1String("/*"), 2, QLatin1String("*/"), 0, pumpEvents);

    // By pattern, for what the search left. Every "//" that a line end follows is gone by now,
    // so the "//" pattern, which takes a comment through the next blank, meets no LF to take.
    static const VbRegex patterns[] = {
        VbRegex(QStringLiteral("\\<!\\-\\-[^\\n]+?\\-\\->"), true, true),
        VbRegex(QStringLiteral("//[^\\n]+?[\\s\\r\\f\\n]"), true, true),
        VbRegex(QStringLiteral("/\\*[^\\n]+?\\*/"), true, true),
    };
    for (const VbRegex& pattern : patterns)
        text = pattern.replace(text, QString());
}

// The first match of the first pattern, else of the second; the value is the first non-empty
// group, with one double quote taken off each end. An empty result means "no value". A TAB in
// the value would split the entry into two array elements and shift every later item against
// its entry, so it becomes a blank.
QString readValue(const QString& tagText, const VbRegex& first, const VbRegex& second)
{
    QList<VbMatch> matches = first.execute(tagText);
    if (matches.isEmpty())
        matches = second.execute(tagText);
    if (matches.isEmpty())
        return {};
    const QStringList& groups = matches.constFirst().subMatches;
    QString value = groups.value(0);
    if (value.isEmpty())
        value = groups.value(1);
    if (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    if (value.endsWith(QLatin1Char('"')))
        value.chop(1);
    value.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return value;
}

struct TagCounters {
    int input = -1;
    int textarea = -1;
    int button = -1;
    int select = -1;
};

void countTag(const QString& lowerTag, TagCounters& counters)
{
    if (lowerTag.contains(QLatin1String("<select ")))
        ++counters.select;
    else if (lowerTag.contains(QLatin1String("<textarea ")))
        ++counters.textarea;
    else if (lowerTag.contains(QLatin1String("<button ")))
        ++counters.button;
    else if (lowerTag.contains(QLatin1String("<input ")))
        ++counters.input;
}

// What a person cannot fill, whatever list the tag would go to: an input of type hidden, an
// element with the hidden attribute, and one written disabled=true. Words in other attributes
// (a class "hidden-xs", autocapitalize="none", a placeholder) hide nothing.
bool isSkipped(const QString& lowerTag, const QList<TagAttribute>& attributes)
{
    return attributeValue(attributes, QLatin1String("type")).trimmed() == QLatin1String("hidden")
        || hasAttribute(attributes, QLatin1String("hidden"))
        || containsAttributeText(lowerTag, QLatin1String("disabled=true"));
}

// A text field hidden by its own inline style is left out: a person never sees it (pages set
// such fields as traps for robots). Any other element hidden that way stays listed: a select, a
// check box or a file field that a widget of the page stands in for is still posted by the form.
bool hiddenTextField(const QList<TagAttribute>& attributes)
{
    return styleHidesElement(attributeValue(attributes, QLatin1String("style")));
}

void addEntry(ScannedList& list, const QString& entry, const QString& item)
{
    list.entries.append(entry);
    list.items.append(item);
}

// An element with an id or name: the key follows the tag text ("id" when it holds "id=" at all),
// not the attribute the value came from.
QString namedEntry(const QString& lowerTag, const QString& value)
{
    const QLatin1String key = lowerTag.contains(QLatin1String("id=")) ? QLatin1String("id") : QLatin1String("name");
    return key + QLatin1Char('=') + value;
}

void addNamedEntry(ScannedList& list, const QString& lowerTag, const QString& value)
{
    addEntry(list, namedEntry(lowerTag, value), value);
}

void addOrdinalEntry(ScannedList& list, QLatin1String key, int ordinal, const QString& label)
{
    const QString number = QString::number(ordinal);
    addEntry(list, key + QLatin1Char('=') + number, label + number);
}

void addNamedOrOrdinal(ScannedList& list, const QString& lowerTag, const QString& value, QLatin1String key,
                       int ordinal, const QString& label)
{
    if (value.isEmpty())
        addOrdinalEntry(list, key, ordinal, label);
    else
        addNamedEntry(list, lowerTag, value);
}

// Submit and button inputs: a value with a double quote left in it cannot find the element.
void addSubmitInput(ScannedList& submits, const QString& lowerTag, const QString& value, int inputOrdinal)
{
    if (!value.isEmpty() && !value.contains(QLatin1Char('"')))
        addNamedEntry(submits, lowerTag, value);
    else
        addOrdinalEntry(submits, QLatin1String("input"), inputOrdinal, LabelSubmit);
}

void classifyTag(const QString& tagText, const QString& t, const QList<TagAttribute>& attributes,
                 const TagCounters& counters, const FormScanHooks& hooks, FormScanResult& result)
{
    auto has = [&t](const char* text) { return t.contains(QLatin1String(text)); };
    auto hasSetting = [&t](const char* setting) { return containsAttributeText(t, QLatin1String(setting)); };
    auto value = [&tagText] { return readValue(tagText, valuePatternUpToBlank(), valuePatternToTagEnd()); };

    if (has("<button ")
        && (hasSetting("type=submit") || hasSetting("type=image") || has("submit") || hasSetting("class=btn"))) {
        if (has("submit"))
            addNamedOrOrdinal(result.list(ElementKind::Submit), t, value(), QLatin1String("button"), counters.button,
                              LabelSubmit);
        return;
    }
    if (has("<select ")) {
        ScannedList& selects = result.list(ElementKind::Select);
        const QString v = value();
        if (v.isEmpty()) {
            addOrdinalEntry(selects, QLatin1String("order"), counters.select, LabelSelect);
            return;
        }
        // A select that a site rule listed ahead of its own tag (one the page fills in later)
        // is listed once.
        if (hooks.siteRules && selects.entries.contains(namedEntry(t, v)))
            return;
        addNamedEntry(selects, t, v);
        if (hooks.siteRules) {
            for (const QString& id : hooks.siteRules->selectAdditions(t))
                addEntry(selects, QLatin1String("id=") + id, id);
        }
        return;
    }
    if (has("checkbox")) {
        addNamedOrOrdinal(result.list(ElementKind::Check), t, value(), QLatin1String("input"), counters.input,
                          LabelCheckBox);
        return;
    }
    if (has("radio")) {
        // One entry per group: the first button of a name lists it.
        ScannedList& radios = result.list(ElementKind::Radio);
        const QString name = readValue(tagText, namePatternUpToBlank(), namePatternToTagEnd());
        const QString entry = QLatin1String("name=") + name;
        if (!name.isEmpty() && !radios.joined().contains(entry + QLatin1Char('\t')))
            addEntry(radios, entry, name);
        return;
    }
    if (has("<input ") && (has("submit") || has("image"))) {
        if (hasSetting("type=submit") || hasSetting("type=image"))
            addSubmitInput(result.list(ElementKind::Submit), t, value(), counters.input);
        return;
    }
    if (has("<textarea ")) {
        if (hiddenTextField(attributes))
            return;
        addNamedOrOrdinal(result.list(ElementKind::Text), t, value(), QLatin1String("textarea"), counters.textarea,
                          LabelTextArea);
        return;
    }
    if (has("<input ")) {
        if (hasSetting("type=button"))
            addSubmitInput(result.list(ElementKind::Submit), t, value(), counters.input);
        else if (hasSetting("type=file"))
            addNamedOrOrdinal(result.list(ElementKind::File), t, value(), QLatin1String("input"), counters.input,
                              LabelFile);
        else if (!hiddenTextField(attributes))
            addNamedOrOrdinal(result.list(ElementKind::Text), t, value(), QLatin1String("input"), counters.input,
                              LabelTextInput);
    }
}

} // namespace

bool containsAttributeText(const QString& lowerTagText, QLatin1String setting)
{
    if (lowerTagText.contains(setting))
        return true;
    const qsizetype equals = setting.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    QString quoted(setting);
    quoted.insert(equals + 1, QLatin1Char('"'));
    return lowerTagText.contains(quoted);
}

bool holdsForm(const QString& text) { return tagPattern().test(text); }

FormScanResult scanForm(const QString& pageText, const FormScanHooks& hooks)
{
    FormScanResult result;
    result.scannedText = pageText;
    QString& text = result.scannedText;

    cutAtFirstFormTag(text);
    removeComments(text, hooks.pumpEvents);

    TagCounters counters;
    for (const VbMatch& match : tagPattern().execute(text)) {
        const QString& tagText = match.value;
        const QString lowerTag = lowered(tagText);
        countTag(lowerTag, counters);
        const QList<TagAttribute> attributes = readTagAttributes(lowerTag);
        if (isSkipped(lowerTag, attributes))
            continue;
        classifyTag(tagText, lowerTag, attributes, counters, hooks, result);
    }
    return result;
}

} // namespace ffill
