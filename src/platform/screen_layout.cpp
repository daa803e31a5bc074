/*
 * Fits a screen to the shape of its canvas. The constructor reads the variants and camera fits
 * from the screen's JSON; Apply then puts back the file's own placement, lays the matching variant
 * over it, has the UI laid out and fits the camera or a node. That order matters: variants give
 * only what they change, and a fit measures UI rectangles and node positions as they stand by
 * then. Base placements are recorded once, before the first variant, so Apply can run again after
 * each change of size.
 */
#include "platform/screen_layout.h"

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/screen.h"

#include <QJsonArray>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Anything but an array of exactly three items reads as the zero vector, a missing value included.
QVector3D Vector(const QJsonValue& value) {
    const QJsonArray a = value.toArray();
    return a.size() == 3 ? QVector3D(a[0].toDouble(), a[1].toDouble(), a[2].toDouble())
                         : QVector3D();
}

QJsonArray Pair(const QPointF& point) {
    return QJsonArray{point.x(), point.y()};
}

// Written with the keys a variant's element uses, so that Restore and ApplyVariant can both go
// through Ui::ApplyRect.
QJsonObject RectOf(const UiElement& element) {
    return QJsonObject{
        {"anchorMin", Pair(element.anchorMin())},
        {"anchorMax", Pair(element.anchorMax())},
        {"pivot", Pair(element.pivot())},
        {"position", Pair(element.anchoredPosition())},
        {"size", Pair(QPointF(element.sizeDelta().width(), element.sizeDelta().height()))},
    };
}

// The bounding rectangle of the projected points; empty when one lies behind the camera.
QRectF Projected(const Camera& camera, const std::vector<QVector3D>& points) {
    // Start values beyond any pixel, so the first point sets all four sides.
    double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
    for (const QVector3D& point : points) {
        const QVector3D pixel = camera.WorldToScreenPoint(point);
        if (pixel.z() <= camera.nearClip())
            return {};
        left = std::min(left, double(pixel.x()));
        right = std::max(right, double(pixel.x()));
        bottom = std::min(bottom, double(pixel.y()));
        top = std::max(top, double(pixel.y()));
    }
    // Screen y grows upwards here, so the rectangle's y is the lowest point and its height stays
    // positive.
    return QRectF(left, bottom, right - left, top - bottom);
}

} // namespace

ScreenLayout::ScreenLayout(const QJsonObject& document) {
    for (const QJsonValue value : document["layouts"].toArray()) {
        const QJsonObject object = value.toObject();
        Variant variant{object["name"].toString(),
                        object["maxAspect"].toDouble(),
                        object["elements"].toObject(),
                        object["nodes"].toObject(),
                        {}};
        // An absent "cameraFit" leaves the screen's own fit in force, while an empty array
        // replaces it with no fitting at all.
        if (object.contains("cameraFit"))
            variant.fit = ReadFit(object["cameraFit"].toArray());
        variants_.push_back(std::move(variant));
    }
    fit_ = ReadFit(document["cameraFit"].toArray());
}

// A group with an empty "move" moves the camera; otherwise the named node is moved.
std::vector<ScreenLayout::FitGroup> ScreenLayout::ReadFit(const QJsonArray& groups) {
    std::vector<FitGroup> fit;
    for (const QJsonValue group : groups) {
        const QJsonObject object = group.toObject();
        FitGroup one{
            object["view"].toString(), object["margin"].toDouble(), object["move"].toString(), {}};
        for (const QJsonValue value : object["boxes"].toArray()) {
            const QJsonObject box = value.toObject();
            one.boxes.push_back({box["node"].toString(), Vector(box["min"]), Vector(box["max"])});
        }
        fit.push_back(std::move(one));
    }
    return fit;
}

