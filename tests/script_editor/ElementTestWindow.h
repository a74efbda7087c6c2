#pragma once
// One started main window on loopback fixture pages, shared by the element tests of this
// program (a window with its browser takes seconds to start). Made on first use, removed after
// the last test. Its file dialogs take their answers from a file (answerFileDialog).
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include "main_window/FFill.h"
#include "page_scan/ElementEntries.h"
#include "support/LoopbackServer.h"
#include "support/UiDriver.h"

namespace ffill::test {

struct ElementTestWindow {
    static ElementTestWindow& get();

    LoopbackServer* server = nullptr;
    UiDriver* ui = nullptr;
    QString fileAnswersPath;
    FFill& w() { return ui->window(); }

    // Loads a fixture page in the embedded browser, binds it as PageBrowser and PageDocument
    // and forgets the requests recorded so far; true when the page is complete.
    bool open(const QString& path);

    // Fills a kind's list as the form scan does (item texts given, or the entries' second
    // pieces) and selects item `index` without running any handler; the kind's list becomes
    // the active list.
    void setEntries(ElementKind kind, const QStringList& entries, int index,
                    const QStringList& items = {});
    // CmbList with these items, showing `text` (the item of that text, or typed text).
    void setOptions(const QStringList& items, const QString& text);
    // Customised site and parameter, set without running their handlers.
    void setSite(int site, int param = 0);
    // The next file dialog answers `answer` (a path or "cancel").
    void answerFileDialog(const QString& answer);

    // Calls a function of the page-access library on the top document.
    JsResult page(const QString& function, const QJsonArray& args);
    QString valueOf(const QString& id);
    bool checked(const QString& id);

    // A quiet window for the next test: generic site, embedded browser, no run flags,
    // CmdConfirm disabled, nothing traced.
    void settle();
};

} // namespace ffill::test
