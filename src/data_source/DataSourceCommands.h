#pragma once
// Handlers of the data-source commands (workbook choice and record count).
#include <QObject>

namespace ffill {

class FFill;

class DataSourceCommands : public QObject {
    Q_OBJECT
public:
    explicit DataSourceCommands(FFill& window);

private:
    FFill& w;
};

} // namespace ffill
