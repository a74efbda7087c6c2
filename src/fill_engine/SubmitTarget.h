#pragma once
// Which element the submit command clicks: chosen from the script's submit row ("提交/登录"),
// the customised site and, on the national volunteer site, the reason the previous submission
// of the record failed for. Plain logic without a window.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "sites/SiteIndex.h"

namespace ffill {

// The cells of the submit row that the command reads.
struct SubmitRowCells {
    QString keyType;  // ColKeyType: "id", "name", "A", "button", or an ordinal key
    QString ident;    // ColIdent
    QString ordinal;  // ColOrdinal (read as a number)
};

struct SubmitTarget {
    enum class Document {
        None,    // nothing is clicked
        Top,     // the listed frame (PageDocument's) in the page browser
        Listed,  // the listed document (PageDocument)
    };
    Document document = Document::None;
    QJsonObject locator;
    // Instead of the locator: the first A element whose inner HTML is exactly the volunteer
    // registration link's text.
    bool registrationLink = false;
};

inline const QString kSubmitRowKind = QStringLiteral("提交/登录");

// The script row that is submitted: the bottom-most row of kind "提交/登录" among `kinds`
// (ColKind of script rows 1, 2, ...), as a script row number; -1 when there is none.
int submitRowOf(const QStringList& kinds);

// The click of the embedded browser. `site` and `siteParam` are the list indexes of CmbCustm
// and CmbParams. Without a submit row (`row` null), or with a row without a key, nothing is
// clicked. A row keyed by id or name clicks the submit control of that key in the record's form
// (`anchors`, FormAnchors.h), as the element test presses it (RowElements.h).
SubmitTarget embeddedSubmitTarget(const SubmitRowCells* row, int site, int siteParam,
                                  const QString& previousReason, const QJsonArray& anchors);
// The click in an external window's document: by id or name (as above), the BUTTON, or else the
// INPUT at the row's ordinal (also for "A" rows).
SubmitTarget externalSubmitTarget(const SubmitRowCells* row, const QJsonArray& anchors);

} // namespace ffill
