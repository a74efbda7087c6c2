#include "main_window/HelpWindow.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "main_window/FFill.h"

namespace ffill {

QString usageInstructions()
{
    static const char* const items[] = {
        "准备数据源：在 Excel 工作簿的第一个工作表中每行放一条记录，第一行为标题行（没有标题行时勾选“无标题行”）。"
        "填写结果会写在最后一列之后的一列中。",
        "打开目标网页：在“操作的网页：”中输入或选择网址，按回车或点“打开网页”。“后退”“刷新”“停止”用法与浏览器相同。",
        "初始化表单：网页完全打开后点“初始化表单”，网页上的文本框、单选按钮、复选按钮、列表项、提交按钮和文件控件"
        "分别列在六个列表中。",
        "控件列表与测试：单击列表中的一项可查看该控件的当前值或选项；在“测试值”中填入内容后双击该项或点“测试”，"
        "内容即写入网页上的控件，便于确认找对了控件。",
        "文件控件：在“文件列表：”中选中控件，点“指定上传文件...”选定要上传的文件，测试无误后再确认。",
        "提交按钮：每个脚本只能有一个提交或登录控件，确认后“提交按钮列表：”不再可选；需要更换时先删除该脚本行。",
        "多框架网页：勾选“多框架型”，在“框架号：”中填入表单所在框架的编号（从0起），在“本框架下的标志性文字：”中"
        "填入该框架里的一段文字，点“拾取框架号”确认，再初始化表单：表单取自该框架。",
        "外置浏览器：勾选“外置IE”后目标网页在单独的浏览器窗口中打开，适合内置浏览器无法正常显示的网页。",
        "添加脚本：测试成功后，在“对应Xls表中的第  列”中指定该控件取值的列号（填 0 时使用“测试值”中的固定值），"
        "再点“确认”加入脚本列表；“新增脚本插入在第  行处”可指定插入位置，“删除选中脚本”删除选中的行。",
        "多记录网页：一页可填多条记录时勾选“多记录”并设定“起止序号”，控件序号随记录递增时勾选“多记录控件递增序号”，"
        "修改后点“更新多记录”。",
        "保存与载入设置：点“保存设置”把网址、控件列表和脚本存入配置文件，下次点“载入设置”即可恢复，不必重新测试。",
        "不打开网页：勾选“不打开网页”后，试填、下一条等操作不再重新载入网页，适合在同一页面上连续填写。",
        "试填：选定数据源后点“试 填”，当前记录的各列值读入脚本的“表单值”列，并重新打开目标网页。",
        "提交：点“提 交”按下脚本中的提交控件并等待网站答复，记录指针移到下一条。",
        "录入：点“录入”把“表单值”写入网页上的各控件，可先检查再提交。",
        "下一条与自动提交：点“下一条”转到下一条记录；勾选“自动提交”后点“录入”，程序逐条试填、录入、提交直到最后一条，"
        "期间显示已用时间，结束时给出汇总。关闭窗口可中止自动提交。",
        "更新：有新版本时“更新”按钮可用，点它下载并安装新版本。",
    };
    QStringList lines;
    int number = 0;
    for (const char* item : items)
        lines << QStringLiteral("%1. %2").arg(++number).arg(QString::fromUtf8(item));
    return lines.join(QLatin1Char('\n'));
}

FFillHelp::FFillHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FFillHelp"));
    setWindowTitle(QStringLiteral("岚杉青禾云枢-使用说明"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setPlainText(usageInstructions());
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    Text1->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);
    resize(640, 480);
}

namespace {
FFillHelp* helpWindowOf(FFill& w)
{
    return w.findChild<FFillHelp*>(QStringLiteral("FFillHelp"), Qt::FindDirectChildrenOnly);
}
} // namespace

void CmdHelp_Click(FFill& w)
{
    FFillHelp* help = helpWindowOf(w);
    if (!help)
        help = new FFillHelp(&w);
    help->exec();
}

void closeHelpWindow(FFill& w)
{
    if (FFillHelp* help = helpWindowOf(w))
        help->close();
}

} // namespace ffill
