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
#include <algorithm>
#include <vector>

struct SceneMirror::Batch {
    Look look;
    quint32 number = 0;
    QObject* model = nullptr;
    InstanceTable* table = nullptr;
    MeshGeometry* geometry = nullptr;
    // The shown nodes that hold it as theirs: a batch none holds and none drew in the last
    // sync may take another look.
    size_t holders = 0;
    // Its table to be, when it changed: in the order of the tree, each entry taken over from
    // the table as it stands or written anew.
    std::vector<InstanceTable::Row> rows;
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
    for (const auto& batch : batchList_) {
        delete batch->model;
        delete batch->table;
    }
    for (const auto& [key, geometry] : geometries_)
        delete geometry;
    qDeleteAll(faces_);
}

void SceneMirror::Invalidate() {
    seenVersion_ = ~0ull;
    shown_.clear();
    for (const auto& batch : batchList_)
        batch->holders = 0;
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
    if (scene.root()->activeSelf())
        SyncNode(scene.root(), shown_[scene.root()], false, 0, 0);
    std::swap(drawn_, drawing_);
    ForgetGone();
    FillTables();
    SyncCamera(scene);
    return true;
}

// Counted first, so that a batch whose nodes are those of the last sync in the same places,
// none moved, is passed over without its entries being looked at.
void SceneMirror::FillTables() {
    const size_t batches = batchList_.size();
    counts_.assign(batches, 0);
    changed_.assign(batches, 0);
    shownCounts_.resize(batches, 0);
    for (const Drawn& drawn : drawn_)
        if (drawn.slot != qint32(counts_[drawn.batch]++))
            changed_[drawn.batch] = 1;
    bool anyChanged = false;
    for (size_t i = 0; i < batches; ++i) {
        changed_[i] |= counts_[i] != shownCounts_[i];
        anyChanged |= changed_[i] != 0;
    }
    std::swap(counts_, shownCounts_);
    if (!anyChanged)
        return;
    counts_.assign(batches, 0);
    for (Drawn& drawn : drawn_) {
        const quint32 slot = counts_[drawn.batch]++;
        if (changed_[drawn.batch])
            batchList_[drawn.batch]->rows.push_back({&drawn.shown->world, drawn.slot});
        drawn.slot = qint32(slot);
    }
    for (size_t i = 0; i < batches; ++i) {
        if (!changed_[i])
            continue;
        Batch& batch = *batchList_[i];
        batch.table->SetRows(batch.rows);
        batch.rows.clear();
    }
}

void SceneMirror::ForgetGone() {
    if (shown_.size() <= 2 * keptAfterForgetting_ + 64)
        return;
    for (auto entry = shown_.begin(); entry != shown_.end();) {
        if (entry->second.node.expired()) {
            SetBatch(entry->second, nullptr);
            entry = shown_.erase(entry);
        } else {
            // A child remembered in its place may be one of those.
            entry->second.children.clear();
            ++entry;
        }
    }
    keptAfterForgetting_ = shown_.size();
}

void SceneMirror::SetBatch(Shown& shown, Batch* batch) {
    if (shown.batch == batch)
        return;
    if (shown.batch)
        --shown.batch->holders;
    shown.batch = batch;
    if (batch)
        ++batch->holders;
}

