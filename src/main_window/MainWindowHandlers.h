#pragma once
// Handlers of the main window itself: start-up (Form_Load) and the window's own events. The
// constructor also wires closing (Shutdown.h), the ticker (Ticker.h), the status bar's link
// (StatusBarLinks.h), the help button (HelpWindow.h), the frame choice (FrameChoice.h) and
// the update button (UpdateCommand.h).
#include <QObject>

namespace ffill {

class FFill;
class UpdateCommand;
class WindowClosing;

class MainWindowHandlers : public QObject {
    Q_OBJECT
public:
    explicit MainWindowHandlers(FFill& window);

    // The whole start-up, up to showing the window. False when the program cannot go on
    // (a data folder that cannot be created); the caller then ends the program.
    bool Form_Load();

    // Maximises the main window.
    void MaximizeMainWindow();

    // The limit of the first page's wait, in seconds.
    static constexpr double kFirstPageWaitSeconds = 10.0;

private:
    void provideDataDir();
    FFill& w;
    bool dataDirReady_ = false;
    WindowClosing* closing_ = nullptr;
    UpdateCommand* update_ = nullptr;
};

} // namespace ffill
