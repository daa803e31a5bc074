/*
 * Runs a long random series of changes on a scene and checks after each step that the scene mirror
 * shows what the scene holds. Expected walks the node tree afresh and groups the visible renderers
 * by look, and the result must equal the mirror's Showing() exactly, table bytes and order
 * included. The scene and the mirror under test belong to the test; the opened window supplies the
 * QML engine and the world object the mirror is given.
 */
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "shell/instance_table.h"
#include "shell/mesh_geometry.h"
#include "shell/scene_mirror.h"
#include "window_fixture.h"

#include <QQuickWindow>
#include <QRandomGenerator>
#include <QtQuick3D/qquick3dobject.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace {

// A flat quad of two triangles, 2 high and twice the given width across: 0.7 gives 1.4. Leaving
// out the texture coordinates gives a mesh with a different vertex layout.
std::shared_ptr<platform::Mesh> CardMesh(bool withUv, float width) {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices({{-width, -1, 0}, {-width, 1, 0}, {width, 1, 0}, {width, -1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    if (withUv)
        mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->RecalculateNormals();
    return mesh;
}

// One line a model: its mesh, look and number of copies, with a hash of its table.
std::string Describe(const std::vector<SceneMirror::Shows>& showing) {
    // The table is reduced to a hash so a failure prints one short line a look; the copies are its
    // byte size divided by the size of one entry.
    std::string lines;
    for (const SceneMirror::Shows& shows : showing)
        lines += QStringLiteral("mesh %1 tint %2 unlit %3 face '%4' copies %5 table %6\n")
                     .arg(qHash(shows.vertices))
                     .arg(shows.tint, 8, 16)
                     .arg(shows.unlit)
                     .arg(shows.face)
                     .arg(shows.table.size() / qsizetype(sizeof(InstanceTable::InstanceTableEntry)))
                     .arg(qHash(shows.table))
                     .toStdString();
    return lines;
}

// The scene mirror passes over what did not change, takes table entries over, and gives
// models made for other looks a new one; what it shows must be what the scene holds.
class SceneMirrorTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        WriteDeck(NumberedDeck(10));
        Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
        // The window's scene may need some frames to be ready. The wait ends after 600 frames so
        // that a scene that never gets ready fails the test and does not hang it.
        for (int i = 0; i < 600 && !shell_->sceneReady(); ++i)
            Frames(1);
        ASSERT_TRUE(shell_->sceneReady());
        world_ = shell_->window()->findChild<QQuick3DObject*>(QStringLiteral("world"));
        ASSERT_TRUE(world_);
        const QStringList textures = platform::Resources::TexturePaths();
        for (int i = 0; i < 4; ++i) {
            auto material = std::make_shared<platform::Material>(QStringLiteral("Standard"));
            // Takes textures 0, 7, 14 and 21, so the list must hold at least 22.
            material->SetMainTexture(std::make_shared<platform::Texture>(textures[i * 7]));
            materials_.push_back(material);
        }
        // Three colours by two shaders add six plain materials to the four textured ones, ten in
        // all.
        for (const QColor& color : {QColor(Qt::white), QColor(40, 90, 60), QColor(200, 10, 10)})
            for (const QString& shader : {QStringLiteral("Standard"), QStringLiteral("Unlit")}) {
                auto material = std::make_shared<platform::Material>(shader);
                material->SetColor(color);
                materials_.push_back(material);
            }
        meshes_ = {CardMesh(true, 0.7f), CardMesh(false, 0.7f), CardMesh(true, 1.5f)};
    }

    // What the scene holds, worked out without the mirror: for each look, its nodes'
    // transforms in the order of the tree, as a model showing it would be set.
    std::vector<SceneMirror::Shows> Expected(const platform::Scene& scene) {
        using Key = std::tuple<size_t, QString, QString, QRgb>;
        // The key uses the mesh's content and not its address, so equal copies of a mesh fall into
        // one look. Any mesh of the group can then supply the vertices.
        std::map<Key, std::pair<const platform::Mesh*, std::vector<QMatrix4x4>>> looks;
        const std::function<void(const platform::Node*)> visit = [&](const platform::Node* node) {
            // An inactive node hides its whole subtree, so its children are not visited either.
            if (!node->activeSelf())
                return;
            if (const auto* renderer = node->GetComponent<platform::MeshRenderer>()) {
                const auto& material = *renderer->material();
                const QString texture =
                    material.mainTexture() ? material.mainTexture()->path() : QString();
                auto& look = looks[{renderer->mesh()->contentKey(), material.shader(), texture,
                                    material.color().rgba()}];
                look.first = renderer->mesh().get();
                // Parents come before children and siblings go by index. The tables are compared
                // as bytes, so this order is part of the result.
                look.second.push_back(node->worldMatrix());
            }
            for (int i = 0; i < node->childCount(); ++i)
                visit(node->child(i));
        };
        visit(scene.root());
        std::vector<SceneMirror::Shows> expected;
        for (const auto& [key, look] : looks) {
            const auto& [meshKey, shader, texture, color] = key;
            InstanceTable table;
            table.SetTransforms(look.second);
            expected.push_back(
                {MeshGeometry(*look.first).vertexData(), color, shader == QLatin1String("Unlit"),
                 texture.isEmpty() ? QString() : QStringLiteral("image://cards/") + texture,
                 table.buffer()});
        }
        // The map is ordered by its keys, not by the values compared, and the vectors are compared
        // position by position.
        std::sort(expected.begin(), expected.end());
        return expected;
    }

    platform::Node* MakeCard(platform::Scene& scene, platform::Node* zone) {
        platform::Node* card = scene.CreateNode(QStringLiteral("Card"), zone);
        card->SetLocalPosition(
            QVector3D(float(random_.bounded(20)), 0, float(random_.bounded(20))));
        for (int part = 0; part < 2; ++part) {
            platform::Node* node = scene.CreateNode(QStringLiteral("Part"), card);
            // Each card its own mesh, as the table's cards have, or one shared.
            auto mesh = meshes_[random_.bounded(quint32(meshes_.size()))];
            // Half of the parts get a mesh object of their own with the same content, which must
            // still count as the same look.
            if (random_.bounded(2))
                mesh = std::make_shared<platform::Mesh>(*mesh);
            node->AddComponent<platform::MeshRenderer>(
                mesh, materials_[random_.bounded(quint32(materials_.size()))]);
            node->SetLocalPosition(QVector3D(0, 0.01f * float(part), 0));
        }
        return card;
    }

    // The list must not be empty, as an index is always read.
    template <class T> const T& Any(const std::vector<T>& list) {
        return list[random_.bounded(quint32(list.size()))];
    }

    QQuick3DObject* world_ = nullptr;
    // The fixed seed repeats the same changes on every run, so a failing step number can be
    // reproduced.
    QRandomGenerator random_{5};
    std::vector<std::shared_ptr<platform::Material>> materials_;
    std::vector<std::shared_ptr<platform::Mesh>> meshes_;
};

TEST_F(SceneMirrorTest, ShowsWhatTheSceneHoldsAfterEveryChange) {
    platform::Scene scene;
    std::vector<platform::Node*> zones;
    for (int i = 0; i < 4; ++i) {
        zones.push_back(scene.CreateNode(QStringLiteral("Zone")));
        zones.back()->SetLocalPosition(QVector3D(float(i * 30), 0, 0));
    }
    std::vector<platform::Node*> cards;
    for (int i = 0; i < 40; ++i)
        cards.push_back(MakeCard(scene, Any(zones)));
    // One mirror lives through all the steps, so anything it wrongly carries over from an earlier
    // state shows up in a later comparison.
    SceneMirror mirror(*qml_, world_, nullptr, nullptr);
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        for (int change = 1 + int(random_.bounded(4)); change > 0; --change) {
            platform::Node* card = Any(cards);
            // Rolls from 87 to 99 change nothing, so a step may also sync a scene that stayed as
            // it was.
            const int roll = int(random_.bounded(100));
            if (roll < 30) {
                card->SetLocalPosition(card->localPosition() + QVector3D(1, 0, 0));
            } else if (roll < 45) {
                card->SetParent(Any(zones), false);
            } else if (roll < 55) {
                // Changes only the order among siblings, which has to show as a new order of table
                // entries.
                card->SetSiblingIndex(int(random_.bounded(10)));
            } else if (roll < 65) {
                platform::Node* node = random_.bounded(2) ? card : card->child(0);
                // Switching the card hides or shows both parts; switching its first child affects
                // that part alone.
                node->SetActive(!node->activeSelf());
            } else if (roll < 70) {
                Any(zones)->SetLocalEulerAngles(QVector3D(0, float(random_.bounded(360)), 0));
            } else if (roll < 75) {
                // The pointer leaves the list before the node is destroyed, so no later change can
                // pick it.
                std::erase(cards, card);
                card->Destroy();
                scene.ProcessDestroyQueue();
            } else if (roll < 83) {
                cards.push_back(MakeCard(scene, Any(zones)));
            } else if (roll < 86) {
                // A look that takes the place of one no node shows any longer. (The scene's
                // version counts the nodes' changes: a material changes with a node.)
                Any(materials_)->SetColor(QColor::fromRgb(random_.bounded(3) * 100, 50, 50));
                cards.push_back(MakeCard(scene, Any(zones)));
            } else if (roll < 87) {
                mirror.Invalidate();
            }
        }
        // At most four changes happen in a step and each removes at most one card. Starting from
        // 8, the fourth still finds at least 5 to choose from.
        while (cards.size() < 8)
            cards.push_back(MakeCard(scene, Any(zones)));
        mirror.Sync(scene);
        const auto shown = mirror.Showing(), expected = Expected(scene);
        ASSERT_TRUE(shown == expected) << Describe(shown) << "where the scene holds\n"
                                       << Describe(expected);
    }
}

} // namespace
