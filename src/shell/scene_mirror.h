#pragma once

#include "platform/mesh.h"
#include "platform/scene.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class InstanceTable;
namespace platform {
class Light;
class MeshRenderer;
} // namespace platform
class MeshGeometry;
class QQuick3DObject;
class QQuickItem;

// Shows the platform scene in Quick 3D. Nodes with a mesh renderer are batched by mesh
// content and look, one instanced model per batch, so a table of hundreds of cards costs a
// few dozen draw calls.
class SceneMirror {
public:
    SceneMirror(QQmlEngine& engine, QQuick3DObject* world, QObject* camera, QObject* light);
    ~SceneMirror();

    // Brings Quick 3D up to date with the scene; returns whether anything changed.
    bool Sync(const platform::Scene& scene);
    // For a new screen: the next Sync shows it whole. Batches stay for reuse; one that the
    // new screen does not use is left with no instances.
    void Invalidate();
    // Draws the next card look or texture once, at no size, so that its shader is built
    // and its texture uploaded while the first screen is up rather than when the table
    // first shows; one per call, so that no frame takes all of them. Returns false once
    // every look is drawn. The next screen switch ends the drawing.
    bool WarmUpStep();

private:
    struct Look {
        size_t mesh;
        QString shader;
        QString texture;
        QRgb color;
        bool operator==(const Look&) const = default;
    };
    struct LookHash {
        size_t operator()(const Look& look) const;
    };
    struct Batch;
    struct WarmUpLook {
        const platform::Mesh* mesh;
        QString shader, texture;
    };
    static constexpr size_t kTexturesPerStep = 4;
    void WarmUp(const WarmUpLook& look);
    // What the last sync knew of a shown node, so that an unchanged one costs a lookup.
    struct Shown {
        std::weak_ptr<const platform::Node> node;
        quint64 version = ~0ull;
        quint64 seenSync = 0;
        const platform::MeshRenderer* renderer = nullptr;
        size_t meshKey = 0;
        QString texture;
        QRgb color = 0;
        Batch* batch = nullptr;
        QMatrix4x4 world;
    };

    void SyncNode(const platform::Node* node, bool parentMoved);
    void SyncCamera(const platform::Scene& scene);
    Batch& BatchFor(const Look& look, const platform::Mesh& mesh);
    QQuickItem* FaceItem(const QString& path);

    QQmlComponent component_;
    QQmlComponent faceComponent_;
    QQuick3DObject* world_;
    QPointer<QObject> camera_;
    QPointer<QObject> light_;
    std::unordered_map<Look, std::unique_ptr<Batch>, LookHash> batches_;
    QHash<QString, QQuickItem*> faces_;
    QHash<const platform::Node*, Shown> shown_;
    std::vector<Batch*> warmUps_;
    size_t warmedUp_ = 0;
    quint64 syncs_ = 0;
    qsizetype visited_ = 0;
    const platform::Light* foundLight_ = nullptr;
    quint64 seenVersion_ = ~0ull;
};
