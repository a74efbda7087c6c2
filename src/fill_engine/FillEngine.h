#pragma once
// Handlers of the try-fill, fill, submit, next-record and auto-submit commands.
#include <QObject>

namespace ffill {

class FFill;

class FillEngine : public QObject {
    Q_OBJECT
public:
    explicit FillEngine(FFill& window);

private:
    FFill& w;
};

} // namespace ffill
