#pragma once
// The status bar's link: a double click on panel 1 ("主页") offers the two home pages.
#include <QString>

namespace ffill {

class FFill;

// The first home page (the root page of the second web site) and the download page
// "downs/Index.html" on the web server; empty when the configuration names no such server.
QString firstHomePage();
QString downloadPage();

// SB_PanelDblClick: only panel 1 reacts. It asks which page to open ("是——主页1" /
// "否——主页2") and opens it through the desktop.
void SB_PanelDblClick(FFill& w, int panel);

} // namespace ffill
