#pragma once
// Watches the page that the fill, submit and next-record commands work on. A page is lost when
// no browser is bound, when the bound browser can no longer be reached, or when the embedded
// page's renderer has ended since its last load began (every call into it fails until a new
// load starts). The watch also counts the loads that the embedded page began, so that a wait
// after a click can tell whether the click started a navigation.
#include <QObject>

namespace ffill {

class FFill;

class PageWatch : public QObject {
    Q_OBJECT
public:
    explicit PageWatch(FFill& window);

    bool pageLost() const;
    // Loads of the embedded page begun so far (0 for an external browser).
    int loadsStarted() const { return loadsStarted_; }

private:
    FFill& w;
    bool rendererEnded_ = false;
    int loadsStarted_ = 0;
};

} // namespace ffill
