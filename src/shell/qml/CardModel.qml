import QtQuick
import QtQuick3D

// One batch of identical card meshes with one look; the instancing table places them.
Model {
    // An image item showing the card's face: its texture, the one the 2D card images show,
    // is the material's, so each face is uploaded once for both.
    property Item face: null
    property color tint: "white"
    property bool unlit: false

    // Matte cards and felt need no physically based shading: the simpler material looks
    // the same here and costs a software renderer a fifth less per redrawn table.
    materials: DefaultMaterial {
        diffuseColor: tint
        diffuseMap: face ? map : null
        lighting: unlit ? DefaultMaterial.NoLighting : DefaultMaterial.FragmentLighting
        specularAmount: 0
    }

    property Texture map: Texture {
        sourceItem: face
    }
}
