// Creates the controls of the main window with their names, captions, design texts and tool
// tips, and gives them their design states.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWebEngineView>

#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/StatusBar.h"
#include "main_window/UpDown.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

namespace {

template <class T>
T* named(T* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& toolTip = QString())
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(toolTip);
    b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption,
                    const QString& toolTip = QString())
{
    auto* b = named(new QCheckBox(caption, parent), name);
    b->setToolTip(toolTip);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QLabel(caption, parent), name);
}

QLineEdit* textBox(QWidget* parent, const char* name, const QString& text,
                   const QString& toolTip = QString())
{
    auto* t = named(new QLineEdit(text, parent), name);
    t->setToolTip(toolTip);
    return t;
}

QComboBox* dropDownList(QWidget* parent, const char* name, const QStringList& items = {})
{
    auto* c = named(new QComboBox(parent), name);
    c->addItems(items);
    return c;
}

QComboBox* editableCombo(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    // Only the program decides what enters the list (Enter must not append the typed text).
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QListWidget* elementList(QWidget* parent, const char* name, const QString& toolTip)
{
    auto* l = named(new QListWidget(parent), name);
    l->setToolTip(toolTip);
    return l;
}

} // namespace

void FFill::createControls()
{
    PicMe = named(new QWidget(this), "PicMe");
    setCentralWidget(PicMe);
    QWidget* p = PicMe;

    // Browser and script grid.
    WB = named(new QWebEngineView(p), "WB");
    MS = named(new ScriptGrid(p), "MS");
    Label2 = label(p, "Label2", QStringLiteral("自动填表提交/登录脚本："));

    // Page commands.
    CmdOpen = button(p, "CmdOpen", QStringLiteral("打开网页"),
                     QStringLiteral("打开该网页；自动记忆打开过的Url"));
    CmdBack = button(p, "CmdBack", QStringLiteral("后退"));
    CmdRefresh = button(p, "CmdRefresh", QStringLiteral("刷新"));
    CmdStop = button(p, "CmdStop", QStringLiteral("停止"));
    CmdUpdate = button(p, "CmdUpdate", QStringLiteral("更新"));
    CmdHelp = button(p, "CmdHelp", QStringLiteral("使用说明"));

    // Address and site.
    CmbUrls = editableCombo(p, "CmbUrls");
    Label1 = label(p, "Label1", QStringLiteral("操作的网页："));
    CmbParams = dropDownList(p, "CmbParams", {QStringLiteral("XXXXX公司授权参数")});
    LParam = label(p, "LParam", QStringLiteral("参     数："));
    CmbVol = dropDownList(p, "CmbVol", {QStringLiteral("四川省志愿者站"), QStringLiteral("湖南省志愿者站")});

    // Page options.
    ChIE = checkBox(p, "ChIE", QStringLiteral("外置IE"),
                    QStringLiteral("当内置IE浏览器无法使用某些网页时，方启用外置IE浏览器进行操作，否则无需启用！"));
    ChNoOpen = checkBox(p, "ChNoOpen", QStringLiteral("不打开网页"));
    ChFrames = checkBox(p, "ChFrames", QStringLiteral("多框架型"));
    TFrames = textBox(p, "TFrames", QStringLiteral("0"));
    TFrames->setMaxLength(2);
    UpDF = named(new UpDown(TFrames, 0, 0, p), "UpDF");
    Label18 = label(p, "Label18", QStringLiteral("框架号："));
    TToken = textBox(p, "TToken", QStringLiteral("我思故我在"));
    TToken->setMaxLength(10);
    Label19 = label(p, "Label19", QStringLiteral("本框架下的标志性文字："));
    CmdGetFrame = button(p, "CmdGetFrame", QStringLiteral("拾取框架号"));

    // Site choice and login.
    Frame1 = named(new QGroupBox(QStringLiteral("专用设置："), p), "Frame1");
    CmbCustm = dropDownList(Frame1, "CmbCustm");
    TUser = textBox(Frame1, "TUser", QStringLiteral("username"));
    Label15 = label(Frame1, "Label15", QStringLiteral("用户名："));
    TPWD = textBox(Frame1, "TPWD", QStringLiteral("246813"));
    Label16 = label(Frame1, "Label16", QStringLiteral("密码："));
    CmbType = editableCombo(Frame1, "CmbType");
    CmbType->setEditText(QStringLiteral("请指定可能的登录类型"));
    Label17 = label(Frame1, "Label17", QStringLiteral("类型："));
    ChKeepMe = checkBox(Frame1, "ChKeepMe", QStringLiteral("记住我"));
    Pic = named(new QWidget(Frame1), "Pic");
    Pic2 = named(new QWidget(Frame1), "Pic2");
    TCompany = textBox(Pic2, "TCompany", QStringLiteral("7305182946"));
    Label20 = label(Pic2, "Label20", QStringLiteral("企业编码："));

    // Scan and element lists.
    Frame2 = named(new QGroupBox(QStringLiteral("网页控件列表："), p), "Frame2");
    CmdInit = button(Frame2, "CmdInit", QStringLiteral("初始化表单"),
                     QStringLiteral("检查该网站有哪些表单项可用于自动化填写"));
    const QString listTip = QStringLiteral("双击测试选中的条目；中键等于【确认】");
    List1 = elementList(Frame2, "List1",
                        QStringLiteral("双击测试选中的条目；测试值必须满足网页表单对应项的数据合法性，否则出错；中键等于【确认】"));
    List2 = elementList(Frame2, "List2", listTip);
    List3 = elementList(Frame2, "List3", listTip);
    List4 = elementList(Frame2, "List4", listTip);
    List5 = elementList(Frame2, "List5", listTip);
    List6 = elementList(Frame2, "List6",
                        QStringLiteral("双击测试选中的条目；Excel中的对应的文件数据必须是全路径；中键等于【确认】"));
    Label3 = label(Frame2, "Label3", QStringLiteral("文本域列表："));
    Label4 = label(Frame2, "Label4", QStringLiteral("单选按钮列表："));
    Label5 = label(Frame2, "Label5", QStringLiteral("复选按钮列表："));
    Label6 = label(Frame2, "Label6", QStringLiteral("列表项列表："));
    Label7 = label(Frame2, "Label7", QStringLiteral("提交按钮列表："));
    Label13 = label(Frame2, "Label13", QStringLiteral("文件列表："));
    CmbList = editableCombo(Frame2, "CmbList");
    Label9 = label(Frame2, "Label9", QStringLiteral("选项的值："));

    // Editing panel.
    TTest = named(new QPlainTextEdit(QStringLiteral("测试值"), p), "TTest");
    // Tab moves the focus, as in the old multi-line box: a TAB never enters a script cell.
    TTest->setTabChangesFocus(true);
    Label8 = label(p, "Label8", QStringLiteral("测试值："));
    TNum = textBox(p, "TNum", QStringLiteral("-1"),
                   QStringLiteral("当默认值测试失败时，请从0逐一递增测试，直至成功为止再行确认"));
    UpDown1 = named(new UpDown(TNum, -1, 1000, p), "UpDown1");
    Label10 = label(p, "Label10", QStringLiteral("项目序号："));
    CmdTest = button(p, "CmdTest", QStringLiteral("测试"),
                     QStringLiteral("测试表单初始化后提取的网页元素列表的正确性并确认；先选择某列表的某项，再行测试和确认"));
    CmdConfirm = button(p, "CmdConfirm", QStringLiteral("确认"),
                        QStringLiteral("确定某测试项目的准确性；并添加入自动填表脚本中"));
    CmdFile = button(p, "CmdFile", QStringLiteral("指定上传文件..."), QStringLiteral("指定文件"));

    // Script options.
    TCol = textBox(p, "TCol", QStringLiteral("1"),
                   QStringLiteral("该参数对应Excel中sheet1中的第几列的单元格值"));
    TCol->setMaxLength(3);
    TCol->setReadOnly(true);
    UpDown2 = named(new UpDown(TCol, 1, 256, p), "UpDown2");
    Label11 = label(p, "Label11", QStringLiteral("对应Xls表中的第        列"));
    ChAll = checkBox(p, "ChAll", QStringLiteral("应用于所有"), QStringLiteral("使用固定值时勾选此"));
    ChMul = checkBox(p, "ChMul", QStringLiteral("多记录"),
                     QStringLiteral("该文本框表单有同类的重复记录；适用于类似学生成绩表单的录入情形，录入完所有之后方能提交"));
    TRange = textBox(p, "TRange", QStringLiteral("1-2"),
                     QStringLiteral("必须是真实存在的起止序号，否则将无法识别。"));
    TRange->setMaxLength(8);
    Label12 = label(p, "Label12", QStringLiteral("起止序号"));
    ChMulNo = checkBox(p, "ChMulNo", QStringLiteral("多记录控件递增序号"),
                       QStringLiteral("当同类网页控件，比如文本框控件太多时，本来该类控件应该属于重复的多记录模式，程序识别为单记录模式，则请人工指定控件递增序号处在第几个数字上。"));
    TAscN = textBox(p, "TAscN", QStringLiteral("2"));
    TAscN->setMaxLength(1);
    TAscN->setReadOnly(true);
    UpDAcN = named(new UpDown(TAscN, 1, 99, p), "UpDAcN");
    ChInsert = checkBox(p, "ChInsert", QStringLiteral("新增脚本插入在第         行处"));
    TIndex = textBox(p, "TIndex", QStringLiteral("1"));
    TIndex->setReadOnly(true);
    UpDown3 = named(new UpDown(TIndex, 1, 1, p), "UpDown3");
    ChCode = checkBox(p, "ChCode", QStringLiteral("识别简易验证码"),
                      QStringLiteral("自动识别简单的数字字母验证码，以供自动批量提交用；未开通，有需要请定制开通；复杂验证码仍需人工识别。"));
    CmdDelRows = button(p, "CmdDelRows", QStringLiteral("删除选中脚本"));
    CmdUpdateRec = button(p, "CmdUpdateRec", QStringLiteral("更新多记录"),
                          QStringLiteral("载入配置参数之后，需要根据当前网页的多记录数重新更新脚本列表中的多记录起止行号。"));
    ChNoUpScript = checkBox(p, "ChNoUpScript", QStringLiteral("初始化表单时不再清空脚本列表"));

    // Data source and configuration.
    CmdXls = button(p, "CmdXls", QStringLiteral("数据源..."),
                    QStringLiteral("指定数据源（Excel表则固定为Sheet1,请自行调整数据源表的顺序)"));
    LXls = label(p, "LXls", QStringLiteral("未指定Excel数据源"));
    LXls->setToolTip(QStringLiteral("指定Excel数据源；默认为Sheet1，请自行调整数据源表的顺序"));
    TPassword = textBox(p, "TPassword", QString());
    Label14 = label(p, "Label14", QStringLiteral("数据源访问密码："));
    ChNoTitle = checkBox(p, "ChNoTitle", QStringLiteral("无标题行"));
    CmdUpRows = button(p, "CmdUpRows", QStringLiteral("更新记录数"),
                       QStringLiteral("载入设置且指定Excel源之后方能更新"));
    CmdLoad = button(p, "CmdLoad", QStringLiteral("载入设置"),
                     QStringLiteral("载入已经测试正确后的该网站的参数"));
    Cmdsave = button(p, "Cmdsave", QStringLiteral("保存设置"),
                     QStringLiteral("一一测试正确通过后，保存设置，下次可以自行载入该网站的"));
    Frame3 = named(new QGroupBox(QStringLiteral("数据源来源类型(非Excel源需定制)："), p), "Frame3");
    Optxls = named(new QRadioButton(QStringLiteral("Excel"), Frame3), "Optxls");
    OptDBF = named(new QRadioButton(QStringLiteral("FoxPro"), Frame3), "OptDBF");
    OptMdb = named(new QRadioButton(QStringLiteral("Access"), Frame3), "OptMdb");
    OptDoc = named(new QRadioButton(QStringLiteral("Word"), Frame3), "OptDoc");
    ChXLS = checkBox(p, "ChXLS", QStringLiteral("Excel"));
    TData = named(new QPlainTextEdit(p), "TData");
    TData->setPlainText(QStringLiteral("姓名`性别`身份证号`籍贯`\r\n"));
    CmdUpdateData = button(p, "CmdUpdateData", QStringLiteral("更新数据源..."));

    // Runs.
    CmdTry = button(p, "CmdTry", QStringLiteral("试 填"));
    CmdFill = button(p, "CmdFill", QStringLiteral("录入"));
    CmdSubmit = button(p, "CmdSubmit", QStringLiteral("提 交"));
    CmdNext = button(p, "CmdNext", QStringLiteral("下一条"));
    ChAuto = checkBox(p, "ChAuto", QStringLiteral("自动提交"));
    Timer1 = named(new QTimer(this), "Timer1");
    TTime = textBox(p, "TTime", QStringLiteral("共耗时：00:00:00"));
    TTime->setReadOnly(true);
    LS = label(p, "LS", QStringLiteral("状态：未就绪"));

    // Other.
    SB = named(new StatusBar(this), "SB");
    setStatusBar(SB);
    TV = textBox(p, "TV", QStringLiteral("049"));
}

void FFill::setDesignStates()
{
    setWindowTitle(QStringLiteral("岚杉青禾云枢"));

    // Every control carries a Tag, empty unless the design gives one.
    for (QObject* child : findChildren<QObject*>()) {
        if (!child->objectName().isEmpty() && !child->property("Tag").isValid())
            setTag(child, QString());
    }
    setTag(Timer1, QStringLiteral("0"));
    setTag(TTime, QStringLiteral("共耗时："));
    setTag(TRange, QStringLiteral("1"));

    Timer1->setInterval(1000);
    Timer1->stop();
    TTime->hide();
    TV->hide();

    TUser->setEnabled(false);
    TPWD->setEnabled(false);
    Pic->hide();
    Pic2->hide();
    CmbParams->hide();
    LParam->hide();
    CmbVol->hide();
    CmdUpdate->setEnabled(false);
    CmdUpdateRec->setEnabled(false);
    ChMulNo->setEnabled(false);
    // Enabled by loading a configuration only: until then the try-fill refuses a script
    // without its submit row.
    ChNoUpScript->setEnabled(false);
    Optxls->setChecked(true);
}

} // namespace ffill
