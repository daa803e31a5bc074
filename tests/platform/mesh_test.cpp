/*
 * Checks the normals a mesh works out from its triangles, and the key that tells meshes apart by
 * content. Both start from a small quad whose corners, winding and texture coordinates are known.
 * Normals are worked out only on request, so the tests choose whether they follow a change of
 * triangles.
 */
#include "platform/mesh.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Mesh;

namespace {

// The unit quad in the x-y plane, wound so that (b - a) x (c - a) points along +z.
Mesh Quad() {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return mesh;
}

void ExpectNormals(const Mesh& mesh, const std::vector<QVector3D>& expected) {
    // A wrong count ends the helper here, before the loop could read past the end of the normals.
    ASSERT_EQ(mesh.normals().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_LT((mesh.normals()[i] - expected[i]).length(), 1e-5f);
    }
}

TEST(MeshTest, QuadNormalsFollowTheWinding) {
    Mesh mesh = Quad();
    mesh.RecalculateNormals();
    ExpectNormals(mesh, std::vector<QVector3D>(4, {0, 0, 1}));

    // The same corners in reverse order: (1, 1, 0) x (1, 0, 0) points along -z.
    mesh.SetTriangles({0, 2, 1, 0, 3, 2});
    mesh.RecalculateNormals();
    ExpectNormals(mesh, std::vector<QVector3D>(4, {0, 0, -1}));
}

TEST(MeshTest, SharedVertexNormalIsTheNormalisedSumOfItsFaces) {
    Mesh mesh;
    // Two faces meeting at the edge from vertex 0 to vertex 1, one facing +z, one +y; vertex
    // 4 belongs to no triangle.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}});
    mesh.SetTriangles({0, 1, 2, 0, 3, 1});
    mesh.RecalculateNormals();
    // The shared corners sum (0, 0, 1) and (0, 1, 0) to (0, 1, 1), of length root 2, so each part
    // becomes about 0.707. The unused vertex must stay zero rather than be divided by a zero
    // length.
    const float h = 1 / std::sqrt(2.0f);
    ExpectNormals(mesh, {{0, h, h}, {0, h, h}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}});
}

TEST(MeshTest, ContentKeyIsEqualForEqualContent) {
    Mesh a = Quad();
    Mesh b = Quad();
    a.RecalculateNormals();
    b.RecalculateNormals();
    EXPECT_EQ(a.contentKey(), b.contentKey());

    // The two zeros compare equal but differ in their bits, so a key taken from the raw bytes
    // would fail here.
    b.SetVertices({{-0.0f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_EQ(a.contentKey(), b.contentKey()) << "-0 equals 0";
}

TEST(MeshTest, ContentKeyChangesWithEveryList) {
    Mesh base = Quad();
    base.RecalculateNormals();
    const struct {
        const char* name;
        void (*change)(Mesh&);
    } cases[] = {
        {"vertex",
         [](Mesh& m) {
             m.SetVertices({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 1, 0}});
         }},
        {"triangle order",
         [](Mesh& m) {
             // The same two triangles in the other order draw the same quad, yet count as other
             // content.
             m.SetTriangles({0, 2, 3, 0, 1, 2});
         }},
        {"uv",
         [](Mesh& m) {
             m.SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 0.5f}});
         }},
        {"normals",
         [](Mesh& m) {
             // The normals are worked out from flipped triangles, then the first triangles return.
             // Only the normals, now along -z, differ from the base.
             m.SetTriangles({0, 2, 1, 0, 3, 2});
             m.RecalculateNormals();
             m.SetTriangles({0, 1, 2, 0, 2, 3});
         }},
        {"no uv", [](Mesh& m) { m.SetUv({}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Working on a copy keeps one case's change out of the next.
        Mesh changed = base;
        c.change(changed);
        EXPECT_NE(changed.contentKey(), base.contentKey());
    }
}

} // namespace
