#include "platform/render/warm_up_frame.h"

namespace engine {
namespace {

std::shared_ptr<const Texture> Picture(int width, int height) {
  auto picture = std::make_shared<Texture>();
  picture->width = width;
  picture->height = height;
  picture->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  picture->version = 1;
  return picture;
}

std::shared_ptr<Mesh> Triangle() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
  mesh->normals.assign(3, glm::vec3(0.0f, 0.0f, 1.0f));
  mesh->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
  mesh->triangles = {0, 1, 2};
  return mesh;
}

}  // namespace

WarmUpFrame::WarmUpFrame(const std::vector<std::string>& uiMaterials)
    // Both sides a power of two, the width only, the height only, neither.
    : pictures_{Picture(1, 1), Picture(3, 1), Picture(1, 3), Picture(3, 3)} {
  scene_.hasCamera = true;
  scene_.skyInView = true;
  // Every mesh has the same vertex layout: one serves for the flat-faced shaders too.
  scene_.meshes = {Triangle()};
  scene_.pictures = pictures_;
  // Every corner lands on one point: nothing is drawn.
  DrawInstance point;
  point.model = glm::mat4(0.0f);
  point.model[3][3] = 1.0f;
  scene_.instances = {point};

  auto add = [this](DrawPass pass, DrawShading shading, bool flatFaces, bool hazed, std::int32_t picture) {
    DrawBatch batch;
    batch.pass = pass;
    batch.shading = shading;
    batch.picture = picture;
    batch.count = 1;
    batch.hazed = hazed;
    batch.flatFaces = flatFaces;
    scene_.batches.push_back(batch);
  };
  // In the order the backend takes passes: opaque, shadows, transparent.
  for (const DrawPass pass : {DrawPass::Opaque, DrawPass::Shadow, DrawPass::Transparent}) {
    if (pass == DrawPass::Shadow) {
      add(pass, DrawShading::Shadow, false, false, -1);
      continue;
    }
    for (const bool flatFaces : {false, true})
      for (const bool hazed : {false, true}) add(pass, DrawShading::Lit, flatFaces, hazed, -1);
    for (std::int32_t picture = 0; picture < static_cast<std::int32_t>(pictures_.size()); ++picture)
      add(pass, DrawShading::Sprite, false, false, picture);
  }

  scene_.text.assign(3 * 9, 0.0f);
  scene_.textIndices = {0, 1, 2};
  scene_.textPicture = pictures_.front();

  ui_.vertices.assign(3, UiVertex{});
  ui_.indices = {0, 1, 2};
  materials_.push_back(nullptr);
  for (const std::string& name : uiMaterials) materials_.push_back(std::make_shared<Material>(name));
  for (const auto& material : materials_)
    for (const auto& picture : pictures_)
      ui_.commands.push_back({.texture = picture, .material = material, .firstIndex = 0, .indexCount = 3});
}

}  // namespace engine
