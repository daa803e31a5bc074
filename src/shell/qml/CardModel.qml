import QtQuick
import QtQuick3D

// One batch of identical card meshes with one look; the instancing table places them.
Model {
    property TextureData texData: null
    property color tint: "white"
    property bool unlit: false

    materials: PrincipledMaterial {
        baseColor: tint
        baseColorMap: texData ? map : null
        lighting: unlit ? PrincipledMaterial.NoLighting : PrincipledMaterial.FragmentLighting
        roughness: 0.55
        metalness: 0.0
    }

    property Texture map: Texture {
        textureData: texData
        flipV: true
        generateMipmaps: true
        mipFilter: Texture.Linear
    }
}
