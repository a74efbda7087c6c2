#pragma once
// The page's own dialogs (alert, confirm, prompt) in the order the browser raised them, with
// their texts, so that what a page said after a submit click is read with the click's answer
// (a refusal told by an alert before the page goes back to the form). Plain data.
#include <QList>
#include <QString>

namespace ffill {

struct PageDialog {
    QString type;  // "alert", "confirm", "prompt" (as the browser names it)
    QString message;
};

class PageDialogLog {
public:
    void note(const QString& type, const QString& message);
    // How many dialogs were raised so far; those raised since a count taken earlier (the
    // latest ones only: a page that raises many keeps its last kKept).
    int count() const { return count_; }
    QList<PageDialog> since(int count) const;

private:
    static constexpr int kKept = 20;
    int count_ = 0;
    QList<PageDialog> kept_;
};

} // namespace ffill
