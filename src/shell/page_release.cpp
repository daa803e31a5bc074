#include "shell/page_release.h"

#include <QByteArray>
#include <QFile>
#include <malloc.h>
#include <sys/mman.h>

namespace {

bool IsFontFile(const QByteArray& path) {
    return path.endsWith(".ttc") || path.endsWith(".otf") || path.endsWith(".ttf");
}

} // namespace

void PageRelease::FreeHeap() {
    malloc_trim(0);
}

void PageRelease::FontFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    // "start-end perms offset device inode path"
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() < 6 || !IsFontFile(fields.last()))
            continue;
        // Only a mapping that cannot be written holds nothing but the file's bytes; a
        // writable private one may hold changed pages that giving back would lose.
        if (fields.at(1) != "r--p" && fields.at(1) != "r--s")
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool okBegin = false, okEnd = false;
        const quintptr begin = range.value(0).toULongLong(&okBegin, 16);
        const quintptr end = range.value(1).toULongLong(&okEnd, 16);
        if (okBegin && okEnd && end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
}
