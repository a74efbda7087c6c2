#pragma once
// The frame choice: on pages built of frames the form can sit in any frame. The user names the
// frame in TFrames (with its spinner UpDF) and a marker text in TToken that occurs only in the
// wanted frame; "拾取框架号" (CmdGetFrame) checks that the frame holds the marker and remembers
// the number across runs in the setting "FrameN". "多框架型" (ChFrames) has the form
// initialisation scan the frame of that number (its handler lives with the page host's option
// boxes).
#include <QObject>

namespace ffill {

class FFill;

class FrameChoice : public QObject {
    Q_OBJECT
public:
    explicit FrameChoice(FFill& window);

    void CmdGetFrame_Click();
    // The marker box lost the focus: an empty (blank) marker becomes the window's caption.
    void TToken_Validate();

    // Elements whose inner HTML holds the marker confirm the frame only below this length.
    static constexpr int kMarkerElementLimit = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the frame's page text or one of its short elements holds the marker as typed.
    bool frameHoldsMarker(int frameIndex, const QString& marker) const;

    FFill& w;
};

} // namespace ffill
