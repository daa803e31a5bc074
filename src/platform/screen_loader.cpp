/*
 * Turns a screen's JSON document into a live Screen: a 3D scene of nodes, a UI tree and the
 * behaviours tied to nodes. Once the document is read, the reference resolution is checked, both
 * trees are filled, and behaviours are then made on nodes looked up in the finished scene.
 * Malformed vectors and colours fall back to defaults, while a failed read, a bad resolution or an
 * unknown behaviour node throws, and the unique_ptr frees the half-built screen.
 */
#include "platform/screen_loader.h"

#include "platform/behaviour_factory.h"
#include "platform/camera.h"
#include "platform/json_number.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"

#include <QJsonArray>
#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

// A missing value or one that is not an array of exactly three takes the whole fallback; otherwise
// each component carries its own.
QVector3D Vector(const QJsonValue& value, const QVector3D& fallback) {
    const QJsonArray a = value.toArray();
    if (a.size() != 3)
        return fallback;
    const double fallbacks[] = {fallback.x(), fallback.y(), fallback.z()};
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = JsonNumber::CoordinateOr(a[i], fallbacks[i]);
    return QVector3D(float(v[0]), float(v[1]), float(v[2]));
}

QColor Colour(const QJsonValue& value, const QColor& fallback) {
    const QColor colour(value.toString());
    return colour.isValid() ? colour : fallback;
}

// Lies in the XZ plane centred on the origin, so width 4 and depth 2 span x -2..2 and z -1..1. The
// winding makes both triangles face +y; reversing it would turn the normals down.
std::shared_ptr<Mesh> Plane(float width, float depth) {
    auto mesh = std::make_shared<Mesh>();
    const float x = width / 2, z = depth / 2;
    mesh->SetVertices({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->RecalculateNormals();
    return mesh;
}

// Far more canvas units than any screen needs, few enough that scaling stays exact.
constexpr double MaxReference = 1e5;

[[noreturn]] void Fail(int index, const QString& what) {
    throw std::runtime_error(
        QStringLiteral("screen%1.json: %2").arg(index).arg(what).toStdString());
}

} // namespace

ScreenLoader::ScreenLoader(Resources& resources, const BehaviourFactory& behaviours)
    : resources_(resources), behaviours_(behaviours) {}

std::unique_ptr<Screen> ScreenLoader::Load(int index) const {
    QString error;
    const QJsonObject document = resources_.LoadScreen(index, error);
    if (!error.isEmpty())
        Fail(index, error);
    return Build(index, document);
}

std::unique_ptr<Screen> ScreenLoader::Build(int index, const QJsonObject& document) const {
    static quint64 built = 0;
    auto screen = std::make_unique<Screen>();
    screen->index = index;
    // Differs between two builds of the same index, which the index alone could not tell apart.
    screen->serial = ++built;
    screen->background = Colour(document["background"], screen->background);
    const QJsonArray reference = document["referenceResolution"].toArray();
    // An array of another length gives 1280 by 720, but two entries are taken as they are: ["a",
    // 720] reads as width 0 and throws below.
    const QSizeF resolution = reference.size() == 2
                                  ? QSizeF(reference[0].toDouble(), reference[1].toDouble())
                                  : QSizeF(1280, 720);
    if (!(resolution.width() > 0 && resolution.height() > 0 && resolution.width() <= MaxReference &&
          resolution.height() <= MaxReference))
        Fail(index, QStringLiteral("referenceResolution must be positive and at most %1")
                        .arg(MaxReference));
    screen->ui = std::make_unique<Ui>(resolution);
    // A missing unitDp reads as 0, which leaves the UI scale to the window fit alone; 1 at 320 dpi
    // would keep it at 2 pixels a unit or more.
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
    // Runs after the behaviours, so that layout changes made by their constructors are settled
    // before the screen is handed out.
    screen->ui->ApplyLayouts();
    return screen;
}

// Recurses depth first: a node exists before its children, which receive it as parent; null marks
// a top-level node.
void ScreenLoader::BuildNode(const QJsonObject& object, Scene& scene, Node* parent) const {
    Node* node = scene.CreateNode(object["name"].toString(), parent);
    node->SetLocalPosition(Vector(object["position"], {}));
    node->SetLocalEulerAngles(Vector(object["rotation"], {}));
    // Scale defaults to 1 on each axis, since the zero vector used for position and rotation would
    // flatten the node.
    node->SetLocalScale(Vector(object["scale"], {1, 1, 1}));
    node->SetActive(object["active"].toBool(true));

    if (object.contains("camera")) {
        const QJsonObject camera = object["camera"].toObject();
        // Near is read first because far's default and lower limit derive from it: near 800 gives
        // a default of 1600 and a limit of 800.8, keeping far beyond near.
        const double nearPlane = JsonNumber::Or(camera["near"], 0.1, 1e-6, 1e6);
        node->AddComponent<Camera>(
            JsonNumber::Or(camera["fieldOfView"], 60, 1, 179), nearPlane,
            JsonNumber::Or(camera["far"], std::max(1000.0, nearPlane * 2), nearPlane * 1.001, 1e9));
    }
    if (object.contains("light")) {
        const QJsonObject light = object["light"].toObject();
        node->AddComponent<Light>(Colour(light["color"], Qt::white),
                                  JsonNumber::Or(light["brightness"], 1, 0, 1e3));
    }
    const QJsonArray plane = object["plane"].toArray();
    // A material counts only beside a two-entry plane; without one the node gets no renderer.
    if (plane.size() == 2) {
        const QJsonObject m = object["material"].toObject();
        auto material = std::make_shared<Material>(m["shader"].toString("Standard"));
        material->SetColor(Colour(m["color"], Qt::white));
        material->SetMainTexture(resources_.LoadTexture(m["texture"].toString()));
        const auto side = [](const QJsonValue& value) {
            return float(JsonNumber::Or(value, 1, 0, JsonNumber::MaxCoordinate));
        };
        node->AddComponent<MeshRenderer>(Plane(side(plane[0]), side(plane[1])),
                                         std::move(material));
    }
    for (const QJsonValue child : object["children"].toArray())
        BuildNode(child.toObject(), scene, node);
}

} // namespace platform
