#pragma once
// The form scan: turns the HTML text of a page into the six element lists.
//
// The scan works on text, not on the page's object model, but reads the text as the browser
// parses it (MarkupReader.h): comments removed, the opening tags of input, textarea, button and
// select elements found in the markup (never in script text or a comment), their attributes
// read by their whole names (TagAttributes.h). It passes over the tags of what a person cannot
// fill (an input of type hidden or reset, the hidden attribute, disabled=true, a text field
// hidden by its own inline style), sorts each other tag into a list by its tag name and type
// attribute alone, and writes for each element its list item and its entry (see
// ElementEntries.h). Radio buttons list their group once; items that would share a caption
// carry what sets them apart (what they show, the form they stand in, their order). Ordinals
// count every tag of a tag name in page order, hidden and disabled ones included, as the page's
// own collection of that tag counts them, because stored fill scripts address elements by them:
// an element listed or passed over never moves another's ordinal.
#include <array>
#include <functional>

#include <QString>
#include <QStringList>

#include "page_scan/ElementEntries.h"

namespace ffill {

// Rules of a customised target site that add to the lists while the scan runs. The generic
// site has none (pass no rules).
class ScanSiteRules {
public:
    virtual ~ScanSiteRules() = default;
    // Element ids to list as further select lists right after a select list that has an id or
    // name; lowerTagText is that select's opening tag in lower case. Each id becomes the entry
    // "id=<id>" and the item "<id>".
    virtual QStringList selectAdditions(const QString& lowerTagText) const = 0;
};

struct FormScanHooks {
    const ScanSiteRules* siteRules = nullptr;
    // Called once per comment removed, so that a long page keeps the window alive.
    std::function<void()> pumpEvents;
};

// The items and entries of one element list, index for index, in page order.
struct ScannedList {
    QStringList items;
    QStringList entries;
    // The joined copy: every entry followed by TAB.
    QString joined() const { return joinEntries(entries); }
};

struct FormScanResult {
    std::array<ScannedList, ElementKindCount> lists;
    // The page text as the scan left it: cut at the first form tag, comments removed.
    QString scannedText;

    ScannedList& list(ElementKind kind) { return lists[kindIndex(kind)]; }
    const ScannedList& list(ElementKind kind) const { return lists[kindIndex(kind)]; }
};

// Scans a page text (the outer HTML of a document element).
FormScanResult scanForm(const QString& pageText, const FormScanHooks& hooks = {});

// True when the markup of the text holds at least one opening tag of a form element.
bool holdsForm(const QString& text);

// Substring test of a lower-cased tag for a literal attribute setting such as "disabled=true",
// written either bare or with a double quote after "=" (as browsers serialise attributes).
bool containsAttributeText(const QString& lowerTagText, QLatin1String setting);

} // namespace ffill
