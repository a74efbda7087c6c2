#include "page_scan/MarkupReader.h"

#include "page_scan/TagAttributes.h"

namespace ffill {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool endsTagName(QChar c) { return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('>'); }

// The elements whose text the browser takes as it stands, up to their end tag: no tag and no
// comment of the markup lies inside. Script and style text has comments of its own.
bool holdsRawText(const QString& name)
{
    static const char* const names[] = {"script", "style", "textarea", "title", "xmp", "iframe",
                                        "noembed", "noframes", "noscript"};
    for (const char* n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

bool holdsScriptComments(const QString& name)
{
    return name == QLatin1String("script") || name == QLatin1String("style");
}

bool isFormTag(const QString& name)
{
    return name == QLatin1String("input") || name == QLatin1String("textarea") || name == QLatin1String("button")
        || name == QLatin1String("select");
}

// Elements that never hold others: their opening tag is the whole element.
bool isVoid(const QString& name)
{
    static const char* const names[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                        "link", "meta", "param", "source", "track", "wbr"};
    for (const char* n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

// Whether an opening tag marks its element as a group of radio buttons: role="radiogroup", a
// fieldset, or the radio group element of a component library (Element, Ant Design).
bool marksRadioGroup(const QString& name, QStringView tagText)
{
    if (name == QLatin1String("fieldset"))
        return true;
    if (!tagText.contains(QLatin1String("radio"), Qt::CaseInsensitive))
        return false;
    const QList<TagAttribute> attributes = readTagAttributes(tagText.toString());
    if (loweredAttribute(attributes, QLatin1String("role")) == QLatin1String("radiogroup"))
        return true;
    const QStringList classes = attributeValue(attributes, QLatin1String("class")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return classes.contains(QLatin1String("el-radio-group")) || classes.contains(QLatin1String("ant-radio-group"));
}

// The elements open at a point of the markup, outermost first, as far as the form scan needs
// them: which are templates, which mark a radio group (its number, else -1) and which is a form
// (its number, else -1).
struct OpenElements {
    struct Open {
        QString name;
        int group;
        int form;
    };
    QList<Open> open;
    int templates = 0;
    int groups = 0;
    int forms = 0;

    void enter(const QString& name, QStringView tagText)
    {
        const bool selfClosed = tagText.endsWith(QLatin1String("/>"));
        if (isVoid(name) || holdsRawText(name) || (selfClosed && name != QLatin1String("template")))
            return;
        // The browser makes no form of a form tag inside another, nor counts a template's.
        if (name == QLatin1String("form") && (form() >= 0 || templates > 0))
            return;
        const bool isForm = name == QLatin1String("form");
        open.append({name, marksRadioGroup(name, tagText) ? groups++ : -1, isForm ? forms++ : -1});
        if (name == QLatin1String("template"))
            ++templates;
    }

    // An end tag closes its element and whatever is still open inside it; an end tag of no
    // open element is passed over, as the browser does.
    void leave(const QString& name)
    {
        for (qsizetype k = open.size() - 1; k >= 0; --k) {
            if (open.at(k).name != name)
                continue;
            while (open.size() > k) {
                if (open.constLast().name == QLatin1String("template"))
                    --templates;
                open.removeLast();
            }
            return;
        }
    }

    int group() const
    {
        for (qsizetype k = open.size() - 1; k >= 0; --k) {
            if (open.at(k).group >= 0)
                return open.at(k).group;
        }
        return -1;
    }

    int form() const
    {
        for (const Open& o : open) {
            if (o.form >= 0)
                return o.form;
        }
        return -1;
    }
};

// Where the comment that opens at `at` ("<!--") ends: just past its first "-->", the text's end
// when it has none. "<!-->" and "<!--->" end at their own ">".
qsizetype commentEnd(const QString& text, qsizetype at)
{
    if (text.mid(at + 4, 1) == QLatin1String(">"))
        return at + 5;
    if (text.mid(at + 4, 2) == QLatin1String("->"))
        return at + 6;
    const qsizetype close = text.indexOf(QLatin1String("-->"), at + 4);
    return close < 0 ? text.size() : close + 3;
}

// Where the tag that opens at `at` ends: just past the first ">" outside a quoted attribute
// value (a quote counts only right after "=" and the blanks after it); the text's end when the
// tag is never closed.
qsizetype tagEnd(const QString& text, qsizetype at)
{
    qsizetype i = at + 1;
    bool afterEquals = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('>'))
            return i + 1;
        if (afterEquals && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            const qsizetype close = text.indexOf(c, i + 1);
            if (close < 0)
                return text.size();
            i = close + 1;
            afterEquals = false;
            continue;
        }
        if (c == QLatin1Char('='))
            afterEquals = true;
        else if (!c.isSpace())
            afterEquals = false;
        ++i;
    }
    return text.size();
}

// Where the end tag of a raw-text element `name` begins at or after `from`; the text's end
// when there is none.
qsizetype rawTextEnd(const QString& text, const QString& name, qsizetype from)
{
    const QString closing = QLatin1String("</") + name;
    for (qsizetype at = text.indexOf(closing, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(closing, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + closing.size();
        if (after >= text.size() || endsTagName(text.at(after)))
            return at;
    }
    return text.size();
}

// Script or style text without its "//" comments (up to the line end, which stays) and its
// "/* */" comments.
QString withoutScriptComments(const QString& script, const std::function<void()>& pumpEvents)
{
    QString out;
    out.reserve(script.size());
    qsizetype i = 0;
    while (i < script.size()) {
        if (script.at(i) == QLatin1Char('/') && i + 1 < script.size()) {
            const QChar next = script.at(i + 1);
            if (next == QLatin1Char('/') || next == QLatin1Char('*')) {
                qsizetype end;
                if (next == QLatin1Char('/')) {
                    end = script.indexOf(QLatin1Char('\n'), i + 2);
                    if (end < 0)
                        end = script.size();
                } else {
                    end = script.indexOf(QLatin1String("*/"), i + 2);
                    end = end < 0 ? script.size() : end + 2;
                }
                i = end;
                if (pumpEvents)
                    pumpEvents();
                continue;
            }
        }
        out += script.at(i);
        ++i;
    }
    return out;
}

} // namespace

MarkupReading readMarkup(const QString& pageText, const std::function<void()>& pumpEvents)
{
    MarkupReading reading;
    OpenElements elements;
    QString& out = reading.text;
    out.reserve(pageText.size());
    const QString& s = pageText;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype lt = s.indexOf(QLatin1Char('<'), i);
        if (lt < 0) {
            out += QStringView(s).mid(i);
            break;
        }
        out += QStringView(s).mid(i, lt - i);
        i = lt;
        if (QStringView(s).mid(i, 4) == QLatin1String("<!--")) {
            i = commentEnd(s, i);
            if (pumpEvents)
                pumpEvents();
            continue;
        }
        const bool endTag = i + 1 < s.size() && s.at(i + 1) == QLatin1Char('/');
        const qsizetype nameAt = i + (endTag ? 2 : 1);
        if (nameAt >= s.size() || !isAsciiLetter(s.at(nameAt))) {
            // "<" that opens no tag is text; "<!DOCTYPE ...>", "<?...>" and the like are copied.
            const bool declaration = !endTag && nameAt < s.size()
                && (s.at(nameAt) == QLatin1Char('!') || s.at(nameAt) == QLatin1Char('?'));
            const qsizetype end = declaration ? tagEnd(s, i) : i + 1;
            out += QStringView(s).mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype nameEnd = nameAt;
        while (nameEnd < s.size() && !endsTagName(s.at(nameEnd)))
            ++nameEnd;
        const QString name = s.mid(nameAt, nameEnd - nameAt).toLower();
        const qsizetype end = tagEnd(s, i);
        const QStringView tagText = QStringView(s).mid(i, end - i);
        if (endTag) {
            elements.leave(name);
        } else {
            if (isFormTag(name) && elements.templates == 0)
                reading.formTags.append({name, tagText.toString(), out.size(), elements.group(), elements.form()});
            elements.enter(name, tagText);
        }
        out += QStringView(s).mid(i, end - i);
        i = end;
        if (endTag || !holdsRawText(name))
            continue;
        const qsizetype close = rawTextEnd(s, name, i);
        const QString content = s.mid(i, close - i);
        out += holdsScriptComments(name) ? withoutScriptComments(content, pumpEvents) : content;
        i = close;
    }
    return reading;
}

} // namespace ffill
