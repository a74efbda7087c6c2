#include "common/VbRegex.h"

namespace ffill {
namespace {

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Expands the replacement for one match.
QString expandReplacement(const QString& replacement, const QRegularExpressionMatch& match,
                          const QString& text, int groupCount)
{
    QString out;
    const qsizetype n = replacement.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = replacement.at(i);
        if (c != QLatin1Char('$') || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = replacement.at(i + 1);
        if (next == QLatin1Char('$')) {
            out += QLatin1Char('$');
            ++i;
        } else if (next == QLatin1Char('&')) {
            out += match.captured(0);
            ++i;
        } else if (next == QLatin1Char('`')) {
            out += text.left(match.capturedStart(0));
            ++i;
        } else if (next == QLatin1Char('\'')) {
            out += text.mid(match.capturedEnd(0));
            ++i;
        } else if (isDigit(next)) {
            // Two digits when they name a group, else one digit when it does, else literal.
            if (i + 2 < n && isDigit(replacement.at(i + 2))) {
                const int two = next.digitValue() * 10 + replacement.at(i + 2).digitValue();
                if (two >= 1 && two <= groupCount) {
                    out += match.captured(two);
                    i += 2;
                    continue;
                }
            }
            const int one = next.digitValue();
            if (one >= 1 && one <= groupCount) {
                out += match.captured(one);
                ++i;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString translateVbPattern(const QString& pattern, bool multiLine)
{
    // CR LF, CR and LF all end a line for "^", "$" and ".".
    QString out = QStringLiteral("(*ANYCRLF)");
    bool inClass = false;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\') && i + 1 < n) {
            const QChar next = pattern.at(i + 1);
            if (next == QLatin1Char('u') && i + 5 < n && isHex(pattern.at(i + 2)) && isHex(pattern.at(i + 3))
                && isHex(pattern.at(i + 4)) && isHex(pattern.at(i + 5))) {
                out += QStringLiteral("\\x{") + pattern.mid(i + 2, 4) + QLatin1Char('}');
                i += 5;
            } else if (next == QLatin1Char('v')) {
                out += QStringLiteral("\\x0B"); // a vertical tab, not a class
                ++i;
            } else {
                out += c;
                out += next;
                ++i;
            }
            continue;
        }
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
            out += c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            if (pattern.mid(i, 2) == QLatin1String("[]")) {
                out += QStringLiteral("(?!)"); // the empty class matches nothing
                i += 1;
            } else if (pattern.mid(i, 3) == QLatin1String("[^]")) {
                out += QStringLiteral("[\\s\\S]"); // any character at all
                i += 2;
            } else {
                inClass = true;
                out += c;
            }
            continue;
        }
        if (c == QLatin1Char('$') && !multiLine) {
            out += QStringLiteral("\\z");
            continue;
        }
        out += c;
    }
    return out;
}

VbRegex::VbRegex(const QString& pattern, bool global, bool ignoreCase, bool multiLine)
    : pattern_(pattern), global_(global), ignoreCase_(ignoreCase), multiLine_(multiLine)
{
}

void VbRegex::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    dirty_ = true;
}

void VbRegex::setGlobal(bool on)
{
    global_ = on;
}

void VbRegex::setIgnoreCase(bool on)
{
    ignoreCase_ = on;
    dirty_ = true;
}

void VbRegex::setMultiLine(bool on)
{
    multiLine_ = on;
    dirty_ = true;
}

const QRegularExpression& VbRegex::compiled() const
{
    if (dirty_) {
        QRegularExpression::PatternOptions options;
        if (ignoreCase_)
            options |= QRegularExpression::CaseInsensitiveOption;
        if (multiLine_)
            options |= QRegularExpression::MultilineOption;
        regex_ = QRegularExpression(translateVbPattern(pattern_, multiLine_), options);
        dirty_ = false;
    }
    return regex_;
}

bool VbRegex::isValid() const
{
    return compiled().isValid();
}

QString VbRegex::errorString() const
{
    return compiled().isValid() ? QString() : compiled().errorString();
}

QList<QRegularExpressionMatch> VbRegex::matches(const QString& text) const
{
    QList<QRegularExpressionMatch> found;
    const QRegularExpression& re = compiled();
    if (!re.isValid())
        return found;
    qsizetype offset = 0;
    while (offset <= text.size()) {
        QRegularExpressionMatch m = re.match(text, offset);
        if (!m.hasMatch())
            break;
        found << m;
        if (!global_)
            break;
        const qsizetype end = m.capturedEnd(0);
        if (end > m.capturedStart(0)) {
            offset = end;
        } else {
            // An empty match: go on one character further, never into a surrogate pair.
            offset = end + 1;
            if (offset < text.size() && text.at(offset - 1).isHighSurrogate() && text.at(offset).isLowSurrogate())
                ++offset;
        }
    }
    return found;
}

bool VbRegex::test(const QString& text) const
{
    const QRegularExpression& re = compiled();
    return re.isValid() && re.match(text).hasMatch();
}

QList<VbMatch> VbRegex::execute(const QString& text) const
{
    QList<VbMatch> result;
    const int groups = compiled().captureCount();
    for (const QRegularExpressionMatch& m : matches(text)) {
        VbMatch match;
        match.firstIndex = m.capturedStart(0);
        match.length = m.capturedLength(0);
        match.value = m.captured(0);
        for (int g = 1; g <= groups; ++g)
            match.subMatches << (m.capturedStart(g) < 0 ? QString() : m.captured(g));
        result << match;
    }
    return result;
}

QString VbRegex::replace(const QString& text, const QString& replacement) const
{
    const QList<QRegularExpressionMatch> found = matches(text);
    if (found.isEmpty())
        return text;
    const int groups = compiled().captureCount();
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& m : found) {
        out += text.mid(last, m.capturedStart(0) - last);
        out += expandReplacement(replacement, m, text, groups);
        last = m.capturedEnd(0);
    }
    out += text.mid(last);
    return out;
}

} // namespace ffill
