#pragma once
#include <string>

namespace engine {

// Shader bodies of the scene passes (without a version line; see ShaderPrelude).
//
// Instanced passes read per-vertex attributes 0 position, 1 normal, 2 texture coordinates and
// per-instance attributes 3..6 the model matrix's columns, 7 the colour, 8 the second colour (its
// alpha: glow), 9 parameters (x, y: a figure's arm and leg swings as FigurePose gives them, z: flags,
// w: gradient depth).
namespace SceneShaders {

// Instance flags in parameter z.
inline constexpr float kFigureFlag = 1.0f;  // arms and legs swing by parameters x and y
inline constexpr float kTwoToneFlag = 2.0f;  // parts tagged with v = 1 take the second colour

// Lit by the sun and the sky; flatFaces: for a mesh laid out by FlatFaceMesh. The fragments are
// hazed with distance only with fog: the haze costs more than the rest of the shading, and most
// things are nearer than where it starts.
std::string LitVertex(bool flatFaces);
std::string LitFragment(bool flatFaces, bool fog);
std::string SkyVertex();
std::string SkyFragment();
std::string ShadowFragment();    // with FlatVertex
std::string SpriteFragment();    // with FlatVertex
std::string FlatVertex();        // instanced, unlit: texture coordinates and colour
std::string TextVertex();        // world-space glyph vertices: position, texture coordinates, colour
std::string TextFragment();

}  // namespace SceneShaders
}  // namespace engine