void SceneMirror::SyncNode(const platform::Node* node, Shown& shown, bool parentMoved,
                           size_t oldParentBegin, size_t parentBegin) {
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
        // A node keeps its components while it lives, the first mesh renderer first, and a
        // renderer its mesh, which is filled before it is shown and never changes after.
        if (shown.serial != node->serial() || !shown.renderer) {
            shown.node = node->weak_from_this();
            shown.renderer = node->GetComponent<platform::MeshRenderer>();
            shown.meshKey =
                shown.renderer && shown.renderer->mesh() ? shown.renderer->mesh()->contentKey() : 0;
            SetBatch(shown, nullptr);
        }
        shown.serial = node->serial();
        shown.version = node->version();
    }
    const bool moved = changed || parentMoved;
    if (const platform::MeshRenderer* renderer = shown.renderer; renderer && renderer->mesh()) {
        const Batch* const was = shown.batch;
        // A material changed in place since its look was read may have given it a new one.
        if (!shown.batch || shown.materials != seenMaterials_) {
            shown.materials = seenMaterials_;
            const auto& material = renderer->material();
            const QString texture =
                material && material->mainTexture() ? material->mainTexture()->path() : QString();
            const QRgb color = material ? material->color().rgba() : qRgba(255, 0, 255, 255);
            if (!shown.batch || texture != shown.texture || color != shown.color) {
                shown.texture = texture;
                shown.color = color;
                SetBatch(shown, &BatchFor({shown.meshKey, material ? material->shader() : QString(),
                                           texture, color},
                                          *renderer->mesh()));
            }
        }
        if (moved)
            shown.world = node->worldMatrix();
        // Unmoved in the same batch, it keeps its entry in the table.
        qint32 slot = -1;
        if (!moved && was == shown.batch && oldBegin < drawn_.size() &&
            drawn_[oldBegin].shown == &shown && drawn_[oldBegin].batch == shown.batch->number)
            slot = drawn_[oldBegin].slot;
        drawing_.push_back({&shown, shown.batch->number, slot});
    }
    const int children = node->childCount();
    shown.children.resize(size_t(children));
    for (int i = 0; i < children; ++i) {
        const platform::Node* child = node->child(i);
        if (!child->activeSelf())
            continue;
        auto& [known, childShown] = shown.children[size_t(i)];
        if (known != child) {
            known = child;
            childShown = &shown_[child];
        }
        SyncNode(child, *childShown, moved, oldBegin, begin);
    }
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
    Batch*& found = batches_[look];
    if (found)
        return *found;
    MeshGeometry* geometry = GeometryFor(look.mesh, mesh);
    // A model made ahead for the looks (or left by a screen before) is given this look: far
    // less than a model made anew.
    if (Batch* spare = SpareFor(look)) {
        batches_.erase(spare->look);
        // (The erase leaves the entry of look, which found refers to, where it is.)
        found = spare;
        if (spare->geometry != geometry)
            spare->model->setProperty("geometry", QVariant::fromValue(geometry));
        if (spare->look.color != look.color)
            spare->model->setProperty("tint", QColor::fromRgba(look.color));
        spare->geometry = geometry;
        spare->look = look;
        return *spare;
    }
    auto batch = std::make_unique<Batch>();
    batch->look = look;
    batch->number = quint32(batchList_.size());
    batch->geometry = geometry;
    batch->table = new InstanceTable();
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
    found = batch.get();
    batchList_.push_back(std::move(batch));
    return *found;
}

// Only of the same shader and texture, so that the pipelines and textures drawn ahead for
// it are the ones it draws with.
SceneMirror::Batch* SceneMirror::SpareFor(const Look& look) {
    Batch* best = nullptr;
    for (const auto& batch : batchList_) {
        const bool drawnLast =
            batch->number < shownCounts_.size() && shownCounts_[batch->number] != 0;
        if (batch->holders != 0 || drawnLast || batch->table->count() != 0 ||
            batch->look.texture != look.texture || batch->look.shader != look.shader)
            continue;
        if (batch->look.color == look.color)
            return batch.get();
        best = best ? best : batch.get();
    }
    return best;
}

MeshGeometry* SceneMirror::GeometryFor(size_t meshKey, const platform::Mesh& mesh) {
    MeshGeometry*& geometry = geometries_[meshKey];
    if (!geometry) {
        geometry = new MeshGeometry(mesh);
        geometry->setParentItem(world_);
    }
    return geometry;
}

std::vector<SceneMirror::Shows> SceneMirror::Showing() const {
    std::vector<Shows> showing;
    for (const auto& batch : batchList_) {
        if (batch->table->count() == 0)
            continue;
        const auto* geometry = batch->model->property("geometry").value<QQuick3DGeometry*>();
        const auto* face = batch->model->property("face").value<QQuickItem*>();
        showing.push_back({geometry ? geometry->vertexData() : QByteArray(),
                           batch->model->property("tint").value<QColor>().rgba(),
                           batch->model->property("unlit").toBool(),
                           face ? face->property("source").toString() : QString(),
                           batch->table->buffer()});
    }
    std::sort(showing.begin(), showing.end());
    return showing;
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
