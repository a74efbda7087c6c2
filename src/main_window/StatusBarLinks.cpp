#include "main_window/StatusBarLinks.h"

#include "common/AppConfig.h"
#include "common/MessageService.h"

namespace ffill {

QString firstHomePage()
{
    return AppConfig::homePage();
}

QString downloadPage()
{
    return AppConfig::serverPageUrl(QStringLiteral("downs/Index.html"));
}

void SB_PanelDblClick(FFill&, int panel)
{
    if (panel != 1)
        return;
    const MsgAnswer answer = Messages::show(QStringLiteral("是——主页1\r\n否——主页2"),
                                            MsgIcon::Information, MsgButtons::YesNoCancel,
                                            Messages::kTitle, int(MsgAnswer::No));
    QString address;
    if (answer == MsgAnswer::Yes)
        address = firstHomePage();
    else if (answer == MsgAnswer::No)
        address = downloadPage();
    // Without a configured server there is no page to open.
    if (!address.isEmpty())
        Messages::openUrl(address);
}

} // namespace ffill
