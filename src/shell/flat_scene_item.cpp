#include "shell/flat_scene_item.h"

#include <QPainter>

FlatSceneItem::FlatSceneItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(true);
}

bool FlatSceneItem::Show(std::vector<FlatScene::Face> faces, const QColor& background) {
    if (faces == faces_ && background == fillColor())
        return false;
    faces_ = std::move(faces);
    setFillColor(background);
    update();
    return true;
}

void FlatSceneItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const FlatScene::Face& face : faces_) {
        painter->setBrush(face.color);
        painter->drawPolygon(face.polygon);
    }
}
