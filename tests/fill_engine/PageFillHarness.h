#pragma once
// The shared browser of the page-fill tests (see support/BrowserHarness.h) with the fill's own
// context on its page, and short ways to write script rows and to note pauses.
#include <QList>
#include <QString>

#include "fill_engine/PageFill.h"
#include "support/BrowserHarness.h"
#include "support/ProgramWide.h"

namespace ffill::test {

struct PageFillHarness : BrowserHarness {
    static PageFillHarness& get()
    {
        return programWide<PageFillHarness>([] { return new PageFillHarness; });
    }

    // A context on the loaded page: the embedded browser, its top document as the listed one.
    PageFillContext context(int site = 0, int siteParam = 0) const;
};

// A script row (kind, key, ident, ordinal, value, group ordinal).
PageFillRow scriptRow(const QString& kind, const QString& keyType, const QString& ident, const QString& ordinal,
                      const QString& value, const QString& groupOrdinal = QString());

// A run whose pauses are only noted (the page's own change handlers run synchronously).
struct NotedPauses {
    QList<double> seconds;
    void install(PageFillRun& run)
    {
        run.pause = [this](double s) { seconds.append(s); };
    }
};

} // namespace ffill::test
