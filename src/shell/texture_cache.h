#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>
#include <atomic>
#include <thread>

// Every card image, read-only, so the image provider may read it from Qt Quick's loader
// threads. They come painted with the build (FaceArchive); without that, they are painted
// once on a thread of their own from the start, so the first frame does not wait for
// images it does not show; a reader then waits only for the image it asks for, and paints
// it itself when no one has begun it yet.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A null image for a path that is no card texture.
    QImage Image(const QString& texturePath) const;
    // Once the faces are uploaded: the shipped ones' bytes leave memory until they are
    // read again (FaceArchive::ReleaseShippedPages); painted ones stay.
    void ReleaseUploaded() const;

private:
    enum class State { Waiting, Painting, Done };

    void PaintAll();
    // Paints the image unless someone has begun it; returns it once it is done.
    QImage Take(const QString& texturePath) const;

    const QStringList paths_;
    const QHash<QString, QImage> shipped_;
    mutable QMutex mutex_;
    mutable QWaitCondition painted_;
    mutable QHash<QString, State> states_;
    mutable QHash<QString, QImage> images_;
    std::atomic<bool> stopping_ = false;
    std::thread painter_;
};
