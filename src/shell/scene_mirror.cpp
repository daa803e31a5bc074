#include "shell/scene_mirror.h"

#include "platform/camera.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "shell/instance_table.h"
#include "shell/mesh_geometry.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuick3D/qquick3dobject.h>
#include <vector>

struct SceneMirror::Batch {
    QObject* model = nullptr;
    InstanceTable* table = nullptr;
    MeshGeometry* geometry = nullptr;
    // Its nodes in the order of the tree, as of this sync and the one before.
    std::vector<const platform::Node*> nodes, shownNodes;
    std::vector<QMatrix4x4> transforms;
    bool moved = false;
};

size_t SceneMirror::LookHash::operator()(const Look& look) const {
    return qHashMulti(0, look.mesh, look.shader, look.texture, look.color);
}

namespace {

// The camera and lights are outside the mirroring root, so their placement is converted
// once: z negated, and the rotation mirrored to match.
QVector3D MirroredPosition(const QVector3D& p) {
    return QVector3D(p.x(), p.y(), -p.z());
}
QQuaternion MirroredRotation(const QQuaternion& q) {
    return QQuaternion(q.scalar(), -q.x(), -q.y(), q.z());
}

bool SameNode(const std::weak_ptr<const platform::Node>& a,
              const std::weak_ptr<const platform::Node>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

SceneMirror::SceneMirror(QQmlEngine& engine, QQuick3DObject* world, QObject* camera, QObject* light)
    : component_(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Solotable/qml/CardModel.qml"))),
      faceComponent_(&engine), world_(world), camera_(camera), light_(light) {
    if (component_.isError())
        qWarning().noquote() << component_.errorString();
    faceComponent_.setData("import QtQuick\nImage { visible: false }", QUrl());
}

SceneMirror::~SceneMirror() {
    for (auto& [look, batch] : batches_) {
        delete batch->model;
        delete batch->table;
        delete batch->geometry;
    }
    qDeleteAll(faces_);
}

void SceneMirror::Invalidate() {
    seenVersion_ = ~0ull;
    shown_.clear();
    for (Batch* batch : warmUps_)
        batch->table->SetTransforms({});
    warmUps_.clear();
    warmedUp_ = ~size_t(0);
}

bool SceneMirror::WarmUpStep() {
    // The vertex layouts the cards use: with texture coordinates (faces) and without
    // (backs, selection frames).
    static const platform::Mesh withUv = [] {
        platform::Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh.SetTriangles({0, 1, 2});
        mesh.SetUv({{0, 0}, {1, 0}, {0, 1}});
        mesh.RecalculateNormals();
        return mesh;
    }();
    static const platform::Mesh plain = [] {
        platform::Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh.SetTriangles({0, 1, 2});
        mesh.RecalculateNormals();
        return mesh;
    }();
    // Each shader once per layout first, one look a step, so that a table shown early
    // finds them built; then the other textures, a few a step, as an upload costs far
    // less than a shader.
    const QStringList& textures = platform::Resources::TexturePaths();
    const QString standard = QStringLiteral("Standard"), unlit = QStringLiteral("Unlit");
    std::vector<WarmUpLook> looks = {
        {&withUv, standard, textures.first()}, {&withUv, standard, QString()},
        {&plain, standard, textures.first()},  {&plain, standard, QString()},
        {&withUv, unlit, QString()},           {&plain, unlit, QString()},
    };
    const size_t shaders = looks.size();
    for (const QString& texture : textures.mid(1))
        looks.push_back({&withUv, standard, texture});
    if (warmedUp_ >= looks.size())
        return false;
    const size_t count = warmedUp_ < shaders ? 1 : kTexturesPerStep;
    for (size_t i = 0; i < count && warmedUp_ < looks.size(); ++i)
        WarmUp(looks[warmedUp_++]);
    return true;
}

void SceneMirror::WarmUp(const WarmUpLook& look) {
    QMatrix4x4 nowhere;
    nowhere.scale(0);
    Batch& batch =
        BatchFor({look.mesh->contentKey(), look.shader, look.texture, qRgba(255, 255, 255, 255)},
                 *look.mesh);
    batch.table->SetTransforms({nowhere});
    warmUps_.push_back(&batch);
}

bool SceneMirror::Sync(const platform::Scene& scene) {
    if (scene.version() == seenVersion_)
        return false;
    seenVersion_ = scene.version();

    ++syncs_;
    visited_ = 0;
    foundLight_ = nullptr;
    SyncNode(scene.root(), false);
    if (visited_ != shown_.size())
        shown_.removeIf([this](const auto& entry) { return entry.value().seenSync != syncs_; });
    // A batch none of whose nodes moved, came or went keeps its table as it is.
    for (auto& [look, batch] : batches_) {
        if (batch->moved || batch->nodes != batch->shownNodes)
            batch->table->SetTransforms(batch->transforms);
        batch->moved = false;
        std::swap(batch->nodes, batch->shownNodes);
        batch->nodes.clear();
        batch->transforms.clear();
    }
    SyncCamera(scene);
    return true;
}

// parentMoved: an ancestor's placement changed, so this node's world transform did too.
void SceneMirror::SyncNode(const platform::Node* node, bool parentMoved) {
    if (!node->activeSelf())
        return;
    ++visited_;
    if (!foundLight_)
        foundLight_ = node->GetComponent<platform::Light>();
    Shown& shown = shown_[node];
    shown.seenSync = syncs_;
    // Its version covers its placement, activity, parent and components.
    const std::weak_ptr<const platform::Node> self = node->weak_from_this();
    const bool changed = shown.version != node->version() || !SameNode(shown.node, self);
    if (changed) {
        shown.node = self;
        shown.version = node->version();
        shown.renderer = node->GetComponent<platform::MeshRenderer>();
        // Meshes are filled before they are shown and never change after.
        shown.meshKey =
            shown.renderer && shown.renderer->mesh() ? shown.renderer->mesh()->contentKey() : 0;
        shown.batch = nullptr;
    }
    const bool moved = changed || parentMoved;
    if (const platform::MeshRenderer* renderer = shown.renderer; renderer && renderer->mesh()) {
        // A material's texture and colour may change in place, so they are read every time.
        const auto& material = renderer->material();
        const QString texture =
            material && material->mainTexture() ? material->mainTexture()->path() : QString();
        const QRgb color = material ? material->color().rgba() : qRgba(255, 0, 255, 255);
        if (!shown.batch || texture != shown.texture || color != shown.color) {
            shown.texture = texture;
            shown.color = color;
            shown.batch = &BatchFor(
                {shown.meshKey, material ? material->shader() : QString(), texture, color},
                *renderer->mesh());
        }
        if (moved)
            shown.world = node->worldMatrix();
        Batch& batch = *shown.batch;
        batch.nodes.push_back(node);
        batch.transforms.push_back(shown.world);
        batch.moved = batch.moved || moved;
    }
    // Children may grow the table and move this entry.
    for (int i = 0; i < node->childCount(); ++i)
        SyncNode(node->child(i), moved);
}

void SceneMirror::SyncCamera(const platform::Scene& scene) {
    if (const platform::Camera* camera = scene.mainCamera(); camera && camera_) {
        const platform::Node* node = camera->node();
        camera_->setProperty("position", MirroredPosition(node->worldPosition()));
        camera_->setProperty("rotation", MirroredRotation(node->worldRotation()));
        camera_->setProperty("fieldOfView", camera->fieldOfView());
        camera_->setProperty("clipNear", camera->nearClip());
        camera_->setProperty("clipFar", camera->farClip());
    }
    if (foundLight_ && light_) {
        light_->setProperty("rotation", MirroredRotation(foundLight_->node()->worldRotation()));
        light_->setProperty("color", foundLight_->color());
        light_->setProperty("brightness", foundLight_->brightness());
    }
}

SceneMirror::Batch& SceneMirror::BatchFor(const Look& look, const platform::Mesh& mesh) {
    auto& batch = batches_[look];
    if (batch)
        return *batch;
    batch = std::make_unique<Batch>();
    batch->geometry = new MeshGeometry(mesh);
    batch->table = new InstanceTable();
    batch->geometry->setParentItem(world_);
    batch->table->setParentItem(world_);
    QObject* model = component_.beginCreate(qmlContext(world_));
    if (auto* object = qobject_cast<QQuick3DObject*>(model))
        object->setParentItem(world_);
    model->setProperty("geometry", QVariant::fromValue(batch->geometry));
    model->setProperty("instancing", QVariant::fromValue(batch->table));
    model->setProperty("tint", QColor::fromRgba(look.color));
    model->setProperty("unlit", look.shader == QLatin1String("Unlit"));
    if (!look.texture.isEmpty())
        model->setProperty("face", QVariant::fromValue(FaceItem(look.texture)));
    component_.completeCreate();
    batch->model = model;
    return *batch;
}

QQuickItem* SceneMirror::FaceItem(const QString& path) {
    QQuickItem*& face = faces_[path];
    if (face)
        return face;
    // The 2D card images of this face share its image and so its texture: a material whose
    // texture comes from an image item uses that item's texture as it is. Hidden in the 3D
    // view (the world's parent), so that it has the window it needs and draws nothing.
    face = qobject_cast<QQuickItem*>(faceComponent_.create(qmlContext(world_)));
    if (!face)
        return nullptr;
    face->setParentItem(qobject_cast<QQuickItem*>(world_->parent()));
    face->setProperty("source", QStringLiteral("image://cards/") + path);
    return face;
}
