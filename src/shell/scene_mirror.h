#pragma once

#include "platform/mesh.h"
#include "platform/scene.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <memory>
#include <optional>
#include <tuple>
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
    // new screen does not use is left with no instances, and may take another look.
    void Invalidate();
    // Draws the next card look or texture once, at no size, so that its shader is built
    // and its texture uploaded while the first screen is up rather than when the table
    // first shows; one per call, so that no frame takes all of them. Returns false once
    // every look is drawn. The next screen switch ends the drawing.
    bool WarmUpStep();

    // What a model with copies shows, read back from the model: its geometry's vertices,
    // tint, lighting, face and table.
    struct Shows {
        QByteArray vertices;
        QRgb tint;
        bool unlit;
        QString face;
        QByteArray table;
        bool operator==(const Shows&) const = default;
        bool operator<(const Shows& other) const {
            return std::tie(vertices, tint, unlit, face, table) <
                   std::tie(other.vertices, other.tint, other.unlit, other.face, other.table);
        }
    };
    // Every model's, sorted, so that two mirrors showing the same compare equal whatever
    // order their models were made in.
    std::vector<Shows> Showing() const;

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
    // What the last sync knew of a shown node, so that an unchanged one costs a lookup and
    // an unchanged subtree one lookup in all. What every visit reads comes first.
    struct Shown {
        quint64 serial = 0;
        quint64 version = ~0ull;
        quint64 subtree = ~0ull;
        // Its subtree's drawn nodes in the last sync: where they begin, counted from where
        // its parent's begin (so a subtree taken over whole keeps what is inside it true),
        // and how many there are.
        size_t offset = 0;
        size_t count = 0;
        Batch* batch = nullptr;
        const platform::MeshRenderer* renderer = nullptr;
        // Its children as the last sync found them: a child in the same place is found
        // without a lookup.
        std::vector<std::pair<const platform::Node*, Shown*>> children;
        size_t meshKey = 0;
        // The materials' count of changes when its look was read.
        quint64 materials = 0;
        QRgb color = 0;
        QString texture;
        std::weak_ptr<const platform::Node> node;
        QMatrix4x4 world;
    };
    // A drawn node in the order of the tree: its batch (by number), and its place in the
    // batch's table as of the sync that last placed it, or -1 when its entry is to be
    // written anew.
    struct Drawn {
        Shown* shown;
        quint32 batch;
        qint32 slot;
    };

    // Gives a shown node its batch, counting the nodes that hold each one.
    static void SetBatch(Shown& shown, Batch* batch);

    // parentMoved: an ancestor's placement changed, so this node's world transform did too.
    // The begins are the parent's places in the last sync's drawn nodes and in this one's.
    void SyncNode(const platform::Node* node, Shown& shown, bool parentMoved, size_t oldParentBegin,
                  size_t parentBegin);
    void SyncCamera(const platform::Scene& scene);
    Batch& BatchFor(const Look& look, const platform::Mesh& mesh);
    // A batch that no shown node holds, none drew in the last sync and whose table is
    // empty, whose model shows the shader and texture of look (its colour too, if one
    // does); nullptr if there is none.
    Batch* SpareFor(const Look& look);
    MeshGeometry* GeometryFor(size_t meshKey, const platform::Mesh& mesh);
    // The drawn nodes handed to their batches' tables, each table written only where it
    // changed.
    void FillTables();
    QQuickItem* FaceItem(const QString& path);
    // Drops what is known of nodes that are gone, once there is much of it.
    void ForgetGone();

    QQmlComponent component_;
    QQmlComponent faceComponent_;
    QQuick3DObject* world_;
    QPointer<QObject> camera_;
    QPointer<QObject> light_;
    std::unordered_map<Look, Batch*, LookHash> batches_;
    // Every batch, by number; none is ever taken away.
    std::vector<std::unique_ptr<Batch>> batchList_;
    // One geometry per mesh content, shared by the batches of that mesh.
    std::unordered_map<size_t, MeshGeometry*> geometries_;
    QHash<QString, QQuickItem*> faces_;
    // Node based, so an entry stays where it is while its children's entries are made.
    std::unordered_map<const platform::Node*, Shown> shown_;
    std::vector<Drawn> drawn_, drawing_;
    // By batch number: its nodes in this sync and in the last, and whether its table is to
    // be written.
    std::vector<quint32> counts_, shownCounts_;
    std::vector<char> changed_;
    // Whether an unchanged subtree may be taken over as it was.
    bool takeOver_ = false;
    quint64 seenMaterials_ = ~0ull;
    size_t keptAfterForgetting_ = 0;
    std::vector<Batch*> warmUps_;
    size_t warmedUp_ = 0;
    quint64 seenVersion_ = ~0ull;
    // What the camera and the light were last given.
    struct Lens {
        QVector3D position;
        QQuaternion rotation;
        float fieldOfView, nearClip, farClip;
        bool operator==(const Lens&) const = default;
    };
    struct Lighting {
        QQuaternion rotation;
        QColor color;
        float brightness;
        bool operator==(const Lighting&) const = default;
    };
    std::optional<Lens> lens_;
    std::optional<Lighting> lighting_;
};
