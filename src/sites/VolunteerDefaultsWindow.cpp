#include "sites/VolunteerDefaultsWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "sites/Sites.h"
#include "sites/VolParamsFile.h"
#include "sites/VolunteerLists.h"

namespace ffill {

namespace {

const QString kWindowName = QStringLiteral("FZYZDefault");
const QString kFirstItem = QStringLiteral("首项");
const QString kUnsavedDefaults = QStringLiteral("志愿者默认设置项无法保存：");
constexpr int kSichuanIndex = 22;
constexpr int kLevelTextLimit = 10;

} // namespace

VolunteerDefaultsWindow::VolunteerDefaultsWindow(FFill& window) : QFrame(window.PicMe), w(window)
{
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("志愿者默认设置项"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    createControls();
    layOutControls();
    Form_Load();
}

QComboBox* VolunteerDefaultsWindow::fixedList(const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

QComboBox* VolunteerDefaultsWindow::levelCombo(const char* name)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // What the user types is a value, never a new list item, and is not completed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems({kFirstItem, QStringLiteral("末项"), QStringLiteral("自定义")});
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, combo] { validateLevel(combo); });
    return combo;
}

void VolunteerDefaultsWindow::createControls()
{
    Label1 = new QLabel(QStringLiteral(
        "说明：由于志愿者个人注册信息采集时的便捷性和局限性，通常仅采集关键信息项，如：用户名、密码、电子邮箱、"
        "真实姓名、证件号码、手机、详细地址等项，而很多必需的信息项缺失，导致无法自动填表提交，此时必须指定缺失的"
        "信息项的默认值，方能成功自动提交！ 自定义值必须指定跟网页中对应的列表项一致的值！"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);

    CmbCountry = fixedList("CmbCountry", kVolCountries());
    CmbIDType = fixedList("CmbIDType", kVolIdTypes());
    CmbSex = fixedList("CmbSex", {QStringLiteral("男"), QStringLiteral("女")});
    CmbPolitical = fixedList("CmbPolitical", kVolPoliticalStatuses());
    CmbEthetic = fixedList("CmbEthetic", kVolEthnicGroups());
    CmbBirthFrom = fixedList("CmbBirthFrom", kVolProvinces());
    CmbNative2 = levelCombo("CmbNative2");
    CmbNative3 = levelCombo("CmbNative3");
    CmbNative4 = levelCombo("CmbNative4");
    CmbHouse = fixedList("CmbHouse", {});
    CmbHouse2 = levelCombo("CmbHouse2");
    CmbHouse3 = levelCombo("CmbHouse3");
    CmbHouse4 = levelCombo("CmbHouse4");
    CmbEduDegree = fixedList("CmbEduDegree", kVolEduDegrees());
    CmbJob = fixedList("CmbJob", kVolJobs());
    CmbInvite = fixedList("CmbInvite", {QStringLiteral("是"), QStringLiteral("否")});
    CmbWork = fixedList("CmbWork", {});
    CmbWork2 = levelCombo("CmbWork2");
    CmbWork3 = levelCombo("CmbWork3");
    CmbWork4 = levelCombo("CmbWork4");
    CmbVolType = fixedList("CmbVolType", kVolServiceTypes());
    CmbWorkType = fixedList("CmbWorkType", kVolServiceFields());

    Command1 = new QPushButton(QStringLiteral("设置默认值"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    CloseBox = new QToolButton(this);
    CloseBox->setObjectName(QStringLiteral("CloseBox"));
    CloseBox->setText(QStringLiteral("×"));
    CloseBox->setToolTip(QStringLiteral("关闭"));
    CloseBox->setAutoRaise(true);
    connect(CloseBox, &QToolButton::clicked, this, [this] { close(); });

    // The gender guess: hidden, ticked, with the list of female name characters.
    ChGuess = new QCheckBox(QStringLiteral("智能猜测"), this);
    ChGuess->setObjectName(QStringLiteral("ChGuess"));
    ChGuess->setToolTip(QStringLiteral("大陆身份证号倒数第2位为偶数则为女性，奇数则为男性；比如名字的最后一个字为：莉、花、娟......"
                                       "等自动判为女性"));
    ChGuess->setChecked(true);
    ChGuess->hide();
    connect(ChGuess, &QCheckBox::toggled, this, [this] { ChGuess_Click(); });
    TNames = new QPlainTextEdit(this);
    TNames->setObjectName(QStringLiteral("TNames"));
    TNames->setPlainText(kFemaleNameLines());
    TNames->hide();
}

void VolunteerDefaultsWindow::layOutControls()
{
    auto* title = new QLabel(windowTitle(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* titleBar = new QHBoxLayout;
    titleBar->addWidget(title);
    titleBar->addStretch();
    titleBar->addWidget(CloseBox);

    const struct {
        const char* caption;
        QComboBox* combo;
    } rows[] = {
        {"国家地区：", CmbCountry},      {"证件类型：", CmbIDType},      {"性    别：", CmbSex},
        {"政治面貌：", CmbPolitical},    {"民    族：", CmbEthetic},     {"籍    贯：", CmbBirthFrom},
        {"籍   贯2：", CmbNative2},      {"籍   贯3：", CmbNative3},     {"籍   贯4：", CmbNative4},
        {"居住区域：", CmbHouse},        {"居住区域2：", CmbHouse2},     {"居住区域3：", CmbHouse3},
        {"居住区域4：", CmbHouse4},      {"服务区域：", CmbWork},        {"服务区域2：", CmbWork2},
        {"服务区域3：", CmbWork3},       {"服务区域4：", CmbWork4},      {"最高学历：", CmbEduDegree},
        {"从业状况：", CmbJob},          {"受邀加入志愿者项目：", CmbInvite}, {"服务类别：", CmbVolType},
        {"服务领域或行业：", CmbWorkType},
    };
    auto* grid = new QGridLayout;
    constexpr int kColumns = 3;
    int i = 0;
    for (const auto& r : rows) {
        auto* caption = new QLabel(QString::fromUtf8(r.caption), this);
        caption->setBuddy(r.combo);
        r.combo->setMinimumContentsLength(8);
        r.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(caption, i / kColumns, 2 * (i % kColumns), Qt::AlignRight);
        grid->addWidget(r.combo, i / kColumns, 2 * (i % kColumns) + 1);
        ++i;
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1, 1);
    bottom->addWidget(Command1, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleBar);
    layout->addLayout(grid);
    layout->addLayout(bottom);
}

QList<QComboBox*> VolunteerDefaultsWindow::fileOrder() const
{
    QList<QComboBox*> combos;
    for (const QString& name : kVolParamsOrder)
        combos << findChild<QComboBox*>(name, Qt::FindDirectChildrenOnly);
    return combos;
}

QString VolunteerDefaultsWindow::stationCode() const
{
    return w.CmbParams->itemText(w.CmbVol->currentIndex());
}

void VolunteerDefaultsWindow::setCities(int station)
{
    const QStringList cities = volunteerStationCities(station);
    for (QComboBox* combo : {CmbHouse, CmbWork}) {
        combo->clear();
        combo->addItems(cities);
        combo->setCurrentIndex(0);
    }
}

void VolunteerDefaultsWindow::setFirstUseValues()
{
    CmbCountry->setCurrentIndex(0);
    CmbIDType->setCurrentIndex(0);
    CmbSex->setCurrentIndex(0);
    CmbPolitical->setCurrentIndex(14);
    CmbEthetic->setCurrentIndex(0);
    for (QComboBox* level : {CmbNative2, CmbNative3, CmbNative4, CmbHouse2, CmbHouse3, CmbHouse4, CmbWork2,
                             CmbWork3, CmbWork4})
        level->setCurrentIndex(0);
    CmbEduDegree->setCurrentIndex(10);
    CmbJob->setCurrentIndex(13);
    CmbInvite->setCurrentIndex(0);
    CmbVolType->setCurrentIndex(8);
    CmbWorkType->setCurrentIndex(0);
}

void VolunteerDefaultsWindow::Form_Load()
{
    w.DefaultsLoaded = true;
    // The first-use values come first, so that a line missing from a saved file, or one that
    // fits no item, leaves a sensible value instead of an empty one.
    setFirstUseValues();
    const QString path = volParamsPath(w.DataDir, stationCode());
    if (QFileInfo(path).isFile()) {
        const int station = w.CmbVol->currentIndex();
        if (station >= 2) {
            CmbBirthFrom->setCurrentIndex(0);
        } else {
            CmbBirthFrom->setCurrentIndex(kSichuanIndex);
            setCities(station);
        }
        applyFile(path);
    } else if (w.CmbParams->currentIndex() == 0) {
        CmbBirthFrom->setCurrentIndex(kSichuanIndex);
        setCities(0);
    } else {
        CmbBirthFrom->setCurrentIndex(0);
        // Another station's first use offers that station's cities.
        if (w.CmbVol->currentIndex() == 1)
            setCities(1);
    }
    ChGuess_Click();
}

void VolunteerDefaultsWindow::applyFile(const QString& path)
{
    bool read = false;
    const QStringList lines = readLegacyLines(path, &read);
    if (!read)
        return;
    const QList<QComboBox*> combos = fileOrder();
    for (int i = 0; i < combos.size() && i < lines.size(); ++i)
        applyLine(combos[i], lines[i]);
}

void VolunteerDefaultsWindow::applyLine(QComboBox* combo, const QString& line)
{
    const VolParamsLine value = decodeVolParamsLine(line);
    if (value.isIndex && value.index >= 0 && value.index < combo->count()) {
        combo->setCurrentIndex(value.index);
        return;
    }
    const int item = combo->findText(value.text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0 && !value.isIndex) {
        combo->setCurrentIndex(item);
        return;
    }
    // A fixed list takes nothing else. A level combo takes any text - also a number outside
    // its list, which is a typed value saved as text.
    if (combo->isEditable() && !value.text.isEmpty()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(value.text);
    }
}

bool VolunteerDefaultsWindow::hasSelection(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index >= 0 && combo->currentText() == combo->itemText(index);
}

void VolunteerDefaultsWindow::validateLevel(QComboBox* combo)
{
    QString text = trimBlanks(combo->currentText()).left(kLevelTextLimit);
    if (text.isEmpty())
        text = kFirstItem;
    if (text == combo->currentText())
        return;
    const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) {
        combo->setCurrentIndex(item);
    } else {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

void VolunteerDefaultsWindow::confirmValues()
{
    VolunteerDefaults& vol = w.sites->Vol;
    vol.VolCountry = CmbCountry->currentText();
    vol.VolIdType = CmbIDType->currentText();
    vol.VolSex = CmbSex->currentText();
    vol.VolPolitical = CmbPolitical->currentText();
    vol.VolEthnic = CmbEthetic->currentText();
    vol.VolBirthFrom = CmbBirthFrom->currentText();
    vol.VolNative2 = CmbNative2->currentText();
    vol.VolNative3 = CmbNative3->currentText();
    vol.VolNative4 = CmbNative4->currentText();
    vol.VolHouse = CmbHouse->currentText();
    vol.VolHouse2 = CmbHouse2->currentText();
    vol.VolHouse3 = CmbHouse3->currentText();
    vol.VolHouse4 = CmbHouse4->currentText();
    vol.VolEduDegree = CmbEduDegree->currentText();
    vol.VolJob = CmbJob->currentText();
    vol.VolInvite = CmbInvite->currentText();
    vol.VolWork = CmbWork->currentText();
    vol.VolWork2 = CmbWork2->currentText();
    vol.VolWork3 = CmbWork3->currentText();
    vol.VolWork4 = CmbWork4->currentText();

    QList<VolParamsValue> values;
    for (const QComboBox* combo : fileOrder())
        values << (hasSelection(combo) ? VolParamsValue{combo->currentIndex(), QString()}
                                       : VolParamsValue{-1, combo->currentText()});
    const QString path = volParamsPath(w.DataDir, stationCode());
    if (!writeLegacyLines(path, encodeVolParams(values)))
        Messages::show(kUnsavedDefaults + QDir::toNativeSeparators(path), MsgIcon::Critical);
}

void VolunteerDefaultsWindow::Command1_Click()
{
    if (Messages::show(QStringLiteral("确认默认值设置正确？"), MsgIcon::Information, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    confirmValues();
    hide();
}

void VolunteerDefaultsWindow::closeEvent(QCloseEvent* event)
{
    if (!w.DefaultsLoaded) {
        event->accept();
        return;
    }
    confirmValues();
    hide();
    event->ignore();
}

void VolunteerDefaultsWindow::ChGuess_Click()
{
    w.sites->Vol.FemaleNameChars = ChGuess->isChecked() ? TNames->toPlainText() : QString();
}

VolunteerDefaultsWindow* volunteerDefaultsWindow(FFill& w)
{
    return w.PicMe->findChild<VolunteerDefaultsWindow*>(kWindowName, Qt::FindDirectChildrenOnly);
}

void showVolunteerDefaults(FFill& w)
{
    VolunteerDefaultsWindow* window = volunteerDefaultsWindow(w);
    if (!window)
        window = new VolunteerDefaultsWindow(w);
    // Over the browser, within the main window's area.
    window->adjustSize();
    const QPoint browser = w.WB->mapTo(w.PicMe, QPoint(0, 0));
    window->move(qMax(0, qMin(browser.x(), w.PicMe->width() - window->width())),
                 qMax(0, qMin(browser.y(), w.PicMe->height() - window->height())));
    window->show();
    window->raise();
}

void hideVolunteerDefaults(FFill& w)
{
    if (VolunteerDefaultsWindow* window = volunteerDefaultsWindow(w))
        window->hide();
}

void unloadVolunteerDefaults(FFill& w)
{
    VolunteerDefaultsWindow* window = volunteerDefaultsWindow(w);
    if (window && window->close())
        delete window;
}

} // namespace ffill
