#pragma once
// The range of the frame-number spinner UpDF after a page was opened.
namespace ffill {

struct FrameSpinnerState {
    int maximum = 0;
    bool enabled = false;
};

// Customised site 6 always offers frames 0 to 4. Other sites offer the page's frames:
// maximum frameCount - 1, so a page without frames gives -1 (an empty range, the spinner
// still enabled) and a page with one frame gives 0 (disabled). Site 1 keeps it disabled.
inline FrameSpinnerState frameSpinnerFor(int site, int frameCount)
{
    const int maximum = site == 6 ? 4 : frameCount - 1;
    return {maximum, site != 1 && maximum != 0};
}

} // namespace ffill
