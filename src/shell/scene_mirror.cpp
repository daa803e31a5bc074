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
    drawn_.clear();
    keptAfterForgetting_ = 0;
    lens_.reset();
    lighting_.reset();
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
    takeOver_ = platform::Material::changes() == seenMaterials_;
    seenMaterials_ = platform::Material::changes();

    drawing_.clear();
    SyncNode(scene.root(), false, 0, 0);
    std::swap(drawn_, drawing_);
    ForgetGone();
    for (const Drawn& drawn : drawn_) {
        drawn.batch->nodes.push_back(drawn.node);
        drawn.batch->transforms.push_back(drawn.world);
    }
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

void SceneMirror::ForgetGone() {
    if (shown_.size() <= 2 * keptAfterForgetting_ + 64)
        return;
    std::erase_if(shown_, [](const auto& entry) { return entry.second.node.expired(); });
    keptAfterForgetting_ = shown_.size();
}

void SceneMirror::SyncNode(const platform::Node* node, bool parentMoved, size_t oldParentBegin,
                           size_t parentBegin) {
    if (!node->activeSelf())
        return;
    Shown& shown = shown_[node];
    // Its version covers its placement, activity, parent and components.
    const bool changed = shown.serial != node->serial() || shown.version != node->version();
    const size_t oldBegin = oldParentBegin + shown.offset;
    const size_t begin = drawing_.size();
    shown.offset = begin - parentBegin;
    // Nothing in it changed and nothing above it moved: its drawn nodes are those of the
    // last sync, in the same order and places.
    const quint64 subtree = node->subtreeVersion();
    if (takeOver_ && !changed && !parentMoved && shown.subtree == subtree &&
        oldBegin + shown.count <= drawn_.size()) {
        const auto from = drawn_.begin() + std::ptrdiff_t(oldBegin);
        drawing_.insert(drawing_.end(), from, from + std::ptrdiff_t(shown.count));
        return;
    }
    shown.subtree = subtree;
    if (changed) {
        shown.node = node->weak_from_this();
        shown.serial = node->serial();
        shown.version = node->version();
        shown.renderer = node->GetComponent<platform::MeshRenderer>();
        // Meshes are filled before they are shown and never change after.
        shown.meshKey =
            shown.renderer && shown.renderer->mesh() ? shown.renderer->mesh()->contentKey() : 0;
        shown.batch = nullptr;
    }
    const bool moved = changed || parentMoved;
    if (const platform::MeshRenderer* renderer = shown.renderer; renderer && renderer->mesh()) {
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
        if (moved) {
            shown.world = node->worldMatrix();
            shown.batch->moved = true;
        }
        drawing_.push_back({node, shown.batch, shown.world});
    }
    for (int i = 0; i < node->childCount(); ++i)
        SyncNode(node->child(i), moved, oldBegin, begin);
    shown.count = drawing_.size() - begin;
}

void SceneMirror::SyncCamera(const platform::Scene& scene) {
    if (const platform::Camera* camera = scene.mainCamera(); camera && camera_) {
        const platform::Node* node = camera->node();
        const Lens lens{MirroredPosition(node->worldPosition()),
                        MirroredRotation(node->worldRotation()), camera->fieldOfView(),
                        camera->nearClip(), camera->farClip()};
        if (lens != lens_) {
            lens_ = lens;
            camera_->setProperty("position", lens.position);
            camera_->setProperty("rotation", lens.rotation);
            camera_->setProperty("fieldOfView", lens.fieldOfView);
            camera_->setProperty("clipNear", lens.nearClip);
            camera_->setProperty("clipFar", lens.farClip);
        }
    }
    if (const platform::Light* light = scene.mainLight(); light && light_) {
        const Lighting lighting{MirroredRotation(light->node()->worldRotation()), light->color(),
                                light->brightness()};
        if (lighting != lighting_) {
            lighting_ = lighting;
            light_->setProperty("rotation", lighting.rotation);
            light_->setProperty("color", lighting.color);
            light_->setProperty("brightness", lighting.brightness);
        }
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
