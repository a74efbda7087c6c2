#include "common/LegacyText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "common/SafeFile.h"

#include <vector>

namespace ffill {

// --- codec ---------------------------------------------------------------------------------

QByteArray encodeLegacyLines(const QStringList& lines)
{
    QStringEncoder encoder(QStringConverter::System);
    QByteArray out;
    for (const QString& line : lines) {
        out += encoder.encode(line);
        out += "\r\n";
    }
    return out;
}

QString decodeLegacyText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid())
        return gb18030.decode(bytes);
    return QString::fromLocal8Bit(bytes);
}

QStringList splitLegacyLines(const QString& text)
{
    QStringList lines;
    QString current;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            lines << current;
            current.clear();
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    // Text after the last line end is a last line without its CR LF.
    if (!current.isEmpty())
        lines << current;
    return lines;
}

bool writeLegacyLines(const QString& path, const QStringList& lines, bool append)
{
    const QByteArray bytes = encodeLegacyLines(lines);
    return append ? appendFileSafely(path, bytes) : writeFileSafely(path, bytes);
}

QStringList readLegacyLines(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return splitLegacyLines(decodeLegacyText(file.readAll()));
}

// --- text rules ----------------------------------------------------------------------------

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    auto isDigit = [&](qsizetype k) { return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9'); };
    bool digits = false;
    while (isDigit(i)) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        bool fraction = false;
        while (isDigit(j)) {
            ++j;
            fraction = true;
        }
        if (fraction) {
            i = j;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

QStringList splitLegacy(const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return {};
    return text.split(separator, Qt::KeepEmptyParts);
}

namespace {

// One element of a pattern: every kind but Star stands for exactly one character.
struct LikeToken {
    enum Kind { Star, Any, Digit, Literal, Set } kind;
    QChar literal;
    bool negated = false;
    std::vector<std::pair<QChar, QChar>> ranges;

    bool accepts(QChar c) const
    {
        switch (kind) {
        case Any: return true;
        case Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        case Literal: return c == literal;
        case Set: {
            bool inList = false;
            for (const auto& [low, high] : ranges)
                inList = inList || (c >= low && c <= high);
            return inList != negated;
        }
        case Star: break;
        }
        return false;
    }
};

bool parseLike(const QString& pattern, std::vector<LikeToken>* tokens)
{
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*')) {
            tokens->push_back({LikeToken::Star, {}});
        } else if (c == QLatin1Char('?')) {
            tokens->push_back({LikeToken::Any, {}});
        } else if (c == QLatin1Char('#')) {
            tokens->push_back({LikeToken::Digit, {}});
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return false;
            QString list = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" stands for the empty text
            LikeToken set{LikeToken::Set, {}};
            if (list.startsWith(QLatin1Char('!'))) {
                set.negated = true;
                list.remove(0, 1);
                if (list.isEmpty()) {
                    tokens->push_back({LikeToken::Any, {}});
                    continue;
                }
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                const QChar low = list.at(k);
                if (k + 2 < list.size() && list.at(k + 1) == QLatin1Char('-')) {
                    const QChar high = list.at(k + 2);
                    if (high < low)
                        return false;
                    set.ranges.emplace_back(low, high);
                    k += 2;
                } else {
                    set.ranges.emplace_back(low, low);
                }
            }
            tokens->push_back(set);
        } else {
            tokens->push_back({LikeToken::Literal, c});
        }
    }
    return true;
}

} // namespace

bool likeMatch(const QString& text, const QString& pattern)
{
    std::vector<LikeToken> tokens;
    if (!parseLike(pattern, &tokens))
        return false;
    // Greedy walk that backs up to the last star when a character does not fit.
    size_t t = 0;
    qsizetype s = 0;
    size_t starToken = size_t(-1);
    qsizetype starText = 0;
    const qsizetype n = text.size();
    while (s < n) {
        if (t < tokens.size() && tokens[t].kind == LikeToken::Star) {
            starToken = t++;
            starText = s;
        } else if (t < tokens.size() && tokens[t].accepts(text.at(s))) {
            ++t;
            ++s;
        } else if (starToken != size_t(-1)) {
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    while (t < tokens.size() && tokens[t].kind == LikeToken::Star)
        ++t;
    return t == tokens.size();
}

} // namespace ffill
