#include "support/ExternalDialogs.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include "page_host/DevToolsConnection.h"
#include "page_host/ExternalBrowser.h"

namespace ffill::test {

void answerPageDialogsWithOk(ExternalBrowser& browser)
{
    static QMetaObject::Connection answering;
    QObject::disconnect(answering);
    const QPointer<DevToolsConnection> connection = browser.connection();
    if (!connection)
        return;
    answering = QObject::connect(connection, &DevToolsConnection::event, connection,
                                 [connection](const QString& method, const QJsonObject&, const QString& session) {
                                     if (method != QLatin1String("Page.javascriptDialogOpening"))
                                         return;
                                     // The OK button, pressed once the dialog is there.
                                     QTimer::singleShot(0, connection, [connection, session] {
                                         if (connection)
                                             connection->send(QStringLiteral("Page.handleJavaScriptDialog"),
                                                              {{QStringLiteral("accept"), true}}, session);
                                     });
                                 });
}

} // namespace ffill::test
