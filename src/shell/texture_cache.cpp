#include "shell/texture_cache.h"

#include "platform/resources.h"
#include "shell/card_texture_painter.h"

#include <QMutexLocker>

TextureCache::TextureCache() : paths_(platform::Resources::TexturePaths()) {
    for (const QString& path : paths_)
        states_.insert(path, State::Waiting);
    painter_ = std::thread([this] { PaintAll(); });
}

TextureCache::~TextureCache() {
    stopping_ = true;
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
    return Take(texturePath);
}

QImage TextureCache::Take(const QString& texturePath) const {
    QMutexLocker lock(&mutex_);
    const auto state = states_.find(texturePath);
    if (state == states_.end())
        return {};
    if (*state == State::Waiting) {
        *state = State::Painting;
        lock.unlock();
        const QImage image = CardTexturePainter::Paint(texturePath);
        lock.relock();
        images_.insert(texturePath, image);
        states_[texturePath] = State::Done;
        painted_.wakeAll();
        return image;
    }
    while (states_.value(texturePath) != State::Done)
        painted_.wait(&mutex_);
    return images_.value(texturePath);
}
