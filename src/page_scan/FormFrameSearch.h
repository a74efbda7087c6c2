#pragma once
// The search of a framed page for the frame that holds its form: the page's frames first, then
// the frames inside them, each level in document order. Only frames of the page's own origin
// can be read; those of another origin are noted with their addresses, so that the user is
// told why their form cannot be filled.
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "page_host/PageDocument.h"

namespace ffill {

struct FormFrame {
    std::optional<PageDocument> document;  // the first frame whose page text holds a form
    QString pageText;                      // that frame's page text
    QStringList foreignAddresses;          // frames of another origin met on the way
};

// Frames nested deeper than this are not searched.
constexpr int kFormFrameDepth = 4;

FormFrame findFormFrame(PageBrowser* browser, const std::function<bool(const QString&)>& holdsForm);

// The address of frame `index` of `document` when the page's script cannot reach it (a frame
// of another origin); nothing for a frame of the page's origin or no frame.
std::optional<QString> foreignFrameAddress(const PageDocument& document, int index);

// The message for a form whose frame comes from another origin.
QString foreignFrameMessage(const QString& address);

} // namespace ffill
