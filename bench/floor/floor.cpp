// The smallest window of the app's kind: the app's style and font, multisampled 3D (or,
// with --2d, no 3D at all), that quits as soon as its first frame reaches the screen. With
// --stats FILE it writes when that was (CLOCK_MONOTONIC) and its peak memory.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickImageProvider>
#include <QQuickStyle>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>
#include <sys/resource.h>
#include <time.h>

namespace {

qint64 MonotonicNs() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// A card-sized picture, as the menu's images are.
class FaceProvider : public QQuickImageProvider {
public:
    FaceProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString&, QSize* size, const QSize&) override {
        QImage image(256, 366, QImage::Format_RGBA8888);
        image.fill(QColor(0x2f, 0x7f, 0xd8));
        if (size)
            *size = image.size();
        return image;
    }
};

bool WriteStats(const QString& file, qint64 swappedNs) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const QJsonObject stats{{"firstFrameSwappedNs", swappedNs},
                            {"peakResidentKiB", qint64(usage.ru_maxrss)}};
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(stats).toJson()) > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool flat = arguments.contains(QStringLiteral("--2d"));
    const qsizetype statsAt = arguments.indexOf(QStringLiteral("--stats"));
    const QString statsFile = statsAt >= 0 ? arguments.value(statsAt + 1) : QString();

    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP")));
    QQmlApplicationEngine qml;
    qml.addImageProvider(QStringLiteral("floor"), new FaceProvider);
    qml.load(QUrl(flat ? QStringLiteral("qrc:/floor/Floor2d.qml")
                       : QStringLiteral("qrc:/floor/Floor3d.qml")));
    auto* window = qobject_cast<QQuickWindow*>(qml.rootObjects().value(0));
    if (!window)
        return 1;
    std::atomic<qint64> swappedNs = 0;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&swappedNs] {
            qint64 none = 0;
            if (swappedNs.compare_exchange_strong(none, MonotonicNs()))
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    const int code = app.exec();
    if (code == 0 && !statsFile.isEmpty() && !WriteStats(statsFile, swappedNs)) {
        std::fprintf(stderr, "solotable-floor: cannot write %s\n", qPrintable(statsFile));
        return 1;
    }
    return code;
}
