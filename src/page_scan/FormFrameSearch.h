#pragma once
// The search of a framed page for the frame that holds its form: the frame that the frame box
// names (in multi-frame mode), or the page's frames first, then the frames inside them, each
// level in document order. Only frames of the page's own origin can be read; those of another
// origin are noted with their addresses, so that the user is told why their form cannot be
// filled.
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

// The frames inside `within` (the page itself when empty) and the frames inside them, searched
// for the first whose page text holds a form.
FormFrame findFormFrame(PageBrowser* browser, const std::function<bool(const QString&)>& holdsForm,
                        const FramePath& within = {});

// The frame index that the frame box's text names: its leading number, rounded (a text without
// one names frame 0); -1 for a number that can name no frame.
int frameNumberOf(const QString& text);

// The frame that the frame box names, searched for its form in multi-frame mode: the frame's
// own document first, then the frames inside it.
struct PickedFrame {
    enum class Outcome {
        NoFrames,  // the page has no frames (or they cannot be counted): nothing to pick from
        Form,      // document and pageText describe the form found in the frame
        Missing,   // the page has no frame of that number
        Foreign,   // the frame (or the one inside it that can hold the form) is of another origin
        NoForm,    // the frame holds no form
    };
    Outcome outcome = Outcome::NoFrames;
    QString frameBoxText;
    int frameCount = 0;
    std::optional<PageDocument> document;
    QString pageText;
    QString address;  // Foreign: the frame's address
};

PickedFrame searchPickedFrame(PageBrowser* browser, const QString& frameBoxText,
                              const std::function<bool(const QString&)>& holdsForm);

// What the initialisation scanned in the picked frame's place: a frame (its number; renumbered
// when the frame box now shows it), the page itself (frameNumber -1), or nothing
// (noFormMessage says why).
struct PickedFrameFallBack {
    int frameNumber = -1;
    bool renumbered = false;
    QString noFormMessage;
};

// The message that names a picked frame that holds no form to scan, and says what was scanned
// in its place.
QString pickedFrameMessage(const PickedFrame& picked, const PickedFrameFallBack& fallBack);

// The address of frame `index` of `document` when the page's script cannot reach it (a frame
// of another origin); nothing for a frame of the page's origin or no frame.
std::optional<QString> foreignFrameAddress(const PageDocument& document, int index);

// The message for a form whose frame comes from another origin.
QString foreignFrameMessage(const QString& address);

} // namespace ffill
