/*
 * Splits a scene's faces into a backdrop colour and the faces still to paint, then shrinks the
 * item to those. Show computes the split, the position and the size, and asks for a repaint; paint
 * later uses the faces and origin that Show left behind.
 */
#include "shell/flat_scene_item.h"

#include <QPainter>
#include <QQuickWindow>

FlatSceneItem::FlatSceneItem(QQuickItem* parent, FlatScenePainter::Images images)
    : QQuickPaintedItem(parent), painter_(std::move(images)) {
    setAntialiasing(true);
}

namespace {

// A textured face never counts, as it has no single colour to give the window.
bool Covers(const FlatScene::Face& face, const QRectF& rect) {
    if (!face.texture.isEmpty())
        return false;
    for (const QPointF& corner :
         {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        if (!face.shape.contains(corner))
            return false;
    }
    return true;
}

} // namespace

bool FlatSceneItem::Show(std::vector<FlatScene::Face> faces, const QColor& background,
                         const QSizeF& windowSize) {
    // Compared with the faces as given, since the split below drops some of them.
    if (faces == shown_ && background == background_ && windowSize == area_)
        return false;
    shown_ = std::move(faces);
    background_ = background;
    area_ = windowSize;
    const QRectF area(QPointF(0, 0), windowSize);
    QColor backdrop = background;
    size_t covered = 0;
    // Faces come far ones first, so each covering face hides those before it. The first that does
    // not cover ends the run: felt, then cards, gives one covered face.
    while (covered < shown_.size() && Covers(shown_[covered], area))
        backdrop = shown_[covered++].color;
    QRectF bounds;
    for (size_t i = covered; i < shown_.size(); ++i)
        bounds |= shown_[i].shape.boundingRect();
    // Whole pixels, with room for the smoothed edges.
    bounds = bounds.intersected(area).toAlignedRect().adjusted(-1, -1, 1, 1);
    painted_.assign(shown_.begin() + qsizetype(covered), shown_.end());
    origin_ = bounds.topLeft();
    setPosition(bounds.topLeft());
    setSize(bounds.size());
    backdrop_ = backdrop;
    if (QQuickWindow* shown = window())
        shown->setProperty("color", backdrop);
    update();
    return true;
}

void FlatSceneItem::Clear() {
    shown_.clear();
    painted_.clear();
    painter_.Forget();
    setSize(QSizeF());
}

void FlatSceneItem::paint(QPainter* painter) {
    // The faces are in window pixels, while the painter starts at this item's corner.
    painter->translate(-origin_);
    painter_.Paint(*painter, painted_);
}
