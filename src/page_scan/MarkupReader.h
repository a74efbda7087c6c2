#pragma once
// The page text read as the browser's parser reads it, for the form scan. A comment runs from
// "<!--" to the first "-->" after it (so "<!---->" and "<!-- -->" are whole comments, and
// "<!-->" is an empty one); a tag ends at the first ">" outside its quoted attribute values,
// also across line breaks; the text of script and style elements (and of the other elements
// whose text the browser takes as it stands, such as noscript and textarea) holds no tags, and
// only there are "//" and "/* */" comments. Markup and attribute values keep every "//" and
// "/*" (an address in an href or an SVG xmlns is no comment). What a <template> holds is inert:
// the page's collections never hold its elements, so no form tag inside one is read.
#include <functional>

#include <QList>
#include <QString>

namespace ffill {

// An opening tag of a form element: input, textarea, button or select.
struct MarkupTag {
    QString name;    // the tag name in lower case
    QString text;    // the tag as written, from "<" to ">"
    qsizetype at;    // where the tag begins in MarkupReading::text
    // The nearest enclosing element marked as a group of radio buttons (role="radiogroup", a
    // fieldset, a component library's radio group): a number of its own per such element in
    // the page, -1 outside any.
    int group = -1;
    // The form the tag stands in: its number among the page's forms in page order, as the page's
    // own collection of forms counts them (a form tag inside another form is none), -1 outside
    // any.
    int form = -1;
};

struct MarkupReading {
    // The page text without its comments.
    QString text;
    // The opening tags of the form elements, in page order.
    QList<MarkupTag> formTags;
};

// Reads a page text; `pumpEvents`, when given, is called once per comment removed, so that a
// long page keeps the window alive.
MarkupReading readMarkup(const QString& pageText, const std::function<void()>& pumpEvents = {});

} // namespace ffill
