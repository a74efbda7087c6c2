#pragma once
// How a select row walks its options: which options it chooses, in the order it writes them,
// and where it stops. Decisions only; the page side reads the options and writes each choice.
#include <QList>
#include <QString>
#include <QStringList>

namespace ffill {

struct SelectWalkRules {
    // Embedded browser: a text also matches when both are equal with every blank removed.
    bool blankFree = true;
    // Site 7, parameter 0: the first option whose text holds no "选择" is chosen first (a
    // provisional choice that lets cascading selects reload); the words "首项" (first real
    // option), "末项" and "其他" (the last option when nothing matches), and a value "0" + text.
    bool volunteerWords = false;
    // Site 7: after a choice the walk goes on until the value's own option or the last one.
    bool walkOn = false;
};

class SelectWalk {
public:
    SelectWalk(QString value, SelectWalkRules rules);

    struct Step {
        bool chosen = false;  // option k is written
        bool stop = false;    // the walk ends after writing it
    };
    // Decides for option k of `count` whose text is `text`.
    Step at(int k, int count, const QString& text);

private:
    QString value_;
    QString blankFreeValue_;
    SelectWalkRules rules_;
    bool provisional_ = false;  // ProvisionalOption
};

// The options chosen, in order, when the option texts stay as given.
QList<int> selectChoices(const QStringList& texts, const QString& value, SelectWalkRules rules);

// The text with every blank (U+0020) removed; other white space stays.
QString withoutBlanks(const QString& text);

} // namespace ffill
