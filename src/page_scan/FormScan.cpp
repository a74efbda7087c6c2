#include "page_scan/FormScan.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include "page_scan/MarkupReader.h"
#include "page_scan/TagAttributes.h"

namespace ffill {

namespace {

// Lower case character by character, so that positions in the lowered text are positions in
// the original text.
QString lowered(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

// The scanned text begins at the first form tag, but only when the page has an input tag at
// all.
void cutAtFirstFormTag(MarkupReading& reading)
{
    if (reading.formTags.isEmpty() || !lowered(reading.text).contains(QLatin1String("<input")))
        return;
    reading.text.remove(0, reading.formTags.constFirst().at);
}

// The attributes a radio button of no name shares with the others of its group: the binding of
// the page's framework (Angular's formControlName, and the name it reflects in its development
// build; the model of AngularJS, of Vue and of Alpine where the page keeps it in the markup).
const QLatin1String kBindingAttributes[] = {QLatin1String("formcontrolname"), QLatin1String("ng-reflect-name"),
                                             QLatin1String("ng-model"), QLatin1String("v-model"),
                                             QLatin1String("x-model")};

// The element's id or name, for its entry: the value of the first id or name attribute written,
// TABs made blanks (a TAB would split the entry into two array elements and shift every later
// item against its entry). An empty result means "no value".
QString keyValue(const QList<TagAttribute>& attributes)
{
    for (const TagAttribute& attribute : attributes) {
        if (attribute.name == QLatin1String("id") || attribute.name == QLatin1String("name")) {
            QString value = attribute.value;
            value.replace(QLatin1Char('\t'), QLatin1Char(' '));
            return value;
        }
    }
    return {};
}

struct TagCounters {
    int input = -1;
    int textarea = -1;
    int button = -1;
    int select = -1;
};

void countTag(const QString& name, TagCounters& counters)
{
    if (name == QLatin1String("select"))
        ++counters.select;
    else if (name == QLatin1String("textarea"))
        ++counters.textarea;
    else if (name == QLatin1String("button"))
        ++counters.button;
    else
        ++counters.input;
}

// What a person cannot fill, whatever list the tag would go to: an input of type hidden, an
// element with the hidden attribute, one written disabled=true, and a reset button (writing a
// value there changes its caption; clicking it empties the form). Words in other attributes
// (a class "hidden-xs", autocapitalize="none", aria-disabled="true", a placeholder) hide
// nothing.
bool isSkipped(const QString& name, const QList<TagAttribute>& attributes)
{
    const QString type = loweredAttribute(attributes, QLatin1String("type"));
    return type == QLatin1String("hidden") || hasAttribute(attributes, QLatin1String("hidden"))
        || loweredAttribute(attributes, QLatin1String("disabled")) == QLatin1String("true")
        || (name != QLatin1String("select") && name != QLatin1String("textarea") && type == QLatin1String("reset"));
}

// A text field hidden by its own inline style is left out: a person never sees it (pages set
// such fields as traps for robots). Any other element hidden that way stays listed: a select, a
// check box or a file field that a widget of the page stands in for is still posted by the form.
bool hiddenTextField(const QList<TagAttribute>& attributes)
{
    return styleHidesElement(attributeValue(attributes, QLatin1String("style")).toLower());
}

void addEntry(ScannedList& list, const QString& entry, const QString& item)
{
    list.entries.append(entry);
    list.items.append(item);
}

// An element with an id or name: the key is "id" when the tag has an id attribute, whichever
// attribute the value came from (a field written name="phone" id="id_phone" is keyed "id" with
// its name, and the id look-up finds it by that name).
QString namedEntry(const QList<TagAttribute>& attributes, const QString& value)
{
    const QLatin1String key = hasAttribute(attributes, QLatin1String("id")) ? QLatin1String("id") : QLatin1String("name");
    return key + QLatin1Char('=') + value;
}

void addNamedEntry(ScannedList& list, const QList<TagAttribute>& attributes, const QString& value)
{
    addEntry(list, namedEntry(attributes, value), value);
}

void addOrdinalEntry(ScannedList& list, QLatin1String key, int ordinal, const QString& label)
{
    const QString number = QString::number(ordinal);
    addEntry(list, key + QLatin1Char('=') + number, label + number);
}

void addNamedOrOrdinal(ScannedList& list, const QList<TagAttribute>& attributes, QLatin1String key, int ordinal,
                       const QString& label)
{
    const QString value = keyValue(attributes);
    if (value.isEmpty())
        addOrdinalEntry(list, key, ordinal, label);
    else
        addNamedEntry(list, attributes, value);
}

// Submit and button elements: a value with a double quote in it is keyed by the ordinal.
void addSubmitElement(ScannedList& submits, const QList<TagAttribute>& attributes, QLatin1String key, int ordinal)
{
    const QString value = keyValue(attributes);
    if (!value.isEmpty() && !value.contains(QLatin1Char('"')))
        addNamedEntry(submits, attributes, value);
    else
        addOrdinalEntry(submits, key, ordinal, LabelSubmit);
}

// A radio button lists its group once: by its name, else by the binding its group shares
// (keyed "name" as well: the look-up of a radio group finds the buttons of that binding), else
// by the nearest element that marks a group around it (keyed by the ordinal of its first
// button: the look-up of an unnamed button takes in the buttons of that group), else on its
// own by its ordinal.
void addRadio(ScannedList& radios, const MarkupTag& tag, const QList<TagAttribute>& attributes, int inputOrdinal,
              QList<int>& listedGroups)
{
    QString group = attributeValue(attributes, QLatin1String("name"));
    for (const QLatin1String binding : kBindingAttributes) {
        if (!group.isEmpty())
            break;
        group = attributeValue(attributes, binding);
    }
    group.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (group.isEmpty()) {
        if (tag.group >= 0) {
            if (listedGroups.contains(tag.group))
                return;
            listedGroups.append(tag.group);
        }
        addOrdinalEntry(radios, QLatin1String("input"), inputOrdinal, LabelRadio);
        return;
    }
    const QString entry = QLatin1String("name=") + group;
    if (!radios.joined().contains(entry + QLatin1Char('\t')))
        addEntry(radios, entry, group);
}

// The kind of an input as the browser reads its type attribute: a type it does not know (or
// none) is a text field.
enum class InputKind { Text, Check, Radio, Submit, Button, File };

InputKind inputKind(const QString& type)
{
    if (type == QLatin1String("checkbox"))
        return InputKind::Check;
    if (type == QLatin1String("radio"))
        return InputKind::Radio;
    if (type == QLatin1String("submit") || type == QLatin1String("image"))
        return InputKind::Submit;
    if (type == QLatin1String("button"))
        return InputKind::Button;
    if (type == QLatin1String("file"))
        return InputKind::File;
    return InputKind::Text;
}

// Sorts a tag into its list by its tag name and its type attribute alone, as the browser reads
// them; words elsewhere in the tag (a name "imageCode", a class "radio-inline", a placeholder
// "submit your ...") never change its kind. `t` is the tag text in lower case, for the site's
// rules.
void classifyTag(const MarkupTag& tag, const QString& t, const QList<TagAttribute>& attributes,
                 const TagCounters& counters, const FormScanHooks& hooks, FormScanResult& result,
                 QList<int>& listedGroups)
{
    // The browser matches a type case aside, as it is written: " radio " is no radio button.
    const QString type = attributeValue(attributes, QLatin1String("type")).toLower();

    if (tag.name == QLatin1String("button")) {
        // A button acts by its click handler alone (type "button") or submits its form (type
        // "submit", or a type the browser does not know, or none).
        if (type == QLatin1String("button"))
            addSubmitElement(result.list(ElementKind::Submit), attributes, QLatin1String("button"), counters.button);
        else
            addNamedOrOrdinal(result.list(ElementKind::Submit), attributes, QLatin1String("button"), counters.button,
                              LabelSubmit);
        return;
    }
    if (tag.name == QLatin1String("select")) {
        ScannedList& selects = result.list(ElementKind::Select);
        const QString v = keyValue(attributes);
        if (v.isEmpty()) {
            addOrdinalEntry(selects, QLatin1String("order"), counters.select, LabelSelect);
            return;
        }
        // A select that a site rule listed ahead of its own tag (one the page fills in later)
        // is listed once.
        if (hooks.siteRules && selects.entries.contains(namedEntry(attributes, v)))
            return;
        addNamedEntry(selects, attributes, v);
        if (hooks.siteRules) {
            for (const QString& id : hooks.siteRules->selectAdditions(t))
                addEntry(selects, QLatin1String("id=") + id, id);
        }
        return;
    }
    if (tag.name == QLatin1String("textarea")) {
        if (hiddenTextField(attributes))
            return;
        addNamedOrOrdinal(result.list(ElementKind::Text), attributes, QLatin1String("textarea"), counters.textarea,
                          LabelTextArea);
        return;
    }
    switch (inputKind(type)) {
    case InputKind::Check:
        addNamedOrOrdinal(result.list(ElementKind::Check), attributes, QLatin1String("input"), counters.input,
                          LabelCheckBox);
        return;
    case InputKind::Radio:
        addRadio(result.list(ElementKind::Radio), tag, attributes, counters.input, listedGroups);
        return;
    case InputKind::Submit:
    case InputKind::Button:
        addSubmitElement(result.list(ElementKind::Submit), attributes, QLatin1String("input"), counters.input);
        return;
    case InputKind::File:
        addNamedOrOrdinal(result.list(ElementKind::File), attributes, QLatin1String("input"), counters.input,
                          LabelFile);
        return;
    case InputKind::Text:
        if (!hiddenTextField(attributes))
            addNamedOrOrdinal(result.list(ElementKind::Text), attributes, QLatin1String("input"), counters.input,
                              LabelTextInput);
        return;
    }
}

// What a person sees of an element that sets it apart from another of the same caption: a
// button's text, else the value it shows or holds.
QString shownMark(const MarkupTag& tag, const QList<TagAttribute>& attributes, const QString& text)
{
    if (tag.name == QLatin1String("button")) {
        const qsizetype from = tag.at + tag.text.size();
        const qsizetype close = text.indexOf(QLatin1String("</button"), from, Qt::CaseInsensitive);
        QString inner = text.mid(from, close < 0 ? 200 : close - from);
        inner.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        inner = inner.simplified();
        if (!inner.isEmpty())
            return inner;
    }
    return attributeValue(attributes, QLatin1String("value")).simplified();
}

// What sets one list item apart from others of its caption, as a person sees it.
struct ItemMark {
    QString shown;  // the button's text, else the value it shows (shownMark)
    int form = -1;  // the form it stands in (MarkupTag::form)
};

// The texts by which an item may be told apart from others of its caption, plainest first: what
// it shows; that and the form it stands in; that and its order among them (`order`, 0 for the
// first), which always tells it apart. A text may be empty (nothing shown, no form).
QStringList waysApart(const ItemMark& mark, qsizetype order)
{
    const auto joined = [](const QStringList& pieces) {
        QStringList kept;
        for (const QString& piece : pieces) {
            if (!piece.isEmpty())
                kept.append(piece);
        }
        return kept.join(QStringLiteral("，"));
    };
    const QString form = mark.form >= 0 ? QStringLiteral("第%1个表单").arg(mark.form + 1) : QString();
    return {mark.shown, joined({mark.shown, form}), joined({mark.shown, QStringLiteral("第%1个").arg(order + 1)})};
}

// Items of one list that would share a caption are told apart by what a person sees, each by the
// first of its ways apart (waysApart) that no other item of the caption shares: "提交3（更新）",
// "btn_submit（Add）", "save（保存，第2个表单）", "提交5（第2个）". Items captioned by their ordinal
// are told apart in every list; items of an id or name only in the submit list (`named`), since
// customised sites and multi-record pages look the other lists' items up by their caption. The
// entries, and so the keys a script keeps, stay as they are.
void tellApart(ScannedList& list, const QList<ItemMark>& marks, bool named)
{
    QHash<QString, QList<qsizetype>> byCaption;
    for (qsizetype i = 0; i < list.items.size(); ++i) {
        const QString key = entryKey(list.entries.at(i));
        if (named || (key != QLatin1String("id") && key != QLatin1String("name")))
            byCaption[list.items.at(i)].append(i);
    }
    for (auto it = byCaption.cbegin(); it != byCaption.cend(); ++it) {
        const QList<qsizetype>& rows = it.value();
        if (rows.size() < 2)
            continue;
        QList<QStringList> ways;
        for (qsizetype n = 0; n < rows.size(); ++n)
            ways.append(waysApart(marks.value(rows.at(n)), n));
        for (qsizetype n = 0; n < rows.size(); ++n) {
            QString apart = ways.at(n).constLast();
            for (qsizetype way = 0; way + 1 < ways.at(n).size(); ++way) {
                const QString& text = ways.at(n).at(way);
                const auto sharing = std::count_if(ways.cbegin(), ways.cend(),
                                                   [&](const QStringList& other) { return other.at(way) == text; });
                if (!text.isEmpty() && sharing == 1) {
                    apart = text;
                    break;
                }
            }
            list.items[rows.at(n)] = it.key() + QStringLiteral("（%1）").arg(apart);
        }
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

bool holdsForm(const QString& text) { return !readMarkup(text).formTags.isEmpty(); }

FormScanResult scanForm(const QString& pageText, const FormScanHooks& hooks)
{
    FormScanResult result;
    MarkupReading reading = readMarkup(pageText, hooks.pumpEvents);
    TagCounters counters;
    QList<int> listedGroups;
    std::array<QList<ItemMark>, ElementKindCount> marks;
    for (const MarkupTag& tag : reading.formTags) {
        countTag(tag.name, counters);
        const QList<TagAttribute> attributes = readTagAttributes(tag.text);
        if (isSkipped(tag.name, attributes))
            continue;
        classifyTag(tag, lowered(tag.text), attributes, counters, hooks, result, listedGroups);
        for (int k = 0; k < ElementKindCount; ++k) {
            if (marks[k].size() < result.lists[k].items.size())
                marks[k].append(ItemMark{shownMark(tag, attributes, reading.text), tag.form});
            while (marks[k].size() < result.lists[k].items.size())
                marks[k].append(ItemMark{});
        }
    }
    for (int k = 0; k < ElementKindCount; ++k)
        tellApart(result.lists[k], marks[k], k == kindIndex(ElementKind::Submit));
    cutAtFirstFormTag(reading);
    result.scannedText = reading.text;
    return result;
}

} // namespace ffill
