#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace engine {

// Which GL the context speaks: desktop GL 3.3 core, or GLES 3.0 as on a phone.
enum class GlApi { Core33, Es30 };
// What a browser offers is GLES 3.0 (WebGL 2); the desktop's is GL 3.3 core.
#ifdef __EMSCRIPTEN__
inline constexpr GlApi kPlatformGlApi = GlApi::Es30;
#else
inline constexpr GlApi kPlatformGlApi = GlApi::Core33;
#endif

// How a surface is opened.
struct GlSurfaceSettings {
  std::string title = "Trenchcrowd";
  int width = 540;
  int height = 960;
  bool visible = false;  // a shown, resizable window; hidden otherwise (offscreen frames)
  // SDL's video driver ("offscreen" draws without any display); empty leaves SDL's own choice.
  std::string videoDriver;
  GlApi api = kPlatformGlApi;
  int samples = 4;  // multisampling of the frame buffer drawn into
};

// An SDL window with a GL context (loaded through libepoxy on the desktop). Frames are drawn into a multisampled
// frame buffer of the frame's size. Present resolves it straight onto a window of the frame's size;
// a read-back, or a window of another size, first resolves it into a plain frame buffer of its own
// (once per frame). Only one surface's context is current at a time: the last one made.
class GlSurface {
 public:
  // Opens the window and its context; nullptr (with the reason in error) when SDL or GL fails.
  static std::unique_ptr<GlSurface> Create(const GlSurfaceSettings& settings, std::string* error = nullptr);
  ~GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  // SDL's id of the window, to pick its events out of the queue.
  std::uint32_t windowId() const;
  // The video driver SDL chose ("x11", "offscreen", ...).
  const std::string& videoDriver() const { return videoDriver_; }
  GlApi api() const { return api_; }
  // The window's drawable size in pixels.
  glm::ivec2 drawableSize() const;
  // Sets the window's size in screen coordinates.
  void Resize(int width, int height);

  // Makes the context current and binds the multisampled buffer at the frame's size (made again
  // when the size changed), with the viewport covering it.
  void BeginFrame(glm::ivec2 frameSize);
  // Ends the frame drawn since BeginFrame (its resolve waits for ReadPixels or Present).
  void EndFrame();
  // The last frame: rows from the top, alpha 255.
  Texture ReadPixels() const;
  // Shows the last frame on the window (scaled to its drawable size) and swaps.
  void Present();
  glm::ivec2 frameSize() const { return frameSize_; }

 private:
  struct Native;
  GlSurface();
  void Resolve() const;
  // Resolves the frame onto the window's buffer; false when the window refuses (then it is never
  // tried again).
  bool ResolveOntoWindow();
  void MakeFrameBuffers(glm::ivec2 size);
  void FreeFrameBuffers();

  std::unique_ptr<Native> native_;
  std::string videoDriver_;
  GlApi api_ = GlApi::Core33;
  int samples_ = 4;
  glm::ivec2 frameSize_{0};
  unsigned multisampledFbo_ = 0, multisampledColor_ = 0, multisampledDepth_ = 0;
  unsigned resolvedFbo_ = 0, resolvedColor_ = 0;
  mutable bool resolved_ = false;  // the plain frame buffer holds the last frame
  enum class WindowResolve { Untried, Works, Refused } windowResolve_ = WindowResolve::Untried;
};

}  // namespace engine
