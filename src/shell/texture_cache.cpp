/*
 * Serves card images from a source chosen once, at construction: the shipped set if it covers
 * every path, otherwise painting at run time. A joinable painter_ marks the second case. There the
 * painter thread and the readers both go through Take, whose per-path states, guarded by mutex_,
 * give each image one painter.
 */
#include "shell/texture_cache.h"

#include "platform/resources.h"
#include "shell/card_texture_painter.h"
#include "shell/face_archive.h"

#include <QMutexLocker>
#include <algorithm>

TextureCache::TextureCache()
    : paths_(platform::Resources::TexturePaths()), shipped_(FaceArchive::Shipped()) {
    const bool complete = std::all_of(paths_.begin(), paths_.end(), [this](const QString& path) {
        return shipped_.contains(path);
    });
    if (complete)
        return;
    for (const QString& path : paths_)
        states_.insert(path, State::Waiting);
    painter_ = std::thread([this] { PaintAll(); });
}

TextureCache::~TextureCache() {
    // Checked between images, so the join waits for one already begun.
    stopping_ = true;
    if (painter_.joinable())
        painter_.join();
}

void TextureCache::PaintAll() {
    for (const QString& path : paths_) {
        if (stopping_)
            return;
        Take(path);
    }
}

QImage TextureCache::Image(const QString& texturePath) const {
    if (!painter_.joinable())
        return shipped_.value(texturePath);
    return Take(texturePath);
}

void TextureCache::ReleaseUploaded() const {
    if (!painter_.joinable())
        FaceArchive::ReleaseShippedPages();
}

QImage TextureCache::Take(const QString& texturePath) const {
    QMutexLocker lock(&mutex_);
    const auto state = states_.find(texturePath);
    if (state == states_.end())
        return {};
    if (*state == State::Waiting) {
        *state = State::Painting;
        // Unlocked while painting, so other images stay available; the Painting state keeps a
        // second caller off this one.
        lock.unlock();
        const QImage image = CardTexturePainter::Paint(texturePath);
        lock.relock();
        images_.insert(texturePath, image);
        states_[texturePath] = State::Done;
        painted_.wakeAll();
        return image;
    }
    // The wake-up is shared by all images, so each waiter checks its own again.
    while (states_.value(texturePath) != State::Done)
        painted_.wait(&mutex_);
    return images_.value(texturePath);
}
