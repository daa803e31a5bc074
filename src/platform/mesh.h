#pragma once

#include <QVector2D>
#include <QVector3D>
#include <vector>

namespace platform {

// Vertex, triangle and texture-coordinate lists; normals are recomputed from the
// triangles, with (b - a) x (c - a) as the visible side of triangle (a, b, c).
class Mesh {
public:
    void SetVertices(std::vector<QVector3D> vertices);
    void SetTriangles(std::vector<int> triangles);
    void SetUv(std::vector<QVector2D> uv);
    void RecalculateNormals();

    const std::vector<QVector3D>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<QVector2D>& uv() const { return uv_; }
    const std::vector<QVector3D>& normals() const { return normals_; }
    // Equal for meshes with equal lists, so identical card meshes can share one geometry.
    size_t contentKey() const;

private:
    std::vector<QVector3D> vertices_;
    std::vector<int> triangles_;
    std::vector<QVector2D> uv_;
    std::vector<QVector3D> normals_;
};

} // namespace platform
