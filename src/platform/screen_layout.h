#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QQuaternion>
#include <QRectF>
#include <QString>
#include <QVector3D>
#include <optional>
#include <vector>

namespace platform {

class Camera;
struct Screen;

// What a screen file says about window shapes: alternative placements of its elements and
// nodes for shapes its own layout does not fit ("layouts", the first whose maxAspect the
// canvas does not exceed), and the camera fitted so that given boxes of the scene fill the
// part of the window that the 3D area shows in ("cameraFit": the first group places the
// camera; a later group that names a node to "move" shifts that node instead, so that its
// boxes fill their own part of the window, as a hand held nearer the eyes than the table).
// A variant may bring its own camera fit, used instead of the file's while it is chosen.
// Applied whenever the window changes size or density.
class ScreenLayout {
public:
    ScreenLayout() = default;
    explicit ScreenLayout(const QJsonObject& document);

    // The variant in use ("" for the file's own layout).
    const QString& current() const { return current_; }
    void Apply(Screen& screen);

    // The camera node's world position that shows every point inside target (pixels,
    // origin lower left), as large as fits, keeping the camera's rotation.
    static QVector3D FitCamera(const Camera& camera, const std::vector<QVector3D>& points,
                               const QRectF& target);

private:
    struct Box {
        QString node;
        QVector3D min;
        QVector3D max;
    };
    struct NodePlace {
        QVector3D position;
        QQuaternion rotation;
    };

    struct FitGroup {
        QString view;
        double margin = 0;
        QString move;
        std::vector<Box> boxes;
    };
    struct Variant {
        QString name;
        double maxAspect = 0;
        QJsonObject elements;
        QJsonObject nodes;
        std::optional<std::vector<FitGroup>> fit;
    };
    void Record(Screen& screen);
    void Restore(Screen& screen) const;
    static void ApplyVariant(Screen& screen, const Variant& variant);
    static std::vector<FitGroup> ReadFit(const QJsonArray& groups);
    void Fit(Screen& screen, const std::vector<FitGroup>& fit) const;
    static std::vector<QVector3D> Corners(const Screen& screen, const std::vector<Box>& boxes);
    static QRectF Target(const Screen& screen, const FitGroup& group);

    std::vector<Variant> variants_;
    QJsonObject baseElements_;
    std::vector<std::pair<QString, NodePlace>> baseNodes_;
    bool recorded_ = false;
    QString current_;
    std::vector<FitGroup> fit_;
};

} // namespace platform
