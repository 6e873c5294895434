#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/anti_aliasing.h"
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
  // Auto: multisampling on a real GPU, the edge-smoothing pass on a software rasteriser.
  AntiAliasing antiAliasing = AntiAliasing::Auto;
  // After how many triangles the scene's draws are flushed mid-frame (0: never); unset chooses
  // for the renderer (see GlSurface::trianglesPerFlush).
  std::optional<int> trianglesPerFlush;
};

// A software rasteriser's threads start on what was sent only at a flush, and the thread sending
// sets up every triangle first: flushed every so many triangles, the two overlap. Measured on the
// level frame on 2 cores: about 20 ms a frame without, 14-15 ms with, alike from 1000 to 3000.
inline constexpr int kSoftwareTrianglesPerFlush = 3000;

class EdgeSmoothingPass;
class FrameCopy;

// Pixels to a CSS pixel that a browser's canvas gets at most.
inline constexpr double kMaxPixelRatio = 2.0;

// An SDL window with a GL context (loaded through libepoxy on the desktop). Frames are drawn into
// a frame buffer of the frame's size: multisampled, or plain for the edge-smoothing pass or none.
// Present finishes the frame straight onto a window of the frame's size (a resolve, the smoothing
// pass or a copy); a read-back, or a window of another size, first finishes it into a plain frame
// buffer of its own (once per frame), so screenshots show what the window shows. Only one
// surface's context is current at a time: the last one made.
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
  // How edges are smoothed (never Auto once open).
  AntiAliasing antiAliasing() const { return antiAliasing_; }
  // After how many triangles the scene's draws are flushed (0: never): kSoftwareTrianglesPerFlush
  // on a software rasteriser; never on a GPU, where a flush mid-frame only costs.
  int trianglesPerFlush() const { return trianglesPerFlush_; }
  // The window's drawable size in pixels (in a browser, its canvas's).
  glm::ivec2 drawableSize() const;
  // In a browser, a canvas of more than kMaxPixelRatio pixels to a CSS pixel is given that many
  // and shown scaled up: a phone's three a CSS pixel cost a software renderer more than twice the
  // frame time of two and show no more on a small screen. Does nothing elsewhere. SDL sizes the
  // canvas again on each resize: call it after every one.
  void LimitPixelRatio();
  // Sets the window's size in screen coordinates.
  void Resize(int width, int height);

  // Makes the surface's context the current one (for making GPU objects that belong to it).
  void MakeCurrent();
  // Makes the context current and binds the frame buffer drawn into at the frame's size (made
  // again when the size changed), with the viewport covering it.
  void BeginFrame(glm::ivec2 frameSize);
  // The scene is drawn: what follows (the UI) lies over the finished picture. With the
  // edge-smoothing pass this runs it now, so that the UI's text stays sharp.
  void EndScene();
  // Ends the frame drawn since BeginFrame (finishing it waits for ReadPixels or Present).
  void EndFrame();
  // Bind the frame buffer the scene, or the UI over it, is drawn into, without starting a frame
  // or touching the last one: for drawing that shows nothing.
  void BindSceneTarget();
  void BindUiTarget();
  // The last frame: rows from the top, alpha 255.
  Texture ReadPixels() const;
  // Shows the last frame on the window (scaled to its drawable size) and swaps.
  void Present();
  glm::ivec2 frameSize() const { return frameSize_; }

 private:
  struct Native;
  GlSurface();
  // Finishes the frame into the plain frame buffer (once per frame).
  void Resolve() const;
  // The frame buffer that holds the finished frame (after Resolve), and its colour texture.
  unsigned FinishedFrameBuffer() const;
  unsigned FinishedColor() const;
  // Finishes the frame straight onto a window of the frame's size; false when the window refuses
  // a multisampled frame (then that is never tried again).
  bool FinishOntoWindow();
  void MakeFrameBuffers(glm::ivec2 size);
  void FreeFrameBuffers();

  std::unique_ptr<Native> native_;
  std::string videoDriver_;
  GlApi api_ = GlApi::Core33;
  AntiAliasing antiAliasing_ = AntiAliasing::Multisample;
  int trianglesPerFlush_ = 0;
  std::unique_ptr<EdgeSmoothingPass> smoothing_;
  std::unique_ptr<FrameCopy> copy_;
  glm::ivec2 frameSize_{0};
  // Drawn into: multisampled renderbuffers, or a colour texture (which the smoothing pass reads)
  // and a depth renderbuffer.
  unsigned frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
  unsigned resolvedFbo_ = 0, resolvedColor_ = 0;  // a colour texture; none without anti-aliasing
  mutable bool resolved_ = false;  // the finished frame buffer holds the last frame
  enum class WindowResolve { Untried, Works, Refused } windowResolve_ = WindowResolve::Untried;
};

}  // namespace engine
