#include "shell/texture_cache.h"

#include "platform/resources.h"
#include "shell/card_texture_painter.h"

TextureCache::TextureCache() {
    for (const QString& path : platform::Resources::TexturePaths())
        images_.insert(path, CardTexturePainter::Paint(path));
}
