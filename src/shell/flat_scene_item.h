#pragma once

#include "shell/flat_scene.h"

#include <QQuickPaintedItem>

// Paints a flat scene's faces over its background colour, smoothed at the edges.
class FlatSceneItem : public QQuickPaintedItem {
public:
    explicit FlatSceneItem(QQuickItem* parent);

    // Repaints only when something changed; returns whether it did.
    bool Show(std::vector<FlatScene::Face> faces, const QColor& background);
    void paint(QPainter* painter) override;

private:
    std::vector<FlatScene::Face> faces_;
};
