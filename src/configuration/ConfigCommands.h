#pragma once
// Handlers of the configuration commands (load and save a page setup).
#include <QObject>

namespace ffill {

class FFill;

class ConfigCommands : public QObject {
    Q_OBJECT
public:
    explicit ConfigCommands(FFill& window);

private:
    FFill& w;
};

} // namespace ffill