void ScreenLayout::Apply(Screen& screen) {
    const std::vector<FitGroup>* fit = &fit_;
    if (!variants_.empty()) {
        Record(screen);
        // The canvas height is held to at least 1 below, so a collapsed window does not divide by
        // zero.
        const QRectF canvas = screen.ui->canvas()->Rect();
        const double aspect = canvas.width() / std::max(1.0, canvas.height());
        // The first variant whose limit is not exceeded wins, so the order in the file counts.
        // With limits 1 and 1.6, an aspect of 1.5 takes the second, and 2 takes none and keeps the
        // file's own placement.
        const auto chosen = std::find_if(variants_.begin(), variants_.end(),
                                         [&](const Variant& v) { return aspect <= v.maxAspect; });
        // Without this, what the previous variant moved and the new one does not mention would
        // stay moved.
        Restore(screen);
        current_ = chosen == variants_.end() ? QString() : chosen->name;
        if (chosen != variants_.end()) {
            ApplyVariant(screen, *chosen);
            if (chosen->fit)
                fit = &*chosen->fit;
        }
        // Comes before the fit, which reads the views' rectangles on the screen.
        screen.ui->ApplyLayouts();
    }
    Fit(screen, *fit);
}

// The file's own placement of everything a variant moves, taken before any variant ran;
// the nodes a fit moves too, so that one a variant moved stands back where the file puts it.
void ScreenLayout::Record(Screen& screen) {
    // A later call would record places that a variant or a fit has already changed.
    if (recorded_)
        return;
    recorded_ = true;
    const auto recordNode = [&](const QString& path) {
        const Node* node = screen.scene->Find(path);
        // Several variants and fits may name the same node; one entry is enough.
        const bool known = std::any_of(baseNodes_.begin(), baseNodes_.end(),
                                       [&](const auto& base) { return base.first == path; });
        if (node && !known)
            baseNodes_.push_back({path, NodePlace{node->localPosition(), node->localRotation()}});
    };
    const auto recordFit = [&](const std::vector<FitGroup>& fit) {
        for (const FitGroup& group : fit)
            if (!group.move.isEmpty())
                recordNode(group.move);
    };
    recordFit(fit_);
    for (const Variant& variant : variants_) {
        if (variant.fit)
            recordFit(*variant.fit);
        for (auto it = variant.elements.begin(); it != variant.elements.end(); ++it) {
            const UiElement* element = screen.ui->Find(it.key());
            if (element && !baseElements_.contains(it.key()))
                baseElements_.insert(it.key(), RectOf(*element));
        }
        for (auto it = variant.nodes.begin(); it != variant.nodes.end(); ++it)
            recordNode(it.key());
    }
}

void ScreenLayout::Restore(Screen& screen) const {
    for (auto it = baseElements_.begin(); it != baseElements_.end(); ++it)
        if (UiElement* element = screen.ui->Find(it.key()))
            Ui::ApplyRect(*element, it.value().toObject());
    for (const auto& [path, place] : baseNodes_) {
        if (Node* node = screen.scene->Find(path)) {
            node->SetLocalPosition(place.position);
            node->SetLocalRotation(place.rotation);
        }
    }
}

void ScreenLayout::ApplyVariant(Screen& screen, const Variant& variant) {
    for (auto it = variant.elements.begin(); it != variant.elements.end(); ++it)
        if (UiElement* element = screen.ui->Find(it.key()))
            Ui::ApplyRect(*element, it.value().toObject());
    for (auto it = variant.nodes.begin(); it != variant.nodes.end(); ++it) {
        Node* node = screen.scene->Find(it.key());
        const QJsonObject place = it.value().toObject();
        if (!node)
            continue;
        // Position and rotation are independent: the one not given keeps the value Restore has
        // just set.
        if (place.contains("position"))
            node->SetLocalPosition(Vector(place["position"]));
        if (place.contains("rotation"))
            node->SetLocalEulerAngles(Vector(place["rotation"]));
    }
}

std::vector<QVector3D> ScreenLayout::Corners(const Screen& screen, const std::vector<Box>& boxes) {
    std::vector<QVector3D> points;
    for (const Box& box : boxes) {
        const Node* node = screen.scene->Find(box.node);
        if (!node)
            continue;
        const QMatrix4x4 world = node->worldMatrix();
        // The three bits of corner pick min or max for x, y and z: 5 is binary 101, so max x, min
        // y, max z. All eight are needed since the node may be rotated.
        for (int corner = 0; corner < 8; ++corner)
            points.push_back(world.map(QVector3D(corner & 1 ? box.max.x() : box.min.x(),
                                                 corner & 2 ? box.max.y() : box.min.y(),
                                                 corner & 4 ? box.max.z() : box.min.z())));
    }
    return points;
}

