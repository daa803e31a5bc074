/*
 * Backs the app's services with Qt; a quit raises a flag that can be polled at once, while the
 * event loop ends later.
 */
#include "shell/shell_services.h"

#include "platform/headless_services.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMetaObject>
#include <QUrl>

ShellServices::ShellServices(QString dataFolder, std::optional<quint32> seed)
    : dataFolder_(std::move(dataFolder)), random_(platform::HeadlessServices::MakeRandom(seed)) {
    // Clock() counts from here, in seconds: 1500 ms elapsed reads as 1.5.
    clock_.start();
}

void ShellServices::Quit() {
    quitRequested_ = true;
    // Queued: the frame that asked must finish before the window goes.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void ShellServices::OpenUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

QString ShellServices::Version() const {
    return QStringLiteral(SOLOTABLE_VERSION);
}
