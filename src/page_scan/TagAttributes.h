#pragma once
// The attributes of one opening tag as the form scan cuts it out of the page text, read the way
// a browser reads them: a name (in lower case), and after "=" a value in double or single
// quotes or bare up to the next blank, its character references (&amp;, &quot;, &#39;, ...)
// read as the characters they stand for. Words inside a value (a class "hidden-xs",
// autocapitalize="none", name= inside formcontrolname=) stay where they are and never read as
// attributes of their own.
#include <QList>
#include <QString>

namespace ffill {

struct TagAttribute {
    QString name;
    QString value;  // empty for an attribute written without a value
};

// `text` with its character references (&amp;, &quot;, &#39;, &#x4e2d;, ...) read as the
// characters they stand for; an "&" that starts none stays as it is.
QString withCharacterReferencesRead(const QString& text);

// The attributes of a tag text such as `<input type="text" hidden>`, in the order written.
// Values keep the letter case of the text.
QList<TagAttribute> readTagAttributes(const QString& tagText);

// The value of the first attribute named `name`, trimmed and in lower case (a type, a
// disabled setting).
QString loweredAttribute(const QList<TagAttribute>& attributes, QLatin1String name);

// True when an attribute of that name is written; its value, when one is.
bool hasAttribute(const QList<TagAttribute>& attributes, QLatin1String name);
QString attributeValue(const QList<TagAttribute>& attributes, QLatin1String name);

// True when a style attribute's declarations (lower case) hide the element itself:
// "display: none" or "visibility: hidden", "!important" or not.
bool styleHidesElement(const QString& style);

} // namespace ffill
