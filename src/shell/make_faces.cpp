// Build tool: paints every card face once and writes them as the archive the shell ships,
// so that the program paints none at start.
#include "platform/resources.h"
#include "shell/card_texture_painter.h"
#include "shell/face_archive.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE\n", argv[0]);
        return 2;
    }
    // The painter needs the fonts, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QHash<QString, QImage> faces;
    for (const QString& path : platform::Resources::TexturePaths())
        faces.insert(path, CardTexturePainter::Paint(path));
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(FaceArchive::Write(faces)) < 0 ||
        !out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
