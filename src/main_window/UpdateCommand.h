#pragma once
// The version check at start-up and the update button CmdUpdate ("更新").
//
// A version text on the update server other than the program's own marks CmdUpdate: enabled
// and red. An enabled CmdUpdate is the sign, for the whole program, that a newer version is
// known (the form initialisation offers the update, the fill refuses to run). Its click hands
// the update package to the download helper, checks what arrived and shows it for unpacking;
// then the program ends, after the clean-up of closing.
#include <QObject>

#include "main_window/VersionCheck.h"

namespace ffill {

class FFill;
class WindowClosing;

inline const QString kUpdatePackage = QStringLiteral("Korvenfield.rar");
// A package is accepted only when larger than this (700 KB).
constexpr qint64 kUpdatePackageMinBytes = 700 * 1024;

class UpdateCommand : public QObject {
    Q_OBJECT
public:
    UpdateCommand(FFill& window, WindowClosing& closing);

    // Asks the update server for its version text, beside the window: CmdUpdate changes when
    // the answer has come. Without a server nothing is asked.
    void checkForNewVersion();
    void CmdUpdate_Click();

private:
    void showVersionAnswer(VersionAnswer answer);
    void offerManualDownload(bool helperMissing);
    FFill& w;
    WindowClosing& closing;
    VersionCheck* versionCheck_;
};

} // namespace ffill
