#pragma once
// The help window FFillHelp "岚杉青禾云枢-使用说明": one read-only text box Text1 with the
// usage instructions as numbered items. It is made once, on first use, as a child window of
// the main window, and shown modally by CmdHelp ("使用说明").
#include <QDialog>

class QPlainTextEdit;

namespace ffill {

class FFill;

class FFillHelp : public QDialog {
    Q_OBJECT
public:
    explicit FFillHelp(QWidget* parent = nullptr);
    QPlainTextEdit* Text1 = nullptr;
};

// The usage instructions shown in Text1.
QString usageInstructions();

// CmdHelp_Click: shows FFillHelp modally; returns when the user has closed it.
void CmdHelp_Click(FFill& w);
// Closes the help window when it was made (at the end of the program).
void closeHelpWindow(FFill& w);

} // namespace ffill
