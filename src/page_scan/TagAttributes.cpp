#include "page_scan/TagAttributes.h"

namespace ffill {

namespace {

bool endsName(QChar c) { return c.isSpace() || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/'); }

void skipBlanks(const QString& text, qsizetype& at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
}

// The character that a reference such as "&amp;" or "&#39;" at `at` stands for, `at` moved
// past it; the "&" alone when it starts no reference the browser writes into attribute values.
QString readReference(const QString& text, qsizetype& at)
{
    static const struct {
        const char* name;
        char16_t character;
    } named[] = {{"&amp;", u'&'}, {"&quot;", u'"'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&apos;", u'\''},
                 {"&nbsp;", u'\u00a0'}};
    for (const auto& n : named) {
        if (QStringView(text).mid(at).startsWith(QLatin1String(n.name))) {
            at += qsizetype(qstrlen(n.name));
            return QString(QChar(n.character));
        }
    }
    if (QStringView(text).mid(at).startsWith(QLatin1String("&#"))) {
        const bool hex = at + 2 < text.size() && (text.at(at + 2) == QLatin1Char('x') || text.at(at + 2) == QLatin1Char('X'));
        const qsizetype digits = at + (hex ? 3 : 2);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), digits);
        bool ok = false;
        const uint code = semicolon > digits && semicolon - digits <= 8
            ? text.mid(digits, semicolon - digits).toUInt(&ok, hex ? 16 : 10) : 0;
        if (ok && code > 0 && code <= 0x10FFFF) {
            at = semicolon + 1;
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
    }
    ++at;
    return QStringLiteral("&");
}

// The value that begins at `at` (after "=" and any blanks), `at` moved past it.
QString readAttributeValue(const QString& text, qsizetype& at)
{
    if (at >= text.size())
        return {};
    const QChar quote = text.at(at);
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
        const qsizetype close = text.indexOf(quote, at + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        const QString value = text.mid(at + 1, end - at - 1);
        at = close < 0 ? end : end + 1;
        return withCharacterReferencesRead(value);
    }
    const qsizetype begin = at;
    while (at < text.size() && !text.at(at).isSpace() && text.at(at) != QLatin1Char('>'))
        ++at;
    return withCharacterReferencesRead(text.mid(begin, at - begin));
}

} // namespace

QString withCharacterReferencesRead(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.at(at) == QLatin1Char('&'))
            out += readReference(text, at);
        else
            out += text.at(at++);
    }
    return out;
}

QList<TagAttribute> readTagAttributes(const QString& tagText)
{
    QList<TagAttribute> attributes;
    qsizetype at = tagText.startsWith(QLatin1Char('<')) ? 1 : 0;
    while (at < tagText.size() && !endsName(tagText.at(at)))
        ++at;  // the tag's own name
    for (;;) {
        while (at < tagText.size() && (tagText.at(at).isSpace() || tagText.at(at) == QLatin1Char('/')))
            ++at;
        if (at >= tagText.size() || tagText.at(at) == QLatin1Char('>'))
            return attributes;
        const qsizetype begin = at;
        ++at;  // a name may begin with "=", as browsers read it
        while (at < tagText.size() && !endsName(tagText.at(at)))
            ++at;
        TagAttribute attribute{tagText.mid(begin, at - begin).toLower(), {}};
        skipBlanks(tagText, at);
        if (at < tagText.size() && tagText.at(at) == QLatin1Char('=')) {
            ++at;
            skipBlanks(tagText, at);
            attribute.value = readAttributeValue(tagText, at);
        }
        attributes.append(attribute);
    }
}

bool hasAttribute(const QList<TagAttribute>& attributes, QLatin1String name)
{
    for (const TagAttribute& attribute : attributes) {
        if (attribute.name == name)
            return true;
    }
    return false;
}

QString attributeValue(const QList<TagAttribute>& attributes, QLatin1String name)
{
    // A name written twice takes its first value, as in a browser.
    for (const TagAttribute& attribute : attributes) {
        if (attribute.name == name)
            return attribute.value;
    }
    return {};
}

QString loweredAttribute(const QList<TagAttribute>& attributes, QLatin1String name)
{
    return attributeValue(attributes, name).trimmed().toLower();
}

bool styleHidesElement(const QString& style)
{
    for (const QString& declaration : style.split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString property = declaration.left(colon).trimmed();
        QString value = declaration.mid(colon + 1).trimmed();
        if (value.endsWith(QLatin1String("!important")))
            value = value.chopped(int(QLatin1String("!important").size())).trimmed();
        if ((property == QLatin1String("display") && value == QLatin1String("none"))
            || (property == QLatin1String("visibility") && value == QLatin1String("hidden")))
            return true;
    }
    return false;
}

} // namespace ffill
