#pragma once
// Handlers of the form scan and the element lists, wired to the controls they own:
//  - FormInit.cpp:        CmdInit ("初始化表单"), which reads the page text, scans it into the
//                         six element lists and their entries, and marks the page initialised;
//  - ListSelection.cpp:   the lists' clicks, which show an element's current value or options,
//                         the option combo CmbList and the middle-button confirmation;
//  - EditingPanel.cpp:    the editing panel each list sets up when it takes the focus;
//  - SeriesDetection.cpp: the numbered series around a selected item (multi-record pages).
//
// A mouse click on a list item runs, in this order: GotFocus (when the list did not have the
// focus), MouseDown, Click, MouseUp. Only the left button selects an item.
#include <memory>

#include <QObject>
#include <QString>

#include "common/Dispatcher.h"
#include "page_scan/FormInitSiteRules.h"

class QEvent;
class QListWidget;

namespace ffill {

class FFill;

class PageScan : public QObject {
    Q_OBJECT
public:
    explicit PageScan(FFill& window);
    ~PageScan() override;

    // ---- Form initialisation -------------------------------------------------------------
    // Refused with a beep while a try-fill runs, and on the user's own click while a fill runs.
    void CmdInit_Click(Origin origin = Origin::Code);
    // A right-button release with Shift, Ctrl or Alt held turns the multi-frame search on
    // (the next initialisation sets it anew).
    void CmdInit_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    // The rules of the chosen customised site; none (nullptr) for the generic site.
    void setSiteRules(std::unique_ptr<FormInitSiteRules> rules);

    // ---- List selection ------------------------------------------------------------------
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void List4_Click();
    void List5_Click();
    void List6_Click();
    // A mouse button went down on List2 / List4: remember CmbList's option index.
    void List2_MouseDown();
    void List4_MouseDown();
    // A mouse button came up on any of the six lists: the middle button confirms.
    void List_MouseUp(Qt::MouseButton button);
    void CmbList_Change();
    // Re-tests the radio group or select list when the value of the focused control equals
    // CmbList's text (the user's own pick or typing).
    void CmbList_Click();

    // ---- Editing panel -------------------------------------------------------------------
    void List1_GotFocus();
    void List2_GotFocus();
    void List3_GotFocus();
    void List4_GotFocus();
    void List5_GotFocus();
    void List6_GotFocus();

    // ---- Series detection ----------------------------------------------------------------
    // Looks for a numbered series around the list's selected item among the joined entries
    // and sets TRange, TRange's Tag and ChMul: ticked where the page repeats a record, enabled
    // (the user's to tick or untick) wherever the item belongs to a numbered series.
    void DetectRecordSeries(QListWidget* list, const QString& joinedEntries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireLists();
    // The six lists in kind order; 0-based.
    QListWidget* listAt(int index) const;

    FFill& w;
    std::unique_ptr<FormInitSiteRules> siteRules_;
};

} // namespace ffill
