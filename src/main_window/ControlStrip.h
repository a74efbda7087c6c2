#pragma once
// The band of the main window's controls above the browser, as wide as the window and as high
// as its controls need. Where the window is narrower than the controls' usual minimum width,
// the strip switches them to a compact arrangement (the caller decides what narrows); where
// even that does not fit, the strip scrolls sideways instead of widening the window past the
// screen, and grows by its scroll bar's height so that no control is cut off at the bottom.
#include <functional>

#include <QScrollArea>

namespace ffill {

class ControlStrip : public QScrollArea {
    Q_OBJECT
public:
    // The strip takes `controls` (which holds the controls in its layout).
    explicit ControlStrip(QWidget* controls, QWidget* parent = nullptr);

    // Called with true when the controls must narrow, with false when there is room for their
    // usual widths again.
    void setCompactSwitch(std::function<void(bool compact)> change);
    bool compact() const { return compact_; }
    // The strip's least width in which the controls keep their usual arrangement.
    int usualWidth() const { return usualMinimumWidth_ + 2 * frameWidth(); }
    // Whether the strip is narrower than its controls, so that its scroll bar shows.
    bool scrolls() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int viewWidth() const;
    // The height of the controls (their hint or their minimum), with the scroll bar when it shows.
    int heightFor(int controlsHeight) const;
    // Switches the controls between their usual and their compact widths as the strip's width
    // asks, and says a change of the scroll bar to the window's layout.
    void fitWidth();

    std::function<void(bool)> compactSwitch_;
    bool compact_ = false;
    // The controls' minimum width in their usual arrangement, last measured out of compact mode.
    int usualMinimumWidth_ = 0;
    bool scrolled_ = false;
};

} // namespace ffill
