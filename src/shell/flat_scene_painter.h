#pragma once

#include "shell/flat_scene.h"

#include <QHash>
#include <QImage>
#include <functional>

class QPainter;

// Paints a flat scene's faces, smoothed at the edges: the colours as they are, the images
// through their perspective with smooth sampling, each lit by its face's light. The lit
// images are kept: the cards of a table lie in a few directions, so a few copies serve all.
class FlatScenePainter {
public:
    using Images = std::function<QImage(const QString& texture)>;
    explicit FlatScenePainter(Images images) : images_(std::move(images)) {}

    void Paint(QPainter& painter, const std::vector<FlatScene::Face>& faces);
    void Forget() { lit_.clear(); }

private:
    // The lit copies kept at most; more directions than this are a moving scene's.
    static constexpr qsizetype kKept = 64;

    const QImage& LitImage(const QString& texture, const QVector3D& light);
    QColor LitTexel(const QString& texture, const QVector3D& light);

    Images images_;
    QHash<QString, QImage> lit_;
};
