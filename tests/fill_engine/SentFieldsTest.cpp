// What the record's request carried of the fields the fill wrote: the request's fields read by
// name wherever it holds them, and the fields named whose values differ from what was written.
#include <gtest/gtest.h>

#include "fill_engine/RequestFields.h"
#include "fill_engine/SentFields.h"
#include "support/QStringPrinting.h"

using namespace ffill;

namespace {

PageRequest request(const QString& url, const QString& body = {})
{
    PageRequest r;
    r.kind = PageRequest::Kind::Script;
    r.method = body.isEmpty() ? QStringLiteral("GET") : QStringLiteral("POST");
    r.url = url;
    r.body = body;
    r.hasBody = !body.isEmpty();
    return r;
}

} // namespace

TEST(SentFields, ARequestsFieldsAreReadByNameWhereverItHoldsThem)
{
    const struct {
        const char* what;
        PageRequest request;
        QStringList province;  // the values of "province"
    } cases[] = {
        {"query", request("http://h/p?province=%E5%9B%9B%E5%B7%9D%E7%9C%81&x=1"), {"四川省"}},
        {"form body, a blank as +", request("http://h/p", "name=a+b&province=&x=1"), {""}},
        {"JSON at any depth, null empty", request("http://h/p", R"({"form":{"addr":[{"province":null}]}})"), {""}},
        {"a JSON number", request("http://h/p", R"({"province":62.5})"), {"62.5"}},
        {"JSON numbers as written, never as an exponent",
         request("http://h/p", R"({"province":[500000,1e6,0.00001,1.5e-7]})"), {"500000", "1000000", "0.00001", "0.00000015"}},
        {"JSON inside a form field", request("http://h/p", "data=%7B%22province%22%3A%22%E5%B7%9D%22%7D"), {"川"}},
        {"multipart, the file part left out",
         request("http://h/p", "--b1\r\nContent-Disposition: form-data; name=\"province\"\r\n\r\n四川\r\n"
                               "--b1\r\nContent-Disposition: form-data; name=\"province\"; filename=\"a.txt\"\r\n"
                               "Content-Type: text/plain\r\n\r\nfile\r\n--b1--\r\n"),
         {"四川"}},
        {"several values in order", request("http://h/p?province=a", "province=b"), {"a", "b"}},
        {"a body that is no form", request("http://h/p", "province is 四川\n"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namedFields(c.request).value(QStringLiteral("province")), c.province) << c.what;
}

TEST(SentFields, AFieldSentWithAnotherValueThanWrittenIsNamed)
{
    const QList<FieldWritten> written = {
        {"name", "张三", {"张三"}},
        {"amount", "1000", {"1000"}},
        {"capital", "500000", {"500000"}},
        {"province", "四川省", {"四川省"}},
        {"city", "成都", {"cd", "成都"}},  // a select: its option's value and text
    };
    const struct {
        const char* what;
        QString body;
        QList<FieldSentOtherwise> named;
    } cases[] = {
        {"every field as written, the amount in the page's format",
         R"({"name":"张三","amount":"1,000.00","province":"四川省","city":"cd"})", {}},
        {"a select by its option's text", R"({"city":"成都"})", {}},
        {"amounts as JSON numbers, as currency and with a unit", R"({"capital":500000,"amount":"¥1,000.00"})", {}},
        {"an amount with its unit", R"({"capital":"500000元","amount":"1000 元"})", {}},
        {"an amount with a digit lost", R"({"capital":50000})", {{"capital", "500000", "50000"}}},
        {"an empty value sent for a value written", R"({"name":"张三","data":{"province":""}})",
         {{"province", "四川省", ""}}},
        {"null and a changed number", R"({"province":null,"amount":100})",
         {{"amount", "1000", "100"}, {"province", "四川省", ""}}},
        {"one of several values as written holds", R"({"province":["","四川省"]})", {}},
        {"a request without the fields says nothing", R"({"other":"x"})", {}},
        {"an unreadable body says nothing", "\x01\x02province", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldsSentOtherwise(request("http://h/save", c.body), written), c.named) << c.what;
}

TEST(SentFields, ARunNamesEachFieldOnce)
{
    FieldsNamed named;
    const FieldSentOtherwise province{"province", "四川省", ""};
    const FieldSentOtherwise city{"city", "成都", ""};
    EXPECT_EQ(named.newlyNamed({province}), QList<FieldSentOtherwise>{province});
    EXPECT_EQ(named.newlyNamed({province, city}), QList<FieldSentOtherwise>{city});
    EXPECT_TRUE(named.newlyNamed({province, city}).isEmpty());
    named.clear();
    EXPECT_EQ(named.newlyNamed({province}), QList<FieldSentOtherwise>{province});
}
