#include "sites/VolunteerDefaults.h"

namespace ffill {

void SetBuiltinVolDefaults(VolunteerDefaults& vol, int provinceIndex)
{
    const QString first = QStringLiteral("首项");
    const QString other = QStringLiteral("其他");
    vol.VolCountry = QStringLiteral("中国");
    vol.VolIdType = QStringLiteral("内地居民身份证");
    vol.VolSex = QStringLiteral("男");
    vol.VolPolitical = other;
    vol.VolEthnic = QStringLiteral("汉族");
    vol.VolNative2 = vol.VolNative3 = vol.VolNative4 = first;
    vol.VolHouse2 = vol.VolHouse3 = vol.VolHouse4 = first;
    vol.VolEduDegree = other;
    vol.VolJob = other;
    vol.VolInvite = QStringLiteral("是");
    vol.VolWork2 = vol.VolWork3 = vol.VolWork4 = first;
    vol.VolServiceTypes = QStringList{other, QStringLiteral("社区志愿者")};
    if (provinceIndex == 0) {
        vol.VolBirthFrom = QStringLiteral("四川省");
        vol.VolWork = QStringLiteral("成都市");
        vol.VolHouse = QStringLiteral("成都市");
    }
}

} // namespace ffill
