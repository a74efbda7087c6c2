#include "fill_engine/PageFillSelectionFailure.h"

#include "common/LegacyText.h"

namespace ffill {

namespace {
// Submissions of one record before its selection failure is recorded.
constexpr int kSelectionRetries = 2;
} // namespace

SelectionFailureStep selectionFailureStep(const QString& previousReason, const QString& reason)
{
    const double previousCount = leadingNumber(previousReason);
    if (previousCount < kSelectionRetries)
        return {true, QString::number(previousCount + 1, 'g', 15) + reason.mid(1)};
    return {false, reason};
}

} // namespace ffill
