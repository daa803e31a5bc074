#pragma once

#include "shell/flat_scene.h"
#include "shell/flat_scene_painter.h"

#include <QQuickPaintedItem>

// Paints a flat scene's faces (FlatScenePainter). A face of one colour that covers the
// whole window (the felt) is the window's colour instead, so that only the faces on it are
// painted and uploaded: a smaller picture than the window, where the scene allows.
class FlatSceneItem : public QQuickPaintedItem {
public:
    FlatSceneItem(QQuickItem* parent, FlatScenePainter::Images images);

    // Repaints only when something changed; returns whether it did. area: the window's.
    bool Show(std::vector<FlatScene::Face> faces, const QColor& background, const QSizeF& area);
    // Lets go of what it painted, for a scene shown in 3D.
    void Clear();
    void paint(QPainter* painter) override;
    // The colour behind the painted faces, the window's.
    QColor backdrop() const { return backdrop_; }

private:
    // As given, to tell whether anything changed.
    std::vector<FlatScene::Face> shown_;
    QColor background_;
    QSizeF area_;
    QColor backdrop_;
    // The faces on the backdrop, in window pixels, and where this item lies in the window.
    std::vector<FlatScene::Face> painted_;
    QPointF origin_;
    FlatScenePainter painter_;
};
