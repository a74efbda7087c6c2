#pragma once
// The companion configuration file "ffill.ini" beside the program: the addresses of the
// bundled and customised sites, of the update servers and the external browser's program.
// The environment variable FFILL_CONFIG names another file to use instead. Every entry that
// the file leaves out (or a missing file) takes the built-in default. The file is read again
// on every call, so it can be changed while the program runs.
//
//   [addresses]  preset1 .. preset3   the preset addresses of the address combo
//   [sites]      site1 .. site7       the customised sites' addresses (site 7 holds one "*"
//                                     in its host name for the station code)
//                site6query           the query string appended to site 6's address
//                site4user            the account name site 4 offers until one was saved
//                site5auth            the authorisation page that site 5's login passes
//                site5home            the address of site 5's own pages after the login
//   [update]     server               the web server: version file, packages, download page
//                                     (empty: there is no update server)
//                folder               the download folder on that server
//                second               the download folder of the second server
//                ftp, ftpuser,        the file-transfer server (port 21 unless it names one)
//                ftppassword          and its account
//                helperlimit          the longest wait for the download helper, in seconds
//                                     (default 1800); the helper is ended after it
//                home                 the home page of the second web site
//   [browser]    external             the external browser's program
//
// A preset address without "://" that names an existing file (absolute, or relative to the
// program's folder) becomes that file's file:// address.
#include <QString>
#include <QStringList>

namespace ffill::AppConfig {

// The file in use: FFILL_CONFIG, else "ffill.ini" in the program's folder.
QString filePath();
// One entry of the file; `fallback` when the file or the entry is missing.
QString value(const QString& section, const QString& key, const QString& fallback = QString());

// The non-empty preset addresses, resolved.
QStringList presetAddresses();
// The address of customised site 1..7 (empty for any other number).
QString siteAddress(int site);
QString site6QueryString();
QString site4DefaultUser();
// Site 5's login is judged by the address its window shows: the authorisation page (not yet
// logged in) or the service's own pages (logged in).
QString site5AuthorisationAddress();
QString site5ServiceAddress();

// The web server's address; empty when no update server is configured.
QString updateServer();
QString updateDownloadFolder();
// The address of a file in the web server's download folder; empty without a server.
QString updateFileUrl(const QString& fileName);
// The address of a page relative to the web server's root; empty without a server.
QString serverPageUrl(const QString& page);
// The address of a file in the second server's download folder; empty without one.
QString secondServerFileUrl(const QString& fileName);
QString ftpServer();
QString ftpUser();
QString ftpPassword();
// The address of a file on the file-transfer server with the account's name in it (never its
// password: an address ends up on an opener's command line); empty without a server.
QString ftpFileUrl(const QString& fileName);
// The longest wait for the download helper, in seconds.
int helperWaitLimitSeconds();
QString homePage();

QString externalBrowser();

// A preset entry as an address (see above).
QString resolveAddress(const QString& entry);

} // namespace ffill::AppConfig
