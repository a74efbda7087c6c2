#pragma once
// Drives the main window in a test as a user would.
//
// The driver gives each window its own temporary folder: a companion configuration whose
// preset addresses are the ones the test names (the demo form by default), a program folder
// (with the input helper package unless the test says otherwise), a data folder, the message
// trace and answer files (FFILL_TRACE, FFILL_ANSWERS) and the file dialog answers
// (FFILL_FILE_ANSWERS), so message boxes and file dialogs never block and beeps and boxes can
// be read back. The desktop's opener (xdg-open) is a stand-in that opens nothing. The environment it changes is restored when the driver goes.
//
//   UiOptions options;
//   options.presets = {server.url("/form.html")};
//   UiDriver ui(options);
//   ASSERT_TRUE(ui.start());              // constructs FFill and runs Form_Load
//   ui.click("CmdOpen");                  // a real left click on the button
//   ui.answer("yes");                     // the next message box is answered "yes"
//   EXPECT_EQ(ui.beeps(), 1);
#include <optional>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "main_window/FFill.h"

namespace ffill::test {

struct UiOptions {
    // The preset addresses of the address combo; empty: the bundled demo form.
    QStringList presets;
    // The update server of the companion configuration (empty: none).
    QString updateServer;
    // Further entries of the companion configuration: "section/key" -> value.
    QHash<QString, QString> config;
    // The program's folder as the window sees it; empty: a fresh folder "program" in the
    // driver's temporary folder.
    QString programDir;
    // Put the input helper package "Keyfeeder.dll" into that program folder.
    bool shipInputHelper = true;
    // Environment variables for the window's life; an unset optional removes the variable.
    // By default "programfiles" is removed (the program folder lies outside the install
    // prefixes, so the program folder is the data folder), "programdata" names the
    // driver's "data" folder and the XDG data home (where the user's own folder lies) the
    // driver's "share" folder.
    QHash<QString, std::optional<QString>> environment;
};

class UiDriver {
public:
    explicit UiDriver(UiOptions options = {});
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // Creates the window (when not yet made) and runs the start-up; answers its result.
    bool start();
    // Creates the window without running the start-up.
    FFill& create();
    FFill& window();

    QString tempDir() const { return temp_.path(); }
    QString programDir() const { return programDir_; }
    // The user's own folder the window takes (FFill::UserDir), known before the start.
    QString userDir() const;
    QString tracePath() const;
    // The command lines of the desktop opener's runs, as /proc showed them (arguments joined
    // by blanks), oldest first.
    QStringList openerCommandLines() const;
    QString answersPath() const;
    QString fileAnswersPath() const;
    QString configPath() const;

    // A control by its objectName (nullptr when there is none or of another type).
    template <class T = QWidget>
    T* find(const QString& name) const
    {
        return window_ ? window_->findChild<T*>(name) : nullptr;
    }
    QWidget* control(const QString& name) const;

    // Shows the window (again, when minimised) and waits until it is on the screen and active,
    // so that clicks and keys reach it as the user's do.
    void showActive();
    // A real left click on the control where the user clicks it: a check box or option button
    // on its indicator, anything else in its centre (a disabled or hidden control ignores it,
    // as it would for the user). The window is shown and activated first.
    void click(const QString& name);
    void doubleClick(const QString& name);
    // A press from code (runs the click handler even when the control is disabled).
    void press(const QString& name);
    // Gives the control the focus and types the text key by key, the keys going where the
    // keyboard's go: to the control with the focus (an editable combo, not its line edit).
    // Characters beyond ASCII come as an input method's commit, as a Chinese user's do.
    void type(const QString& name, const QString& text);
    // The user's pick of item `index` in a combo box (focus, choice, activated) or a left
    // click on item `index` of a list; nothing in a control that is disabled or hidden.
    void select(const QString& name, int index);
    // A middle click on item `index` of a list (on an element list: the user's confirm).
    void middleClickItem(const QString& name, int index);
    // The user ticks or unticks a check box by clicking it when its value differs; a box that is
    // disabled or hidden then fails the test.
    void setChecked(const QString& name, bool checked);

    // Appends answers for the coming message boxes ("ok", "cancel", "yes", "no", "retry").
    void answer(const QString& word);
    // Appends the answer of the coming file dialog: a path or "cancel" (false when the answers
    // file cannot be written).
    bool answerFileDialog(const QString& answer);
    // Forgets the answers of boxes and file dialogs that no box or dialog has taken yet, so that
    // answers a failed test left behind never reach the boxes and dialogs of the next one.
    void discardPendingAnswers();
    // Every traced event; the boxes; the number of beeps.
    QList<QJsonObject> trace() const;
    QList<QJsonObject> boxes() const;
    int beeps() const;
    // Forgets the events traced so far (the trace file is emptied).
    void clearTrace();

private:
    void applyEnvironment();
    void restoreEnvironment();
    void writeConfig();

    UiOptions options_;
    QTemporaryDir temp_;
    QString programDir_;
    int answerFiles_ = 0;  // answer files begun again so far
    std::unique_ptr<FFill> window_;
    QHash<QByteArray, std::optional<QByteArray>> savedEnvironment_;
};

} // namespace ffill::test
