#pragma once

#include "shell/flat_scene.h"

#include <QQuickPaintedItem>

// Paints a flat scene's faces, smoothed at the edges. A face that covers the whole window
// (the felt) is the window's colour instead, so that only the faces on it are painted and
// uploaded: a small picture rather than one the size of the window.
class FlatSceneItem : public QQuickPaintedItem {
public:
    explicit FlatSceneItem(QQuickItem* parent);

    // Repaints only when something changed; returns whether it did. area: the window's.
    bool Show(std::vector<FlatScene::Face> faces, const QColor& background, const QSizeF& area);
    void paint(QPainter* painter) override;
    // The colour behind the painted faces, the window's.
    QColor backdrop() const { return backdrop_; }

private:
    // As given, to tell whether anything changed.
    std::vector<FlatScene::Face> shown_;
    QColor background_;
    QSizeF area_;
    QColor backdrop_;
    // The faces on the backdrop, in this item's coordinates.
    std::vector<FlatScene::Face> painted_;
};