QRectF ScreenLayout::Target(const Screen& screen, const FitGroup& group) {
    const UiElement* view = screen.ui->Find(group.view);
    if (!view)
        return {};
    // The margin scales with the UI: 10 at a scale of 2 takes 20 pixels off each side. A margin
    // too large for the view leaves a width or height below 1, which Fit skips.
    const double margin = group.margin * screen.ui->scale();
    return view->ScreenRect().adjusted(margin, margin, -margin, -margin);
}

void ScreenLayout::Fit(Screen& screen, const std::vector<FitGroup>& fit) const {
    Camera* camera = screen.scene->mainCamera();
    if (!camera)
        return;
    // Groups run in order, so a camera moved by one group is where the next one starts from.
    for (const FitGroup& group : fit) {
        const std::vector<QVector3D> points = Corners(screen, group.boxes);
        const QRectF target = Target(screen, group);
        Node* moved = group.move.isEmpty() ? nullptr : screen.scene->Find(group.move);
        // A group with no points, no usable target or a missing node to move is left out, and the
        // others still run. FitCamera relies on this: it divides by the number of points and by
        // the target's size.
        if (points.empty() || target.width() < 1 || target.height() < 1 ||
            (!group.move.isEmpty() && !moved))
            continue;
        // The camera is back in its old place after this call, which the node's shift below counts
        // on. With the camera at z -10 and the fitted one at -15, the node moves by +5.
        const QVector3D fitted = FitCamera(*camera, points, target);
        if (!moved) {
            camera->node()->SetWorldPosition(fitted);
            continue;
        }
        // Seen from where the camera is, the node stands where the fitted camera saw it.
        moved->SetWorldPosition(moved->worldPosition() + camera->node()->worldPosition() - fitted);
    }
}

// Moving the camera along its view axis scales the picture, sideways shifts it: a few
// rounds of both settle the box of the points on the target, perspective included.
QVector3D ScreenLayout::FitCamera(const Camera& camera, const std::vector<QVector3D>& points,
                                  const QRectF& target) {
    Node* node = camera.node();
    const QQuaternion rotation = node->worldRotation();
    const QVector3D forward = rotation.rotatedVector({0, 0, 1});
    const QVector3D right = rotation.rotatedVector({1, 0, 0});
    const QVector3D up = rotation.rotatedVector({0, 1, 0});
    QVector3D centre;
    for (const QVector3D& point : points)
        centre += point;
    centre /= float(points.size());
    // The field of view is taken as vertical, so it goes with the viewport's height.
    const double tanHalf = std::tan(qDegreesToRadians(camera.fieldOfView()) / 2);
    const double height = std::max(1, camera.viewport().height());
    double distance = 40, x = 0, y = 0;
    const QVector3D before = node->worldPosition();
    QVector3D position;
    for (int round = 0; round < 80; ++round) {
        position = centre - forward * float(distance) + right * float(x) + up * float(y);
        // The camera's node really moves in each round, because the projection is read through it.
        node->SetWorldPosition(position);
        const QRectF box = Projected(camera, points);
        if (box.isNull()) {
            // A point is not in front of the near plane: back off, 40 to 60 to 90, until the whole
            // box can be measured.
            distance *= 1.5;
            continue;
        }
        // The tighter side decides: a box of 800 x 300 for a target of 400 x 300 gives 2 and 1, so
        // the distance doubles.
        const double grow = std::max(box.width() / target.width(), box.height() / target.height());
        // World units per pixel at the centre's distance, taken before that distance changes. With
        // tanHalf 1, distance 50 and height 1000 it is 0.1, so a picture due 30 pixels to the
        // right moves the camera 3 units left.
        const double perPixel = 2 * distance * tanHalf / height;
        const QPointF shift = target.center() - box.center();
        x -= shift.x() * perPixel;
        y -= shift.y() * perPixel;
        distance *= grow;
        if (std::abs(grow - 1) < 1e-4 && std::abs(shift.x()) < 0.05 && std::abs(shift.y()) < 0.05)
            break;
    }
    // The caller decides what moves. The position returned is the last one tried, also when the
    // rounds run out before it settles.
    node->SetWorldPosition(before);
    return position;
}

} // namespace platform
