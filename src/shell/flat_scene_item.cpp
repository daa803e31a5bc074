#include "shell/flat_scene_item.h"

#include <QPainter>
#include <QQuickWindow>

FlatSceneItem::FlatSceneItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

namespace {

bool Covers(const QPolygonF& polygon, const QRectF& rect) {
    for (const QPointF& corner :
         {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        if (!polygon.containsPoint(corner, Qt::OddEvenFill))
            return false;
    }
    return true;
}

} // namespace

bool FlatSceneItem::Show(std::vector<FlatScene::Face> faces, const QColor& background,
                         const QSizeF& windowSize) {
    if (faces == shown_ && background == background_ && windowSize == area_)
        return false;
    shown_ = std::move(faces);
    background_ = background;
    area_ = windowSize;
    const QRectF area(QPointF(0, 0), windowSize);
    QColor backdrop = background;
    size_t covered = 0;
    while (covered < shown_.size() && Covers(shown_[covered].polygon, area))
        backdrop = shown_[covered++].color;
    QRectF bounds;
    for (size_t i = covered; i < shown_.size(); ++i)
        bounds |= shown_[i].polygon.boundingRect();
    // Whole pixels, with room for the smoothed edges.
    bounds = bounds.intersected(area).toAlignedRect().adjusted(-1, -1, 1, 1);
    painted_.assign(shown_.begin() + qsizetype(covered), shown_.end());
    for (FlatScene::Face& face : painted_)
        face.polygon.translate(-bounds.topLeft());
    setPosition(bounds.topLeft());
    setSize(bounds.size());
    backdrop_ = backdrop;
    if (QQuickWindow* shown = window())
        shown->setProperty("color", backdrop);
    update();
    return true;
}

void FlatSceneItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const FlatScene::Face& face : painted_) {
        painter->setBrush(face.color);
        painter->drawPolygon(face.polygon);
    }
}
