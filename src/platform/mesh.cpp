#include "mesh.h"

#include <QHashFunctions>

namespace platform {

void Mesh::SetVertices(std::vector<QVector3D> vertices) {
    vertices_ = std::move(vertices);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
}

void Mesh::SetUv(std::vector<QVector2D> uv) {
    uv_ = std::move(uv);
}

// Face normals are summed unnormalised, so larger faces weigh more; a vertex that no
// triangle uses keeps a zero normal, and a triangle with an index out of range is skipped.
void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), QVector3D());
    const auto count = static_cast<int>(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        const QVector3D face =
            QVector3D::crossProduct(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (QVector3D& normal : normals_)
        normal.normalize();
}

namespace {

size_t HashVectors(const std::vector<QVector3D>& vectors, size_t seed) {
    for (const QVector3D& v : vectors)
        seed = qHashMulti(seed, v.x(), v.y(), v.z());
    return seed;
}

} // namespace

// The list sizes go in first so that a value cannot slide from one list into the next.
size_t Mesh::contentKey() const {
    size_t key = qHashMulti(0, vertices_.size(), triangles_.size(), uv_.size(), normals_.size());
    key = HashVectors(vertices_, key);
    key = qHashRange(triangles_.begin(), triangles_.end(), key);
    for (const QVector2D& v : uv_)
        key = qHashMulti(key, v.x(), v.y());
    return HashVectors(normals_, key);
}

} // namespace platform
