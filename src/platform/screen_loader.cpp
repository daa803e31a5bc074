#include "platform/screen_loader.h"

#include "platform/behaviour_factory.h"
#include "platform/camera.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace platform {

namespace {

QVector3D Vector(const QJsonValue& value, const QVector3D& fallback) {
    const QJsonArray a = value.toArray();
    if (a.size() != 3)
        return fallback;
    return QVector3D(a[0].toDouble(), a[1].toDouble(), a[2].toDouble());
}

QColor Colour(const QJsonValue& value, const QColor& fallback) {
    const QColor colour(value.toString());
    return colour.isValid() ? colour : fallback;
}

std::shared_ptr<Mesh> Plane(float width, float depth) {
    auto mesh = std::make_shared<Mesh>();
    const float x = width / 2, z = depth / 2;
    mesh->SetVertices({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->RecalculateNormals();
    return mesh;
}

[[noreturn]] void Fail(int index, const QString& what) {
    throw std::runtime_error(
        QStringLiteral("screen%1.json: %2").arg(index).arg(what).toStdString());
}

} // namespace

ScreenLoader::ScreenLoader(Resources& resources, const BehaviourFactory& behaviours)
    : resources_(resources), behaviours_(behaviours) {}

std::unique_ptr<Screen> ScreenLoader::Load(int index) const {
    QFile file(resources_.assetsDir() + QStringLiteral("/screens/screen%1.json").arg(index));
    if (!file.open(QIODevice::ReadOnly))
        Fail(index, "cannot read " + file.fileName() + ": " + file.errorString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        Fail(index, "not a JSON object: " + error.errorString());
    return Build(index, document.object());
}

std::unique_ptr<Screen> ScreenLoader::Build(int index, const QJsonObject& document) const {
    static quint64 built = 0;
    auto screen = std::make_unique<Screen>();
    screen->index = index;
    screen->serial = ++built;
    screen->background = Colour(document["background"], screen->background);
    const QJsonArray reference = document["referenceResolution"].toArray();
    const QSizeF resolution = reference.size() == 2
                                  ? QSizeF(reference[0].toDouble(), reference[1].toDouble())
                                  : QSizeF(1280, 720);
    if (resolution.isEmpty())
        Fail(index, "referenceResolution must be positive");
    screen->ui = std::make_unique<Ui>(resolution);
    screen->ui->SetUnitDp(static_cast<float>(document["unitDp"].toDouble()));
    screen->layout = ScreenLayout(document);
    screen->scene = std::make_unique<Scene>();

    for (const QJsonValue node : document["nodes"].toArray())
        BuildNode(node.toObject(), *screen->scene, nullptr);
    for (const QJsonValue element : document["ui"].toArray())
        screen->ui->Instantiate(element.toObject(), screen->ui->canvas());

    // Behaviours come last: their constructors may look the trees up.
    for (const QJsonValue value : document["behaviours"].toArray()) {
        const QJsonObject behaviour = value.toObject();
        const QString path = behaviour["node"].toString();
        Node* node = screen->scene->Find(path);
        if (!node)
            Fail(index, "behaviour node \"" + path + "\" not found");
        behaviours_.Make(behaviour["type"].toString(), node);
    }
    screen->ui->ApplyLayouts();
    return screen;
}

void ScreenLoader::BuildNode(const QJsonObject& object, Scene& scene, Node* parent) const {
    Node* node = scene.CreateNode(object["name"].toString(), parent);
    node->SetLocalPosition(Vector(object["position"], {}));
    node->SetLocalEulerAngles(Vector(object["rotation"], {}));
    node->SetLocalScale(Vector(object["scale"], {1, 1, 1}));
    node->SetActive(object["active"].toBool(true));

    if (object.contains("camera")) {
        const QJsonObject camera = object["camera"].toObject();
        node->AddComponent<Camera>(camera["fieldOfView"].toDouble(60), camera["near"].toDouble(0.1),
                                   camera["far"].toDouble(1000));
    }
    if (object.contains("light")) {
        const QJsonObject light = object["light"].toObject();
        node->AddComponent<Light>(Colour(light["color"], Qt::white),
                                  light["brightness"].toDouble(1));
    }
    const QJsonArray plane = object["plane"].toArray();
    if (plane.size() == 2) {
        const QJsonObject m = object["material"].toObject();
        auto material = std::make_shared<Material>(m["shader"].toString("Standard"));
        material->SetColor(Colour(m["color"], Qt::white));
        material->SetMainTexture(resources_.LoadTexture(m["texture"].toString()));
        node->AddComponent<MeshRenderer>(Plane(plane[0].toDouble(), plane[1].toDouble()),
                                         std::move(material));
    }
    for (const QJsonValue child : object["children"].toArray())
        BuildNode(child.toObject(), scene, node);
}

} // namespace platform
