#include "sites/VolunteerLists.h"

namespace ffill {

const QStringList& kVolCountries()
{
    static const QStringList list = {
        QStringLiteral("中国"), QStringLiteral("中国香港"), QStringLiteral("中国澳门"),
        QStringLiteral("中国台湾"), QStringLiteral("美国"), QStringLiteral("英国"), QStringLiteral("俄罗斯"),
        QStringLiteral("韩国"), QStringLiteral("日本"), QStringLiteral("法国"), QStringLiteral("加拿大"),
        QStringLiteral("澳大利亚"), QStringLiteral("阿富汗"), QStringLiteral("阿尔巴尼亚"),
        QStringLiteral("南极洲"), QStringLiteral("阿尔及利亚"), QStringLiteral("美属萨摩亚"),
        QStringLiteral("安道尔"), QStringLiteral("安哥拉"), QStringLiteral("安提瓜和巴布达"),
        QStringLiteral("阿塞拜疆"), QStringLiteral("阿根廷"), QStringLiteral("奥地利"), QStringLiteral("巴哈马"),
        QStringLiteral("巴林"), QStringLiteral("孟加拉"), QStringLiteral("亚美尼亚"), QStringLiteral("巴巴多斯"),
        QStringLiteral("比利时"), QStringLiteral("百慕大"), QStringLiteral("不丹"), QStringLiteral("玻利维亚"),
        QStringLiteral("波黑"), QStringLiteral("博茨瓦纳"), QStringLiteral("布维岛"), QStringLiteral("巴西"),
        QStringLiteral("伯利兹"), QStringLiteral("英属印度洋领地"), QStringLiteral("所罗门群岛"),
        QStringLiteral("英属维尔京群岛"), QStringLiteral("文莱"), QStringLiteral("保加利亚"),
        QStringLiteral("缅甸"), QStringLiteral("布隆迪"), QStringLiteral("白俄罗斯"), QStringLiteral("柬埔寨"),
        QStringLiteral("喀麦隆"), QStringLiteral("佛得角"), QStringLiteral("开曼群岛"), QStringLiteral("中非"),
        QStringLiteral("斯里兰卡"), QStringLiteral("乍得"), QStringLiteral("智利"), QStringLiteral("圣诞岛"),
        QStringLiteral("科科斯（基林）群岛"), QStringLiteral("哥伦比亚"), QStringLiteral("科摩罗"),
        QStringLiteral("马约特"), QStringLiteral("刚果（布）"), QStringLiteral("刚果（金）"),
        QStringLiteral("扎伊尔"), QStringLiteral("库克群岛"), QStringLiteral("冈比亚"),
        QStringLiteral("哥斯达黎加"), QStringLiteral("克罗地亚"), QStringLiteral("古巴"),
        QStringLiteral("塞浦路斯"), QStringLiteral("捷克"), QStringLiteral("贝宁"), QStringLiteral("丹麦"),
        QStringLiteral("多米尼克"), QStringLiteral("多米尼加"), QStringLiteral("厄瓜多尔"),
        QStringLiteral("萨尔瓦多"), QStringLiteral("赤道几内亚"), QStringLiteral("埃塞俄比亚"),
        QStringLiteral("厄立特里亚"), QStringLiteral("爱沙尼亚"), QStringLiteral("法罗群岛"),
        QStringLiteral("福克兰群岛"), QStringLiteral("乔治亚和桑德韦奇"), QStringLiteral("斐济"),
        QStringLiteral("芬兰"), QStringLiteral("法属圭亚那"), QStringLiteral("法属波利尼西亚"),
        QStringLiteral("法属南部领土"), QStringLiteral("吉布提"), QStringLiteral("加蓬"),
        QStringLiteral("格鲁吉亚"), QStringLiteral("佛得角"), QStringLiteral("德国"), QStringLiteral("加纳"),
        QStringLiteral("直布罗陀"), QStringLiteral("基里巴斯"), QStringLiteral("希腊"), QStringLiteral("格陵兰"),
        QStringLiteral("格林纳达"), QStringLiteral("瓜德罗普"), QStringLiteral("关岛"),
        QStringLiteral("危地马拉"), QStringLiteral("几内亚"), QStringLiteral("圭亚那"), QStringLiteral("海地"),
        QStringLiteral("赫德岛和麦克唐纳岛"), QStringLiteral("梵蒂冈"), QStringLiteral("洪都拉斯"),
        QStringLiteral("匈牙利"), QStringLiteral("冰岛"), QStringLiteral("印度"), QStringLiteral("印度尼西亚"),
        QStringLiteral("伊朗"), QStringLiteral("伊拉克"), QStringLiteral("爱尔兰"), QStringLiteral("巴勒斯坦"),
        QStringLiteral("以色列"), QStringLiteral("意大利"), QStringLiteral("科特迪瓦"), QStringLiteral("牙买加"),
        QStringLiteral("哈萨克斯坦"), QStringLiteral("约旦"), QStringLiteral("肯尼亚"), QStringLiteral("朝鲜"),
        QStringLiteral("科威特"), QStringLiteral("吉尔吉斯斯坦"), QStringLiteral("老挝"),
        QStringLiteral("黎巴嫩"), QStringLiteral("莱索托"), QStringLiteral("拉脱维亚"),
        QStringLiteral("利比里亚"), QStringLiteral("利比亚"), QStringLiteral("列支敦士登"),
        QStringLiteral("立陶宛"), QStringLiteral("卢森堡"), QStringLiteral("马达加斯加"),
        QStringLiteral("马拉维"), QStringLiteral("马来西亚"), QStringLiteral("马尔代夫"), QStringLiteral("马里"),
        QStringLiteral("马耳他"), QStringLiteral("马提尼克"), QStringLiteral("毛里塔尼亚"),
        QStringLiteral("毛里求斯"), QStringLiteral("墨西哥"), QStringLiteral("摩纳哥"), QStringLiteral("蒙古"),
        QStringLiteral("摩尔多瓦"), QStringLiteral("蒙特塞拉特"), QStringLiteral("摩洛哥"),
        QStringLiteral("莫桑比克"), QStringLiteral("阿曼"), QStringLiteral("纳米比亚"), QStringLiteral("瑙鲁"),
        QStringLiteral("尼泊尔"), QStringLiteral("荷兰"), QStringLiteral("荷属安的列斯"),
        QStringLiteral("阿鲁巴"), QStringLiteral("新喀里多尼亚"), QStringLiteral("瓦努阿图"),
        QStringLiteral("新西兰"), QStringLiteral("尼加拉瓜"), QStringLiteral("尼日尔"),
        QStringLiteral("尼日利亚"), QStringLiteral("纽埃"), QStringLiteral("诺福克岛"), QStringLiteral("挪威"),
        QStringLiteral("北马里亚纳"), QStringLiteral("美国本土外小岛屿"), QStringLiteral("密克罗尼西亚"),
        QStringLiteral("马绍尔群岛"), QStringLiteral("贝劳"), QStringLiteral("巴基斯坦"),
        QStringLiteral("巴拿马"), QStringLiteral("巴布亚新几内亚"), QStringLiteral("巴拉圭"),
        QStringLiteral("秘鲁"), QStringLiteral("菲律宾"), QStringLiteral("皮特凯恩"), QStringLiteral("波兰"),
        QStringLiteral("葡萄牙"), QStringLiteral("几内亚比绍"), QStringLiteral("东帝汶"),
        QStringLiteral("波多黎各"), QStringLiteral("卡塔尔"), QStringLiteral("留尼汪"),
        QStringLiteral("罗马尼亚"), QStringLiteral("卢旺达"), QStringLiteral("圣赫勒拿"),
        QStringLiteral("圣基茨和尼维斯"), QStringLiteral("安圭拉"), QStringLiteral("圣卢西亚"),
        QStringLiteral("圣皮埃尔和密克隆"), QStringLiteral("圣文森特和格林纳丁斯"), QStringLiteral("圣马力诺"),
        QStringLiteral("圣多美和普林西比"), QStringLiteral("沙特"), QStringLiteral("塞内加尔"),
        QStringLiteral("塞舌尔"), QStringLiteral("塞拉利昂"), QStringLiteral("新加坡"),
        QStringLiteral("斯洛伐克"), QStringLiteral("越南"), QStringLiteral("斯洛文尼亚"),
        QStringLiteral("索马里"), QStringLiteral("南非"), QStringLiteral("津巴布韦"), QStringLiteral("西班牙"),
        QStringLiteral("西撒哈拉"), QStringLiteral("苏丹"), QStringLiteral("苏里南"),
        QStringLiteral("斯瓦尔和扬马延"), QStringLiteral("斯威士兰"), QStringLiteral("瑞典"),
        QStringLiteral("瑞士"), QStringLiteral("叙利亚"), QStringLiteral("塔吉克斯坦"), QStringLiteral("泰国"),
        QStringLiteral("多哥"), QStringLiteral("托克劳"), QStringLiteral("汤加"),
        QStringLiteral("特立尼达和多巴哥"), QStringLiteral("阿联酋"), QStringLiteral("突尼斯"),
        QStringLiteral("土耳其"), QStringLiteral("土库曼斯坦"), QStringLiteral("特克斯和凯科斯群岛"),
        QStringLiteral("图瓦卢"), QStringLiteral("乌干达"), QStringLiteral("乌克兰"), QStringLiteral("马斯顿"),
        QStringLiteral("埃及"), QStringLiteral("坦桑尼亚"), QStringLiteral("美属维尔京群岛"),
        QStringLiteral("布基纳法索"), QStringLiteral("乌拉圭"), QStringLiteral("乌兹别克斯坦"),
        QStringLiteral("委内瑞拉"), QStringLiteral("瓦利斯和富图纳"), QStringLiteral("萨摩亚"),
        QStringLiteral("也门"), QStringLiteral("前南马其顿"), QStringLiteral("赞比亚"), QStringLiteral("黑山"),
        QStringLiteral("帕劳"), QStringLiteral("塞尔维亚"),
    };
    return list;
}

const QStringList& kVolIdTypes()
{
    static const QStringList list = {
        QStringLiteral("内地居民身份证"), QStringLiteral("香港居民身份证"), QStringLiteral("澳门居民身份证"),
        QStringLiteral("台湾居民身份证"), QStringLiteral("护照"),
    };
    return list;
}

const QStringList& kVolPoliticalStatuses()
{
    static const QStringList list = {
        QStringLiteral("中国共产党党员"), QStringLiteral("中国共产党预备党员"), QStringLiteral("中国共产党党员（保留团籍）"),
        QStringLiteral("中国共产主义青年团团员"), QStringLiteral("中国国民党革命委员会会员"), QStringLiteral("中国民主同盟盟员"),
        QStringLiteral("中国民主建国会会员"), QStringLiteral("中国民主促进会会员"), QStringLiteral("中国农工民主党党员"),
        QStringLiteral("中国致公党党员"), QStringLiteral("九三学社社员"), QStringLiteral("台湾民主自治同盟盟员"),
        QStringLiteral("无党派民主人士"), QStringLiteral("中国少年先锋队队员"), QStringLiteral("群众"),
    };
    return list;
}

const QStringList& kVolEthnicGroups()
{
    static const QStringList list = {
        QStringLiteral("汉族"), QStringLiteral("蒙古族"), QStringLiteral("回族"), QStringLiteral("藏族"),
        QStringLiteral("维吾尔族"), QStringLiteral("苗族"), QStringLiteral("彝族"), QStringLiteral("壮族"),
        QStringLiteral("布依族"), QStringLiteral("朝鲜族"), QStringLiteral("满族"), QStringLiteral("侗族"),
        QStringLiteral("瑶族"), QStringLiteral("白族"), QStringLiteral("土家族"), QStringLiteral("哈尼族"),
        QStringLiteral("哈萨克族"), QStringLiteral("傣族"), QStringLiteral("黎族"), QStringLiteral("傈僳族"),
        QStringLiteral("佤族"), QStringLiteral("畲族"), QStringLiteral("高山族"), QStringLiteral("拉祜族"),
        QStringLiteral("水族"), QStringLiteral("东乡族"), QStringLiteral("纳西族"), QStringLiteral("景颇族"),
        QStringLiteral("柯尔克孜族"), QStringLiteral("土族"), QStringLiteral("达斡尔族"),
        QStringLiteral("仫佬族"), QStringLiteral("羌族"), QStringLiteral("布郎族"), QStringLiteral("撒拉族"),
        QStringLiteral("毛南族"), QStringLiteral("仡佬族"), QStringLiteral("锡伯族"), QStringLiteral("阿昌族"),
        QStringLiteral("普米族"), QStringLiteral("塔吉克族"), QStringLiteral("怒族"), QStringLiteral("乌孜别克"),
        QStringLiteral("俄罗斯族"), QStringLiteral("鄂温克族"), QStringLiteral("德昂族"),
        QStringLiteral("保安族"), QStringLiteral("裕固族"), QStringLiteral("京族"), QStringLiteral("塔塔尔族"),
        QStringLiteral("独龙族"), QStringLiteral("鄂伦春族"), QStringLiteral("赫哲族"), QStringLiteral("门巴族"),
        QStringLiteral("珞巴族"), QStringLiteral("基诺族"), QStringLiteral("其他"),
        QStringLiteral("外国血统中国籍人士"),
    };
    return list;
}

const QStringList& kVolProvinces()
{
    static const QStringList list = {
        QStringLiteral("北京市"), QStringLiteral("天津市"), QStringLiteral("河北省"), QStringLiteral("山西省"),
        QStringLiteral("内蒙古自治区"), QStringLiteral("辽宁省"), QStringLiteral("吉林省"),
        QStringLiteral("黑龙江省"), QStringLiteral("上海市"), QStringLiteral("江苏省"), QStringLiteral("浙江省"),
        QStringLiteral("安徽省"), QStringLiteral("福建省"), QStringLiteral("江西省"), QStringLiteral("山东省"),
        QStringLiteral("河南省"), QStringLiteral("湖北省"), QStringLiteral("湖南省"), QStringLiteral("广东省"),
        QStringLiteral("广西壮族自治区"), QStringLiteral("海南省"), QStringLiteral("重庆市"),
        QStringLiteral("四川省"), QStringLiteral("贵州省"), QStringLiteral("云南省"),
        QStringLiteral("西藏自治区"), QStringLiteral("陕西省"), QStringLiteral("甘肃省"),
        QStringLiteral("青海省"), QStringLiteral("宁夏回族自治区"), QStringLiteral("新疆维吾尔自治区"),
        QStringLiteral("新疆兵团"),
    };
    return list;
}

const QStringList& kVolEduDegrees()
{
    static const QStringList list = {
        QStringLiteral("博士研究生"), QStringLiteral("硕士研究生"), QStringLiteral("大学本科"),
        QStringLiteral("大学专科"), QStringLiteral("中等专科"), QStringLiteral("职业高中"),
        QStringLiteral("技工学校"), QStringLiteral("高中"), QStringLiteral("初中"), QStringLiteral("小学"),
        QStringLiteral("其他"),
    };
    return list;
}

const QStringList& kVolJobs()
{
    static const QStringList list = {
        QStringLiteral("国家公务员（含参照、依照公务员管理）"), QStringLiteral("专业技术人员"), QStringLiteral("职员"),
        QStringLiteral("企业管理人员"), QStringLiteral("工人"), QStringLiteral("农民"), QStringLiteral("学生"),
        QStringLiteral("教师"), QStringLiteral("现役军人"), QStringLiteral("自由职业者"),
        QStringLiteral("个体经营者"), QStringLiteral("无业人员"), QStringLiteral("退（离）休人员"),
        QStringLiteral("其他"),
    };
    return list;
}

const QStringList& kVolServiceTypes()
{
    static const QStringList list = {
        QStringLiteral("赛会服务"), QStringLiteral("应急救援"), QStringLiteral("城市运行"),
        QStringLiteral("文化教育"), QStringLiteral("关爱教育"), QStringLiteral("社区服务"),
        QStringLiteral("绿色环保"), QStringLiteral("医疗卫生"), QStringLiteral("其他"),
    };
    return list;
}

const QStringList& kVolServiceFields()
{
    static const QStringList list = {
        QStringLiteral("社会志愿"), QStringLiteral("青年志愿"), QStringLiteral("文明志愿"),
        QStringLiteral("文化志愿"), QStringLiteral("医疗志愿"), QStringLiteral("教育志愿"),
        QStringLiteral("助残志愿"), QStringLiteral("巾帼志愿"), QStringLiteral("消防志愿"),
    };
    return list;
}

QStringList volunteerStationCities(int station)
{
    // Each list is one text of names each followed by a blank.
    static const QString sichuan = QStringLiteral(
        "成都市 自贡市 攀枝花市 泸州市 德阳市 绵阳市 广元市 遂宁市 内江市 乐山市 南充市 眉山市 宜宾市 "
        "广安市 达州市 雅安市 巴中市 资阳市 阿坝藏族羌族自治州 甘孜藏族自治州 凉山彝族自治州 ");
    static const QString hunan = QStringLiteral(
        "长沙市 株洲市 湘潭市 衡阳市 邵阳市 岳阳市 常德市 张家界市 益阳市 郴州市 永州市 怀化市 娄底市 "
        "湘西土家族苗族自治州 ");
    QStringList cities = (station == 0 ? sichuan : hunan).split(QLatin1Char(' '));
    cities.removeLast();
    return cities;
}

const QString& kFemaleNameLines()
{
    static const QString text = QStringLiteral(
        "茜菲巧可爱雨绵绵馨曼馒乐婉月丝悦\r\n"
        "诗莉妮菡菲君晗梦筱妤婧熹婕忻潇凌\r\n"
        "妍雅静梦洁璐惠嫣艳倩雪香怡灵芸玉\r\n"
        "珍茹梅琳馨璇丽娅楠婵嫦曦薇莲丽娜\r\n"
        "芙婷怡珺瑶婉婕雅琳琪蕊馨宸淑颖姗\r\n"
        "玥怡芸钰彤雯诗璇玲菲姿曼玉茵卉桃\r\n"
        "兰珊蓉蓝春霜翠蕊盼碧菡蕾蝶霜芹荷\r\n"
        "萍紫萱柔思晴樱花芳\r\n"
        "碧蒂蝶娥芳菲芬凤菇姑荷花环慧卉惠娇洁菊鹃娟蓝兰蕾莉莲玲菱芦露曼嫚梅妹媚梦蜜母娜妮霓娘苹萍琴"
        "蓉蕊瑞珊裳婶淑霜婷婉仙鲜香欣杏袖绣墟絮芽雅焉艳燕鸯瑶谣依茵姻英樱婴缨莹盈影颖语鸳圆苑韵珍贞芝珠妆姿紫\r\n");
    return text;
}

} // namespace ffill
