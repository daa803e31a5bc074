/*
 * Holds a shared, read-only mesh and a shared material, both set once at construction; the
 * material can still change in place, and the change shows in each component holding it.
 */
#pragma once

#include "component.h"
#include "material.h"
#include "mesh.h"

#include <memory>

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<Material>& material() const { return material_; }

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

} // namespace platform
