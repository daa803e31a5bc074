#pragma once

#include <QString>

namespace platform {

// A texture resource, known by its path; the host draws the image for that path.
class Texture {
public:
    explicit Texture(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace platform
