#pragma once
// Handlers of the fill-script editor: element tests, confirmation, options, grid editing.
#include <QObject>

namespace ffill {

class FFill;

class ScriptEditor : public QObject {
    Q_OBJECT
public:
    explicit ScriptEditor(FFill& window);

private:
    FFill& w;
};

} // namespace ffill
