#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include <glm/glm.hpp>

#include "platform/core/world.h"
#include "platform/render/font_atlas.h"
#include "platform/render/scene_frame.h"

namespace engine {

class Animator;
class BlobShadow;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;

// Works out what the main camera sees, without a GPU: walks the world's visible components
// (MeshRenderer with its MeshFilter, SpriteRenderer, TextMesh, ParticleSystem, BlobShadow) into a
// flat list of draw items, sorts it (opaque runs front to back by their nearest instance with
// equal meshes together, then the blob shadows, then transparent things back to front) and cuts
// it into batches that share a mesh, a picture and the haze. Things wholly outside the view are
// left out.
//
// Materials give the colour and these optional parameters: vector "_SecondColor" (faces built
// with MeshTag::secondColor), float "_Glow" (0..1, light of its own), float "_GradientDepth" (the
// colour darkens to the second colour that far below the mesh's y = 0). An Animator on the
// renderer's object poses a figure mesh by its "Motion" (see FigurePose). A filter's far mesh is
// drawn instead of its mesh for an object far enough from the camera.
class SceneCollector {
 public:
  SceneCollector();

  // Fills the frame for the world's main camera at the given screen size; without a main camera
  // the frame is empty and hasCamera false.
  void Collect(World& world, glm::ivec2 screenSize, const SceneLook& look, SceneFrame& frame);

  // The picture a SpriteRenderer of that sprite name shows (without one: its plain colour).
  void SetSpritePicture(const std::string& name, std::shared_ptr<const Texture> picture);
  // The font 3D text labels are drawn with; without one the collector opens the default font on
  // the first label.
  void SetFont(std::shared_ptr<FontAtlas> font);

 private:
  enum class Drawn : std::uint8_t;
  struct Bounds {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    glm::vec3 low{0.0f}, high{0.0f};
    glm::vec3 swungLow{0.0f}, swungHigh{0.0f};  // with a figure's limbs swung any way
  };

  void CollectObject(const GameObject& object, const glm::mat4& parentMatrix, SceneFrame& frame);
  // The filter's mesh or, from its distance on, its far one.
  const std::shared_ptr<Mesh>& ShownMesh(const MeshFilter& filter, glm::vec3 at, SceneFrame& frame);
  void AddMesh(const MeshFilter& filter, const MeshRenderer& renderer, const Animator* animator, const GameObject& object,
               const glm::mat4& matrix, SceneFrame& frame);
  Drawn KindOf(const Component& component);
  const Bounds* BoundsOf(const std::shared_ptr<Mesh>& mesh);
  std::uint32_t MeshIndex(const std::shared_ptr<Mesh>& mesh, SceneFrame& frame);
  std::int32_t PictureIndex(const std::shared_ptr<const Texture>& picture, SceneFrame& frame);
  void AddSprite(const SpriteRenderer& sprite, const glm::mat4& matrix, SceneFrame& frame);
  void AddShadow(const BlobShadow& shadow, const glm::mat4& matrix, SceneFrame& frame);
  void AddTextMesh(const TextMesh& text, const glm::mat4& matrix, SceneFrame& frame);
  void AddParticles(const ParticleSystem& particles, const glm::mat4& matrix, SceneFrame& frame);
  void SortAndBatch(SceneFrame& frame);
  FontAtlas* Font();

  const SceneLook* look_ = nullptr;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> sprites_;
  std::shared_ptr<FontAtlas> font_;
  bool fontFailed_ = false;
  TextLayout outlineLayout_, fillLayout_;
  std::shared_ptr<Mesh> groundQuad_, uprightQuad_, cube_;
  std::unordered_map<std::type_index, Drawn> kinds_;
  std::unordered_map<const Mesh*, Bounds> bounds_;
  // Per frame: where a mesh or a picture sits in the frame's lists, and each mesh's nearest
  // opaque instance.
  std::unordered_map<const Mesh*, std::uint32_t> meshIndex_;
  std::unordered_map<const Texture*, std::int32_t> pictureIndex_;
  std::vector<float> meshDepth_;
  std::vector<DrawInstance> unsorted_;
  // The filters whose far mesh was shown in the last frame, and in this one.
  std::unordered_set<const MeshFilter*> farBefore_, farNow_;
};

}  // namespace engine
