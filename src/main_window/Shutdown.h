#pragma once
// Closing the main window: the question "确定要关闭？", the clean-up of the input helper, the
// workbook and the office, and the end of the program at once, also when the question was
// asked inside a pause of another handler.
#include <functional>

#include <QObject>

namespace ffill {

class FFill;

// What ends the program after the closing clean-up. The default flushes the standard streams
// and ends the process at once (_exit(0)), without unwinding the handlers that are still
// inside a pause: their nested event loops must not run on into a half-closed window. The
// program replaces it to release its instance lock first; tests replace it with a recorder
// (it may then return, and the window closes).
using ProgramEnd = std::function<void()>;
void setProgramEnd(ProgramEnd end);
// The end the product uses (also the default).
void endProcessNow();

// Watches the main window's close requests and answers them with Form_Unload; a request to
// terminate the program (SIGTERM, SIGINT) runs the clean-up without the question.
class WindowClosing : public QObject {
    Q_OBJECT
public:
    explicit WindowClosing(FFill& window);
    ~WindowClosing() override;

    // The window's unload: `cancel` set to true keeps the window open.
    void Form_Unload(bool& cancel);

    // The clean-up that follows the closing question's OK, without the question, and the end
    // of the program: also how the program ends after an update was fetched or offered for a
    // manual download.
    void cleanUpAndEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After the closing question's OK: a record whose request is on its way gets its answer
    // (within the answer's limit) before the program ends.
    void waitForRecordInFlight();

    FFill& w;
};

} // namespace ffill
