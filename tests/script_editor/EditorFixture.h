#pragma once
// A main window for the script editor's tests, without start-up and without a page: the grid
// set up, element lists filled from entries, and short ways to select, confirm and read back.
#include <memory>

#include <gtest/gtest.h>

#include <QListWidget>
#include <QStringList>

#include "main_window/FFill.h"
#include "page_scan/ElementEntries.h"
#include "script_editor/ScriptEditor.h"
#include "script_editor/ScriptGrid.h"
#include "support/QStringPrinting.h"
#include "support/UiDriver.h"

namespace ffill::test {

class EditorFixture : public ::testing::Test {
protected:
    // Makes a fresh window (a table test calls it again for each case).
    void SetUp() override;

    FFill& w() { return *window_; }
    ScriptEditor& editor() { return *window_->scriptEditor; }

    QListWidget* listOf(ElementKind kind);
    QStringList& entriesOf(ElementKind kind);
    QString& joinedOf(ElementKind kind);

    // Fills a kind's list: one item per entry, the item text given or, by default, the entry's
    // id or name; the joined copy and the array as the form scan leaves them.
    void setEntries(ElementKind kind, const QStringList& entries, const QStringList& items = {});
    // Selects item `index` (-1: none) without running any click handler, and makes the kind's
    // list the active list.
    void select(ElementKind kind, int index);
    // Selects and confirms, as the middle click on the list does (a press from code).
    void confirm(ElementKind kind, int index);
    void setSite(int site, int param = 0);
    // A left click on the control's centre that enters at the window, as the user's does.
    void windowClick(QWidget* target);

    QStringList row(int r) const { return window_->MS->RowCells(r); }
    int rows() const { return window_->MS->Rows(); }
    int beeps() const { return ui_->beeps(); }
    QList<QJsonObject> boxes() const { return ui_->boxes(); }
    void answer(const QString& word) { ui_->answer(word); }
    UiDriver& ui() { return *ui_; }

private:
    std::unique_ptr<UiDriver> ui_;
    FFill* window_ = nullptr;
};

// Ten cells from the given ones, the rest empty.
QStringList cells(QStringList given);

} // namespace ffill::test
