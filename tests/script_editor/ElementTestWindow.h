#pragma once
// The shared main window of the element tests (see support/SharedWindow.h), on loopback fixture
// pages with an echo page. Its file dialogs take their answers from ui->answerFileDialog.
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include "page_scan/ElementEntries.h"
#include "support/SharedWindow.h"

namespace ffill::test {

struct ElementTestWindow : SharedWindow {
    static ElementTestWindow& get() { return sharedWindow<ElementTestWindow>(); }
    ElementTestWindow();

    // Loads a fixture page in the embedded browser, binds it as PageBrowser and PageDocument
    // and forgets the requests recorded so far; true when the page is complete.
    bool load(const QString& path);

    // Fills a kind's list as the form scan does (item texts given, or the entries' second
    // pieces) and selects item `index` without running any handler; the kind's list becomes
    // the active list.
    void setEntries(ElementKind kind, const QStringList& entries, int index,
                    const QStringList& items = {});
    // CmbList with these items, showing `text` (the item of that text, or typed text).
    void setOptions(const QStringList& items, const QString& text);
    // Customised site and parameter, set without running their handlers.
    void setSite(int site, int param = 0);

    // Calls a function of the page-access library on the top document.
    JsResult page(const QString& function, const QJsonArray& args);
    QString valueOf(const QString& id);
    bool checked(const QString& id);

    // The window shown and active, with two site parameters to choose from.
    void start() override;
    // A quiet window for the next test: generic site, embedded browser, no run flags,
    // CmdConfirm disabled, the window shown again when a test minimised it, the server's echo
    // page only, nothing traced.
    void settle() override;
};

} // namespace ffill::test
