#include "PageFillHarness.h"

namespace ffill::test {

PageFillContext PageFillHarness::context(int site, int siteParam) const
{
    PageFillContext c;
    c.browser = browser;
    c.document = PageDocument(browser);
    c.site = site;
    c.siteParam = siteParam;
    return c;
}

PageFillRow scriptRow(const QString& kind, const QString& keyType, const QString& ident, const QString& ordinal,
                      const QString& value, const QString& groupOrdinal)
{
    PageFillRow r;
    r.kind = kind;
    r.keyType = keyType;
    r.ident = ident;
    r.ordinal = ordinal;
    r.value = value;
    r.groupOrdinal = groupOrdinal;
    return r;
}

} // namespace ffill::test
