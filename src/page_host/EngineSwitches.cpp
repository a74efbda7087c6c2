#include "page_host/EngineSwitches.h"

#include <QByteArray>
#include <QList>

namespace ffill {

namespace {
const char* const kEngineFlags = "QTWEBENGINE_CHROMIUM_FLAGS";
const QByteArray kTakeInputBeforeFirstCommit = "--allow-pre-commit-input";
} // namespace

void setEmbeddedEngineSwitches()
{
    QByteArray flags = qgetenv(kEngineFlags);
    if (flags.split(' ').contains(kTakeInputBeforeFirstCommit))
        return;
    if (!flags.trimmed().isEmpty())
        flags += ' ';
    qputenv(kEngineFlags, flags + kTakeInputBeforeFirstCommit);
}

} // namespace ffill
