import QtQuick
import QtQuick3D

// One batch of identical card meshes with one look; the instancing table places them.
Model {
    property TextureData texData: null
    property color tint: "white"
    property bool unlit: false

    // Matte cards and felt need no physically based shading: the simpler material looks
    // the same here and costs a software renderer a fifth less per redrawn table.
    materials: DefaultMaterial {
        diffuseColor: tint
        diffuseMap: texData ? map : null
        lighting: unlit ? DefaultMaterial.NoLighting : DefaultMaterial.FragmentLighting
        specularAmount: 0
    }

    property Texture map: Texture {
        textureData: texData
        flipV: true
    }
}
