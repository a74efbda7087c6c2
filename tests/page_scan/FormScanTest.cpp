#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_scan/FormScan.h"

using namespace ffill;

namespace {

// One line per listed element, in list order: "List<n> <entry> | <item>".
std::vector<std::string> describe(const FormScanResult& result)
{
    std::vector<std::string> lines;
    for (int k = 0; k < ElementKindCount; ++k) {
        const ScannedList& list = result.lists[k];
        EXPECT_EQ(list.entries.size(), list.items.size());
        for (int i = 0; i < list.entries.size() && i < list.items.size(); ++i)
            lines.push_back("List" + std::to_string(k + 1) + " " + list.entries[i].toStdString() + " | "
                            + list.items[i].toStdString());
    }
    return lines;
}

struct ScanCase {
    const char* what;
    const char* page;
    std::vector<std::string> listed;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.what; }

class FormScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(FormScan, ListsElements)
{
    const ScanCase& c = GetParam();
    EXPECT_EQ(describe(scanForm(QString::fromUtf8(c.page))), c.listed);
}

// Texts as the legacy engine wrote them: bare attribute values, CR LF line ends.
INSTANTIATE_TEST_SUITE_P(
    LegacyText, FormScan,
    ::testing::Values(
        ScanCase{"capitals, quoted type, quoted name last", "<form><INPUT TYPE=\"text\" NAME=\"q\"></form>",
                 {"List1 name=q | q"}},
        ScanCase{"hidden first input still counts",
                 "<input type=hidden name=token value=1>\r\n<input type=text size=10>\r\n",
                 {"List1 input=1 | 单行文本框1"}},
        ScanCase{"none and disabled=true are skipped but counted",
                 "<input style=display:none name=a ><input disabled=true name=b ><input type=text >",
                 {"List1 input=2 | 单行文本框2"}},
        ScanCase{"a text input whose name holds image is a text input", "<input type=text name=imagetitle >",
                 {"List1 name=imagetitle | imagetitle"}},
        ScanCase{"a button without a type submits its form", "<button class=btn id=radio1 >Go</button>",
                 {"List5 id=radio1 | radio1"}},
        ScanCase{"buttons with submit, with and without id",
                 "<button type=submit id=go >Go</button><button class=x type=submit>OK</button>",
                 {"List5 id=go | go", "List5 button=1 | 提交1"}},
        ScanCase{"one entry per radio group, one without name on its own",
                 "<input type=radio name=sex value=m ><input type=radio name=sex value=f >"
                 "<input type=radio value=x ><input type=radio id=r9 name=size value=l >",
                 {"List2 name=sex | sex", "List2 input=2 | 单选按钮2", "List2 name=size | size"}},
        ScanCase{"input submit closed by a slash, its name quoted",
                 "<input type=submit name=\"go\"/><input type=image name=pic src=a.gif >",
                 {"List5 name=go | go", "List5 name=pic | pic"}},
        ScanCase{"the tag and its type decide, not the words of its names",
                 "<button type=submit name=radio >x</button><select name=checkbox_list >"
                 "<textarea class=checkbox name=c ></textarea><input type=checkbox >",
                 {"List1 name=c | c", "List3 input=0 | 复选按钮0", "List4 name=checkbox_list | checkbox_list",
                  "List5 name=radio | radio"}},
        ScanCase{"ordinals per tag name",
                 "<select id=a ></select><select class=s ></select><textarea rows=2 ></textarea>"
                 "<input type=text ><textarea cols=4 ></textarea><input type=file ><input type=button value=x >",
                 {"List1 textarea=0 | 多行文本框0", "List1 input=0 | 单行文本框0", "List1 textarea=1 | 多行文本框1",
                  "List4 id=a | a", "List4 order=1 | 列表项1", "List5 input=2 | 提交2", "List6 input=1 | 文件域1"}},
        ScanCase{"tags without attributes are listed and counted",
                 "<select></select><textarea></textarea><input name=a ><input>",
                 {"List1 textarea=0 | 多行文本框0", "List1 name=a | a", "List1 input=1 | 单行文本框1", "List4 order=0 | 列表项0"}},
        ScanCase{"tags that span a line break", "<input type=text\r\nname=a>\r\n<select\r\nid=b>",
                 {"List1 name=a | a", "List4 id=b | b"}},
        ScanCase{"two comments in a row",
                 "<input type=text >\r\n<!-- <input name=a > --><!-- <input name=b > -->\r\n<input type=text >",
                 {"List1 input=0 | 单行文本框0", "List1 input=1 | 单行文本框1"}},
        ScanCase{"an input in a comment before the form is no input",
                 "<!-- <input name=a > -->\r\n<input type=text >", {"List1 input=0 | 单行文本框0"}},
        ScanCase{"a bare web address is markup", "<input type=image src=http://x.com/a.gif name=go >\r\n<input type=text >\r\n",
                 {"List1 input=1 | 单行文本框1", "List5 name=go | go"}},
        ScanCase{"a /* left open in a style ends with the style",
                 "<style>a/*x</style><select name=s ></select><input name=t ><p>*/</p>",
                 {"List1 name=t | t", "List4 name=s | s"}},
        ScanCase{"a TAB in a value becomes a blank", "<input name=\"a\tb\"><input name=c >",
                 {"List1 name=a b | a b", "List1 name=c | c"}}));

// Texts as Chromium serialises them: quoted values, lower-case attribute names, LF line ends.
INSTANTIATE_TEST_SUITE_P(
    ChromiumText, FormScan,
    ::testing::Values(
        ScanCase{"id and name: the leftmost gives the value, id= gives the key",
                 "<input type=\"text\" id=\"user\" name=\"u\">\n<input name=\"a\" id=\"b\" type=\"text\">",
                 {"List1 id=user | user", "List1 id=a | a"}},
        ScanCase{"quoted disabled=true is skipped, a bare disabled is not",
                 "<input type=\"text\" disabled=\"true\" name=\"x\">\n<input type=\"text\" disabled=\"\" name=\"y\">",
                 {"List1 name=y | y"}},
        ScanCase{"quoted submit, button and file types",
                 "<input type=\"submit\" value=\"登录\" id=\"login\">\n<input type=\"button\" value=\"查\">\n"
                 "<input type=\"file\" name=\"photo\">\n<input type=\"file\">",
                 {"List5 id=login | login", "List5 input=1 | 提交1", "List6 name=photo | photo",
                  "List6 input=3 | 文件域3"}},
        ScanCase{"a quoted class=btn changes nothing of a button's kind",
                 "<button class=\"btn\" id=\"radio1\">Go</button>", {"List5 id=radio1 | radio1"}},
        ScanCase{"login form with an address in a hidden field",
                 "<form action=\"/login\" method=\"post\">\n"
                 "<input type=\"hidden\" name=\"ret\" value=\"http://127.0.0.1/home\">\n"
                 "<input type=\"text\" name=\"user\">\n<input type=\"password\" name=\"pwd\">\n"
                 "<input type=\"submit\" value=\"登录\">\n</form>",
                 {"List1 name=user | user", "List1 name=pwd | pwd", "List5 input=3 | 提交3"}},
        ScanCase{"image input with its address last",
                 "<input type=\"image\" name=\"pic\" src=\"http://x.com/a.gif\">\n"
                 "<input type=\"text\" name=\"after\">\n<input type=\"submit\" name=\"go\" value=\"Go\">",
                 {"List1 name=after | after", "List5 name=pic | pic", "List5 name=go | go"}},
        ScanCase{"image input with its address first",
                 "<input type=\"image\" src=\"http://x.com/a.gif\" name=\"pic\">\n"
                 "<input type=\"text\">\n<input type=\"submit\" name=\"go\" value=\"Go\">",
                 {"List1 input=1 | 单行文本框1", "List5 name=pic | pic", "List5 name=go | go"}},
        ScanCase{"a markup comment and text that looks like script comments",
                 "<input type=\"text\" name=\"a\"><!-- one -->\n<input type=\"text\" name=\"b\">// two\n"
                 "<input type=\"text\" name=\"c\">/* three */\n<input type=\"text\" name=\"d\">// four",
                 {"List1 name=a | a", "List1 name=b | b", "List1 name=c | c", "List1 name=d | d"}},
        ScanCase{"comments inside attribute values",
                 "<input type=\"text\" name=\"a\" placeholder=\"<!-- x -->\">\n"
                 "<input type=\"text\" name=\"b\" title=\"see //here\">\n"
                 "<input type=\"text\" name=\"c\" pattern=\"/*\">\n<input type=\"text\" name=\"d\">\n"
                 "<p>*/</p>\n<input type=\"text\" name=\"e\">",
                 {"List1 name=a | a", "List1 name=b | b", "List1 name=c | c", "List1 name=d | d", "List1 name=e | e"}},
        ScanCase{"no tag in script text",
                 "<input type=\"text\" name=\"a\">\n<script>// <input name=\"b\">\n/* <select name=\"c\"> */</script>",
                 {"List1 name=a | a"}}));

// Today's markup read as the browser parses it: comments end at their first "-->", addresses in
// markup are no comments, attributes are found by their whole names, and buttons that act by
// their click handler are listed where reset buttons are not.
INSTANTIATE_TEST_SUITE_P(
    AsTheBrowserParsesIt, FormScan,
    ::testing::Values(
        ScanCase{"empty comments of a framework's control flow around fields",
                 "<form><input type=\"text\" id=\"name\"><!----><input type=\"text\" id=\"idNumber\"><!---->"
                 "<!----><select id=\"city\"><option>北京</option></select><!----><input type=\"text\" id=\"phone\"></form>",
                 {"List1 id=name | name", "List1 id=idNumber | idNumber", "List1 id=phone | phone",
                  "List4 id=city | city"}},
        ScanCase{"blank, empty and abruptly closed comments, two in a row",
                 "<!-- --><!----><input type=\"text\" name=\"a\"><!--><input type=\"text\" name=\"b\"><!--->"
                 "<!-- <input type=\"text\" name=\"c\"> --><input type=\"text\" name=\"d\">",
                 {"List1 name=a | a", "List1 name=b | b", "List1 name=d | d"}},
        ScanCase{"a form on one line with an icon's xmlns before the check box and a button of its own",
                 "<form class=\"el-form\"><input class=\"el-input__inner\" type=\"text\" autocomplete=\"off\" "
                 "id=\"el-id-2201-9\"><i class=\"el-icon\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
                 "viewBox=\"0 0 1024 1024\"><path d=\"M0 0z\"></path></svg></i><label class=\"el-checkbox\">"
                 "<input class=\"el-checkbox__original\" type=\"checkbox\"></label><button aria-disabled=\"false\" "
                 "type=\"button\" class=\"el-button el-button--primary\"><span>提交</span></button></form>",
                 {"List1 id=el-id-2201-9 | el-id-2201-9", "List3 input=1 | 复选按钮1", "List5 button=0 | 提交0"}},
        ScanCase{"addresses in a one-line form",
                 "<form action=\"http://127.0.0.1/save\"><a href=\"https://example.org/help\">?</a>"
                 "<input type=\"text\" name=\"a\" data-url=\"//cdn.example.org/x\"><img src=\"http://x/a.png\">"
                 "<input type=\"image\" src=\"http://x/go.png\" name=\"go\"><input type=\"text\" name=\"b\"></form>",
                 {"List1 name=a | a", "List1 name=b | b", "List5 name=go | go"}},
        ScanCase{"an attribute by its whole name",
                 "<input type=\"text\" formcontrolname=\"fullName\" class=\"ng-pristine\">"
                 "<input type=\"text\" data-id=\"7\" name=\"phone\"><input type=\"text\" uuid=\"u1\" valid=\"yes\" name=\"n\">"
                 "<input type=\"checkbox\" title=\"name=x id=y\" id=\"agree\"><input data-type=\"file\" type=\"text\" name=\"t\">"
                 "<input type=\"text\" name=\"a&amp;b\">",
                 {"List1 input=0 | 单行文本框0", "List1 name=phone | phone", "List1 name=n | n", "List1 name=t | t",
                  "List1 name=a&b | a&b", "List3 id=agree | agree"}},
        ScanCase{"buttons that act by their click handler; reset buttons nowhere",
                 "<input type=\"reset\" value=\"重置\"><input type=\"text\" name=\"a\"><input type=\"button\" value=\"查\">"
                 "<button type=\"button\" id=\"save\">保存</button><button type=\"button\" class=\"btn\">提交</button>"
                 "<button type=\"reset\" class=\"submit-reset\">重置</button><input type=\"RESET\" name=\"r\">",
                 {"List1 name=a | a", "List5 input=2 | 提交2", "List5 id=save | save", "List5 button=1 | 提交1"}},
        ScanCase{"radio buttons without a name, grouped by their binding, else each on its own",
                 "<input type=\"radio\" formcontrolname=\"gender\" value=\"m\"><input type=\"radio\" "
                 "formcontrolname=\"gender\" value=\"f\"><input type=\"radio\" ng-reflect-name=\"size\" value=\"s\">"
                 "<input type=\"radio\" v-model=\"form.kind\" value=\"a\"><input type=\"radio\" value=\"x\">"
                 "<input type=\"radio\" value=\"y\">",
                 {"List2 name=gender | gender", "List2 name=size | size", "List2 name=form.kind | form.kind",
                  "List2 input=4 | 单选按钮4", "List2 input=5 | 单选按钮5"}}));

// What keeps an element out of the lists: an input of type hidden, the hidden attribute, a text
// field's own inline style hiding it, disabled=true. The words "hidden" and "none" anywhere else
// in a tag hide nothing, and a passed-over tag still counts for the ordinals of the rest.
INSTANTIATE_TEST_SUITE_P(
    WhatHidesAField, FormScan,
    ::testing::Values(
        ScanCase{"words in other attributes hide nothing",
                 "<input name=\"user_login\" type=\"text\" id=\"user_login\" autocapitalize=\"none\" autocorrect=\"off\">\n"
                 "<input type=\"text\" name=\"nick\" class=\"form-control hidden-xs\">\n"
                 "<input type=\"email\" name=\"email\" autocomplete=\"none\" aria-hidden=\"false\">\n"
                 "<input type=\"text\" name=\"q\" placeholder=\"none\" value=\"hidden\" title=\"type=hidden\">\n"
                 "<textarea name=\"note\" data-display=\"none\"></textarea>",
                 {"List1 id=user_login | user_login", "List1 name=nick | nick", "List1 name=email | email",
                  "List1 name=q | q", "List1 name=note | note"}},
        ScanCase{"type hidden and the hidden attribute, counted",
                 "<input type=\"hidden\" name=\"nonce\" value=\"x\">\n<input type=\"HIDDEN\" name=\"a\">\n"
                 "<input type=\"text\" hidden=\"\" name=\"b\">\n<select hidden name=\"c\"></select>\n"
                 "<input type=\"checkbox\" hidden=\"\" name=\"d\">\n<input type=\"text\">\n<select class=\"s\"></select>",
                 {"List1 input=4 | 单行文本框4", "List4 order=1 | 列表项1"}},
        ScanCase{"a text field hidden by its own inline style",
                 "<input type=\"text\" name=\"trap\" style=\"display:none\">\n"
                 "<input type=\"text\" name=\"trap2\" style=\"position: absolute; visibility: hidden;\">\n"
                 "<input type=\"password\" name=\"trap3\" style=\"DISPLAY: NONE !important\">\n"
                 "<textarea name=\"trap4\" style=\"display: none;\"></textarea>\n"
                 "<input type=\"text\" name=\"shown\" style=\"display: block; border: none\">\n<input type=\"text\">",
                 {"List1 name=shown | shown", "List1 input=4 | 单行文本框4"}},
        ScanCase{"a select, check box or file field behind a widget of the page stays listed",
                 "<select name=\"province\" style=\"display: none;\"><option>x</option></select>\n"
                 "<select style=\"display: none;\"></select>\n"
                 "<input type=\"checkbox\" name=\"agree\" style=\"display:none\">\n"
                 "<input type=\"radio\" name=\"sex\" value=\"m\" style=\"visibility: hidden\">\n"
                 "<input type=\"file\" name=\"photo\" style=\"display:none\">",
                 {"List2 name=sex | sex", "List3 name=agree | agree", "List4 name=province | province",
                  "List4 order=1 | 列表项1", "List6 name=photo | photo"}},
        ScanCase{"disabled as before",
                 "<input type=\"text\" name=\"a\" disabled=\"true\">\n<select name=\"b\" disabled=true></select>\n"
                 "<input type=\"text\" name=\"c\" disabled=\"\">",
                 {"List1 name=c | c"}},
        ScanCase{"single quotes and blanks around the equals sign",
                 "<input type='hidden' name=a >\n<input type = \"hidden\" name=b >\n<input style='display:none' name=c >\n"
                 "<input class='x' name=d >",
                 {"List1 name=d | d"}}));

// A tag's kind is its tag name and its type attribute as the browser reads them (case aside, an
// unknown type or none a text field; a button of no type submits), whatever its name, id, class,
// placeholder or value say. Unnamed radio buttons are grouped by the nearest element marked as a
// group; a <template>'s controls are inert; items that would share a caption are told apart.
INSTANTIATE_TEST_SUITE_P(
    KindByTagAndType, FormScan,
    ::testing::Values(
        ScanCase{"words of other kinds in names, ids, classes, placeholders and values",
                 "<form><input type=\"text\" name=\"submitter\"><input type=\"text\" name=\"image_url\">"
                 "<input name=\"imageCode\" class=\"radio-inline checkbox\"><input type=\"text\" id=\"radio_station\">"
                 "<input type=\"text\" name=\"checkbox_note\" placeholder=\"submit your note\">"
                 "<input type=\"text\" name=\"v\" value=\"image submit radio checkbox\"><textarea name=\"submit_text\">"
                 "</textarea><select id=\"radio_pick\"></select><input type=\"checkbox\" name=\"submit_ok\" value=\"radio\">"
                 "<input type=\"radio\" name=\"image_choice\" value=\"checkbox\"><input type=\"submit\" name=\"radio_go\" "
                 "value=\"checkbox\"><input type=\"file\" name=\"image_file\" class=\"submit\"></form>",
                 {"List1 name=submitter | submitter", "List1 name=image_url | image_url", "List1 name=imageCode | imageCode",
                  "List1 id=radio_station | radio_station", "List1 name=checkbox_note | checkbox_note", "List1 name=v | v",
                  "List1 name=submit_text | submit_text", "List2 name=image_choice | image_choice",
                  "List3 name=submit_ok | submit_ok", "List4 id=radio_pick | radio_pick", "List5 name=radio_go | radio_go",
                  "List6 name=image_file | image_file"}},
        ScanCase{"types in any case; unknown, blank-padded or missing types are text; buttons submit unless typed button",
                 "<input TYPE='CheckBox' name=a><input type=\" radio \" name=b><input type=unknown name=c><input name=d>"
                 "<input type=EMAIL name=e><input type=\"IMAGE\" name=h src=\"x.png\"><button name=f>Go</button>"
                 "<button type=\"menu\" name=g>Go</button><button type=\"BUTTON\" id=k>Go</button>",
                 {"List1 name=b | b", "List1 name=c | c", "List1 name=d | d", "List1 name=e | e", "List3 name=a | a",
                  "List5 name=h | h", "List5 name=f | f", "List5 name=g | g", "List5 id=k | k"}},
        ScanCase{"unnamed radio buttons grouped by the nearest element marked as a group",
                 "<div role=\"radiogroup\" class=\"el-radio-group\"><label><input type=\"radio\" value=\"male\">男</label>"
                 "<label><input type=\"radio\" value=\"female\">女</label></div>"
                 "<div class=\"ant-radio-group ant-radio-group-outline\"><label><span><input type=\"radio\" "
                 "class=\"ant-radio-input\" value=\"a\"></span></label><label><span><input type=\"radio\" "
                 "class=\"ant-radio-input\" value=\"b\"></span></label></div>"
                 "<fieldset><legend>尺码</legend><input type=\"radio\" value=\"s\"><input type=\"radio\" value=\"l\"></fieldset>"
                 "<div role=\"RadioGroup\"><input type=\"radio\" name=\"n\" value=\"1\"><input type=\"radio\" value=\"2\"></div>"
                 "<fieldset><div role=\"radiogroup\"><input type=\"radio\" value=\"a\"><input type=\"radio\" value=\"b\"></div>"
                 "<img src=\"x.png\"/><div role=\"radiogroup\"><input type=\"radio\" value=\"c\"><br><input type=\"radio\" "
                 "value=\"d\"></div></fieldset><input type=\"radio\" value=\"x\"><input type=\"radio\" value=\"y\">",
                 {"List2 input=0 | 单选按钮0", "List2 input=2 | 单选按钮2", "List2 input=4 | 单选按钮4", "List2 name=n | n",
                  "List2 input=7 | 单选按钮7", "List2 input=8 | 单选按钮8", "List2 input=10 | 单选按钮10",
                  "List2 input=12 | 单选按钮12", "List2 input=13 | 单选按钮13"}},
        ScanCase{"the controls of a template are neither listed nor counted",
                 "<template><input type=\"text\" name=\"tpl\"><template><select name=\"inner\"></select></template>"
                 "<input type=\"radio\" name=\"r\"></template><input type=\"text\"><select></select>"
                 "<textarea><template></textarea><input type=\"text\" name=\"after\">",
                 {"List1 input=0 | 单行文本框0", "List1 textarea=0 | 多行文本框0", "List1 name=after | after",
                  "List4 order=0 | 列表项0"}},
        ScanCase{"items that would share a caption carry their text, value or order",
                 "<form><input type=\"text\" name=\"a\"><input type=\"text\" name=\"b\"><input type=\"submit\" value=\"更新\">"
                 "<button type=\"button\">克隆</button><button type=\"button\">全部克隆</button>"
                 "<button type=\"submit\"><span>取消</span></button></form>"
                 "<input type=\"text\"><form><input type=\"text\"></form><button>x</button><button>x</button>"
                 "<input type=\"submit\"><button type=\"submit\"></button>",
                 {"List1 name=a | a", "List1 name=b | b", "List1 input=3 | 单行文本框3", "List1 input=4 | 单行文本框4",
                  "List5 input=2 | 提交2（更新）", "List5 button=0 | 提交0", "List5 button=1 | 提交1",
                  "List5 button=2 | 提交2（取消）", "List5 button=3 | 提交3", "List5 button=4 | 提交4",
                  "List5 input=5 | 提交5（第1个）", "List5 button=5 | 提交5（第2个）"}},
        ScanCase{"submit items of one id or name carry their text, their form, or their order; their entries "
                 "stay, and items of other lists keep their key",
                 "<form><button type=\"submit\" name=\"btn_submit\" value=\"Disable auto refresh\">Disable auto "
                 "refresh</button></form><form><input type=\"text\" name=\"q\"><input type=\"text\" name=\"q\">"
                 "<input type=\"submit\" name=\"btn_submit\" id=\"b-x7\" value=\"Add\"></form>"
                 "<form><input type=\"submit\" name=\"save\" value=\"保存\"></form><form><input type=\"submit\" "
                 "name=\"save\" value=\"保存\"><form><input type=\"submit\" name=\"save\" value=\"保存\"></form></form>",
                 {"List1 name=q | q", "List1 name=q | q", "List5 name=btn_submit | btn_submit（Disable auto refresh）",
                  "List5 id=btn_submit | btn_submit（Add）", "List5 name=save | save（保存，第3个表单）",
                  "List5 name=save | save（保存，第2个）", "List5 name=save | save（保存，第3个）"}}));

TEST(FormScanText, CutsAtTheFirstFormTagOnlyWithAnInput)
{
    EXPECT_EQ(scanForm(QStringLiteral("<p>x</p><SELECT name=a ><input name=b >")).scannedText,
              QStringLiteral("<SELECT name=a ><input name=b >"));
    EXPECT_EQ(scanForm(QStringLiteral("<p>x</p><select name=a >")).scannedText, QStringLiteral("<p>x</p><select name=a >"));
}

TEST(FormScanText, CommentsArePumpedOncePerRemovalAndLeaveTheirText)
{
    int pumps = 0;
    FormScanHooks hooks;
    hooks.pumpEvents = [&pumps] { ++pumps; };
    const FormScanResult result = scanForm(
        QStringLiteral("<input name=a >// one\r\n<!--two--><!--three-->/*four*/\n<script>x(); // five\n/* six */y();</script>"),
        hooks);
    EXPECT_EQ(pumps, 4);
    EXPECT_EQ(result.scannedText, QStringLiteral("<input name=a >// one\r\n/*four*/\n<script>x(); \ny();</script>"));
}

TEST(FormScanText, HoldsForm)
{
    EXPECT_TRUE(holdsForm(QStringLiteral("<p><SELECT name=a></select>")));
    EXPECT_TRUE(holdsForm(QStringLiteral("<select><option>1</option></select>")));
    EXPECT_TRUE(holdsForm(QStringLiteral("<input type=\"text\"\nname=\"a\">")));
    EXPECT_FALSE(holdsForm(QStringLiteral("<!-- <input name=\"a\"> --><script>'<input name=\"b\">'</script><p>input</p>")));
    EXPECT_FALSE(holdsForm(QString()));
}

TEST(FormScanText, AttributeTextBareOrQuoted)
{
    EXPECT_TRUE(containsAttributeText(QStringLiteral("<select id=nat_district1 >"), QLatin1String("id=nat_district1")));
    EXPECT_TRUE(containsAttributeText(QStringLiteral("<select id=\"nat_district1\">"), QLatin1String("id=nat_district1")));
    EXPECT_FALSE(containsAttributeText(QStringLiteral("<select id='nat_district1'>"), QLatin1String("id=nat_district1")));
    EXPECT_FALSE(containsAttributeText(QStringLiteral("<select id=\"nat_district2\">"), QLatin1String("id=nat_district1")));
}

// A site whose first district select brings two more that the page fills in later.
class DistrictRules : public ScanSiteRules {
public:
    QStringList selectAdditions(const QString& lowerTagText) const override
    {
        seen.append(lowerTagText);
        if (containsAttributeText(lowerTagText, QLatin1String("id=district1")))
            return {QStringLiteral("district2"), QStringLiteral("district3")};
        return {};
    }
    mutable QStringList seen;
};

TEST(FormScanText, SiteRulesAddSelectsRightAfterTheirSelect)
{
    DistrictRules rules;
    FormScanHooks hooks;
    hooks.siteRules = &rules;
    const FormScanResult result = scanForm(
        QStringLiteral("<select ID=\"District1\"></select><select class=\"x\"></select><select name=\"b\"></select>"),
        hooks);
    EXPECT_EQ(describe(result), (std::vector<std::string>{"List4 id=District1 | District1", "List4 id=district2 | district2",
                                                          "List4 id=district3 | district3", "List4 order=1 | 列表项1",
                                                          "List4 name=b | b"}));
    // Only selects with an id or name are offered to the rules, in lower case.
    EXPECT_EQ(rules.seen, (QStringList{"<select id=\"district1\">", "<select name=\"b\">"}));
    EXPECT_EQ(result.list(ElementKind::Select).joined(),
              QStringLiteral("id=District1\tid=district2\tid=district3\torder=1\tname=b\t"));
}

TEST(FormScanText, ASelectThatASiteRuleListedAheadOfItsTagIsListedOnce)
{
    DistrictRules rules;
    FormScanHooks hooks;
    hooks.siteRules = &rules;
    const FormScanResult result = scanForm(
        QStringLiteral("<select id=\"district1\"></select>\n<select id=\"district3\" style=\"display: none;\"></select>\n"
                       "<select name=\"district2\"></select>"),
        hooks);
    EXPECT_EQ(describe(result), (std::vector<std::string>{"List4 id=district1 | district1", "List4 id=district2 | district2",
                                                          "List4 id=district3 | district3",
                                                          "List4 name=district2 | district2"}));
}

} // namespace
