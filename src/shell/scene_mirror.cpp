#include "shell/scene_mirror.h"

#include "platform/camera.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "shell/instance_table.h"
#include "shell/mesh_geometry.h"
#include "shell/texture_cache.h"

#include <QQmlEngine>
#include <QtQuick3D/qquick3dobject.h>
#include <QtQuick3D/qquick3dtexturedata.h>
#include <vector>

struct SceneMirror::Batch {
    QObject* model = nullptr;
    InstanceTable* table = nullptr;
    MeshGeometry* geometry = nullptr;
    std::vector<QMatrix4x4> transforms;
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

template <class F> void ForEachShown(const platform::Node* node, F&& f) {
    if (!node->activeSelf())
        return;
    f(node);
    for (int i = 0; i < node->childCount(); ++i)
        ForEachShown(node->child(i), f);
}

} // namespace

SceneMirror::SceneMirror(QQmlEngine& engine, QQuick3DObject* world, QObject* camera, QObject* light,
                         const TextureCache& textures)
    : component_(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Solotable/qml/CardModel.qml"))),
      world_(world), camera_(camera), light_(light), textures_(textures) {
    if (component_.isError())
        qWarning().noquote() << component_.errorString();
}

SceneMirror::~SceneMirror() {
    for (auto& [look, batch] : batches_) {
        delete batch->model;
        delete batch->table;
        delete batch->geometry;
    }
    qDeleteAll(textureData_);
}

void SceneMirror::Invalidate() {
    seenVersion_ = ~0ull;
}

bool SceneMirror::Sync(const platform::Scene& scene) {
    if (scene.version() == seenVersion_)
        return false;
    seenVersion_ = scene.version();
    SyncCamera(scene);

    for (auto& [look, batch] : batches_)
        batch->transforms.clear();
    ForEachShown(scene.root(), [this](const platform::Node* node) {
        const auto* renderer = node->GetComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->mesh())
            return;
        const auto& material = renderer->material();
        const Look look{renderer->mesh()->contentKey(), material ? material->shader() : QString(),
                        material && material->mainTexture() ? material->mainTexture()->path()
                                                            : QString(),
                        material ? material->color().rgba() : qRgba(255, 0, 255, 255)};
        BatchFor(look, *renderer->mesh()).transforms.push_back(node->worldMatrix());
    });
    for (auto& [look, batch] : batches_)
        batch->table->SetTransforms(batch->transforms);
    return true;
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
    const platform::Light* light = nullptr;
    ForEachShown(scene.root(), [&light](const platform::Node* node) {
        if (!light)
            light = node->GetComponent<platform::Light>();
    });
    if (light && light_) {
        light_->setProperty("rotation", MirroredRotation(light->node()->worldRotation()));
        light_->setProperty("color", light->color());
        light_->setProperty("brightness", light->brightness());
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
        model->setProperty("texData", QVariant::fromValue(TextureData(look.texture)));
    component_.completeCreate();
    batch->model = model;
    return *batch;
}

QQuick3DTextureData* SceneMirror::TextureData(const QString& path) {
    auto& data = textureData_[path];
    if (data)
        return data;
    // Quick 3D reads texture rows bottom up.
    const QImage image =
        textures_.Image(path).convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    data = new QQuick3DTextureData();
    data->setParentItem(world_);
    data->setSize(image.size());
    data->setFormat(QQuick3DTextureData::RGBA8);
    data->setTextureData(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())));
    return data;
}
