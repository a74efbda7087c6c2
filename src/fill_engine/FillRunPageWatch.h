#pragma once
// Watches the page that the fill, submit and next-record commands work on. A page is lost when
// no browser is bound, when the bound browser can no longer be reached, or when the process
// that shows its page has ended since its last load began (every call into it fails until a
// new load starts).
#include <QObject>

namespace ffill {

class FFill;

class PageWatch : public QObject {
    Q_OBJECT
public:
    explicit PageWatch(FFill& window);

    bool pageLost() const;
    // Loads of the bound page begun so far.
    int loadsStarted() const;

private:
    FFill& w;
};

} // namespace ffill
