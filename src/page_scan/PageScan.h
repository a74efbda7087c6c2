#pragma once
// Handlers of the form scan and the element lists, wired to the controls they own.
#include <QObject>

namespace ffill {

class FFill;

class PageScan : public QObject {
    Q_OBJECT
public:
    explicit PageScan(FFill& window);

private:
    FFill& w;
};

} // namespace ffill
