#pragma once
// Regular expressions with the behaviour the stored patterns were written for: the script
// engine's RegExp object with its Pattern, Global, IgnoreCase and MultiLine properties and its
// Test, Execute and Replace methods.
//  - CR LF and a lone CR end a line like LF does: under MultiLine "^" and "$" match at them,
//    and "." never matches CR or LF.
//  - Without MultiLine "$" matches only at the very end of the text.
//  - Without Global only the first match is returned or replaced.
//  - Replacement texts expand "$1".."$99", "$&" (the match), "$`" (the text before it),
//    "$'" (the text after it) and "$$" (a dollar sign); any other "$" stands for itself.
//  - "\uXXXX" in a pattern is the character with that code.
// A pattern that does not compile matches nothing and replaces nothing.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ffill {

struct VbMatch {
    qsizetype firstIndex = 0; // 0-based position of the match in the text
    qsizetype length = 0;
    QString value;
    QStringList subMatches; // one per group; a group that took part in no match is ""
};

class VbRegex {
public:
    explicit VbRegex(const QString& pattern = QString(), bool global = false,
                     bool ignoreCase = false, bool multiLine = false);

    void setPattern(const QString& pattern);
    void setGlobal(bool on);
    void setIgnoreCase(bool on);
    void setMultiLine(bool on);
    QString pattern() const { return pattern_; }
    bool global() const { return global_; }
    bool ignoreCase() const { return ignoreCase_; }
    bool multiLine() const { return multiLine_; }

    bool isValid() const;
    QString errorString() const;

    bool test(const QString& text) const;
    QList<VbMatch> execute(const QString& text) const;
    QString replace(const QString& text, const QString& replacement) const;

private:
    const QRegularExpression& compiled() const;
    QList<QRegularExpressionMatch> matches(const QString& text) const;

    QString pattern_;
    bool global_ = false;
    bool ignoreCase_ = false;
    bool multiLine_ = false;
    mutable QRegularExpression regex_;
    mutable bool dirty_ = true;
};

// The pattern as the regular-expression library needs it (exposed for tests).
QString translateVbPattern(const QString& pattern, bool multiLine);

} // namespace ffill
