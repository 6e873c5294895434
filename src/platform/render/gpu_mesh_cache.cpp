#include "platform/render/gpu_mesh_cache.h"

#include "platform/render/gl.h"

#include "platform/render/flat_face_mesh.h"
#include "platform/render/scene_frame.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 8;

void Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  const GLuint buffers[] = {gpu.vertexBuffer, gpu.indexBuffer, gpu.instanceBuffer};
  glDeleteBuffers(3, buffers);
  gpu = {};
}

void MakeVertexArray(GpuMesh& gpu) {
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glGenBuffers(1, &gpu.instanceBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
  constexpr GLsizei instanceStride = sizeof(DrawInstance);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<const void*>(offsetof(DrawInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribDivisor(3 + column, 1);
  }
  const size_t offsets[] = {offsetof(DrawInstance, color), offsetof(DrawInstance, color2), offsetof(DrawInstance, params)};
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(7 + i);
    glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, instanceStride, reinterpret_cast<const void*>(offsets[i]));
    glVertexAttribDivisor(7 + i, 1);
  }
  glBindVertexArray(0);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.gpu);
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->triangles.empty() || mesh->vertices.empty()) return nullptr;
  Entry& entry = entries_[mesh.get()];
  // A freed mesh's address can come back for a new one: the weak pointer tells them apart.
  const bool sameMesh = entry.mesh.lock() == mesh;
  // A new mesh at a reused address refills the GL objects of the old one; their content is
  // replaced, not their names.
  if (!sameMesh || entry.version != mesh->version || !entry.gpu.vertexArray) {
    entry.mesh = mesh;
    entry.version = mesh->version;
    Upload(*mesh, entry.gpu);
  }
  return &entry.gpu;
}

void GpuMeshCache::FreeUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Upload(const Mesh& source, GpuMesh& gpu) {
  ++uploadCount_;
  gpu.flatFaces = source.normals.size() != source.vertices.size();
  const Mesh flat = gpu.flatFaces ? FlatFaceMesh(source) : Mesh();
  const Mesh& mesh = gpu.flatFaces ? flat : source;
  if (!gpu.vertexArray) MakeVertexArray(gpu);
  const size_t count = mesh.vertices.size();
  const bool hasUv = mesh.uv.size() == count;
  scratch_.resize(count * kFloatsPerVertex);
  float* out = scratch_.data();
  glm::vec3 low(mesh.vertices[0]), high(mesh.vertices[0]);
  for (size_t i = 0; i < count; ++i, out += kFloatsPerVertex) {
    const glm::vec3 p = mesh.vertices[i];
    low = glm::min(low, p);
    high = glm::max(high, p);
    const glm::vec3 n = mesh.normals[i];
    const glm::vec2 uv = hasUv ? mesh.uv[i] : glm::vec2(0.0f);
    out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = n.x, out[4] = n.y, out[5] = n.z, out[6] = uv.x, out[7] = uv.y;
  }
  gpu.boundsMin = low;
  gpu.boundsMax = high;
  gpu.indexCount = static_cast<int>(mesh.triangles.size());
  gpu.closed = source.closed;

  // New contents only: the buffers stay where the vertex array's layout points.
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

}  // namespace engine
