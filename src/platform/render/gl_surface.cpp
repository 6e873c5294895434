#include "platform/render/gl_surface.h"

#include <SDL.h>
#include "platform/render/gl.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "platform/core/log.h"
#include "platform/core/usable_cpus.h"
#include "platform/render/edge_smoothing_pass.h"
#include "platform/render/frame_copy.h"

namespace engine {

// Records what Create has obtained so far, so that the destructor undoes exactly that much.
struct GlSurface::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
};

namespace {

#ifdef __EMSCRIPTEN__
// The page's canvas, the one SDL draws into.
constexpr const char* kCanvas = "#canvas";
#endif

// Samples per pixel of a multisampled frame.
constexpr int kSamples = 4;

// To the caller when it takes the message (it shows it), else to the log: said once either way.
void Report(std::string* error, const std::string& message) {
  if (error) *error = message;
  else LogError(message);
}

}  // namespace

GlSurface::GlSurface() : native_(std::make_unique<Native>()) {}

std::unique_ptr<GlSurface> GlSurface::Create(const GlSurfaceSettings& settings, std::string* error) {
  std::unique_ptr<GlSurface> surface(new GlSurface());
  Native& native = *surface->native_;
  if (!settings.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, settings.videoDriver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Report(error, std::string("video: SDL cannot start its video subsystem: ") + SDL_GetError());
    return nullptr;
  }
  native.videoStarted = true;
  surface->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  Log("video: driver " + surface->videoDriver_);

  surface->api_ = settings.api;
  const bool es = settings.api == GlApi::Es30;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The window's own buffer only receives resolved frames: no depth and no samples needed there.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.visible ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN;
  native.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
  if (!native.window) {
    Report(error, std::string("video: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  native.context = SDL_GL_CreateContext(native.window);
  if (!native.context) {
    Report(error, std::string("video: cannot create a ") + (es ? "GLES 3.0" : "GL 3.3 core") +
                      " context: " + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(native.window, native.context);
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log(std::string("video: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + renderer);
  surface->antiAliasing_ = ChooseAntiAliasing(settings.antiAliasing, renderer);
  surface->trianglesPerFlush_ =
      settings.trianglesPerFlush.value_or(IsSoftwareRenderer(renderer) ? kSoftwareTrianglesPerFlush : 0);
  if (surface->antiAliasing_ == AntiAliasing::PostProcess) {
    std::string log;
    surface->smoothing_ =
        EdgeSmoothingPass::Build(surface->api_, ChooseEdgeSmoothingLayout(UsableCpus()), &log);
    // Edges drawn as they are beat no picture at all.
    if (!surface->smoothing_) {
      LogError("video: " + log + "; edges are not smoothed");
      surface->antiAliasing_ = AntiAliasing::Off;
    }
  }
  Log("video: anti-aliasing " + std::string(AntiAliasingName(surface->antiAliasing_)));
  std::string log;
  surface->copy_ = FrameCopy::Build(surface->api_, &log);
  if (!surface->copy_) {
    Report(error, "video: " + log);
    return nullptr;
  }
  return surface;
}

GlSurface::~GlSurface() {
  if (native_->context) {
    SDL_GL_MakeCurrent(native_->window, native_->context);
    FreeFrameBuffers();
    smoothing_.reset();
    copy_.reset();
    SDL_GL_DeleteContext(native_->context);
  }
  if (native_->window) SDL_DestroyWindow(native_->window);
  if (native_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t GlSurface::windowId() const { return SDL_GetWindowID(native_->window); }

glm::ivec2 GlSurface::drawableSize() const {
  glm::ivec2 size(0);
#ifdef __EMSCRIPTEN__
  // SDL reports its own idea of the canvas, which LimitPixelRatio may have changed.
  emscripten_get_canvas_element_size(kCanvas, &size.x, &size.y);
#else
  SDL_GL_GetDrawableSize(native_->window, &size.x, &size.y);
#endif
  return size;
}

void GlSurface::LimitPixelRatio() {
#ifdef __EMSCRIPTEN__
  if (emscripten_get_device_pixel_ratio() <= kMaxPixelRatio) return;
  // The window's size is the canvas's in CSS pixels.
  int width = 0, height = 0;
  SDL_GetWindowSize(native_->window, &width, &height);
  emscripten_set_canvas_element_size(kCanvas, static_cast<int>(width * kMaxPixelRatio),
                                     static_cast<int>(height * kMaxPixelRatio));
#endif
}

void GlSurface::Resize(int width, int height) { SDL_SetWindowSize(native_->window, width, height); }

void GlSurface::MakeCurrent() { SDL_GL_MakeCurrent(native_->window, native_->context); }

void GlSurface::BeginFrame(glm::ivec2 frameSize) {
  MakeCurrent();
  frameSize = glm::max(frameSize, glm::ivec2(1));
  if (frameSize != frameSize_) MakeFrameBuffers(frameSize);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glViewport(0, 0, frameSize_.x, frameSize_.y);
  resolved_ = false;
}

void GlSurface::EndScene() {
  if (antiAliasing_ != AntiAliasing::PostProcess) return;
  Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
}

void GlSurface::EndFrame() {
  // Not finished here: on a software renderer that costs a full-screen pass, and Present can
  // finish it straight onto the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlSurface::BindSceneTarget() {
  MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glViewport(0, 0, frameSize_.x, frameSize_.y);
}

void GlSurface::BindUiTarget() {
  MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, antiAliasing_ == AntiAliasing::PostProcess ? resolvedFbo_ : frameFbo_);
  glViewport(0, 0, frameSize_.x, frameSize_.y);
}

void GlSurface::Resolve() const {
  if (resolved_ || !resolvedFbo_) return;
  if (antiAliasing_ == AntiAliasing::PostProcess) {
    smoothing_->Draw(frameFbo_, frameColor_, resolvedFbo_, frameSize_);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFbo_);
    glBlitFramebuffer(0, 0, frameSize_.x, frameSize_.y, 0, 0, frameSize_.x, frameSize_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  resolved_ = true;
}

unsigned GlSurface::FinishedFrameBuffer() const { return resolvedFbo_ ? resolvedFbo_ : frameFbo_; }

unsigned GlSurface::FinishedColor() const { return resolvedFbo_ ? resolvedColor_ : frameColor_; }

Texture GlSurface::ReadPixels() const {
  Texture picture;
  picture.width = frameSize_.x;
  picture.height = frameSize_.y;
  picture.rgba.resize(static_cast<size_t>(frameSize_.x) * static_cast<size_t>(frameSize_.y) * 4);
  picture.version = 1;
  if (!frameFbo_) return picture;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFrameBuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frameSize_.x, frameSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(frameSize_.x) * 4;
  for (int y = 0; y < frameSize_.y / 2; ++y)
    std::swap_ranges(picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     picture.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     picture.rgba.begin() + static_cast<std::ptrdiff_t>((frameSize_.y - 1 - y) * row));
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

void GlSurface::Present() {
  SDL_GL_MakeCurrent(native_->window, native_->context);
  const glm::ivec2 target = drawableSize();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (!frameFbo_) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  } else if (!(target == frameSize_ && !resolved_ && FinishOntoWindow())) {
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, target.x, target.y);
    copy_->Draw(FinishedColor(), frameSize_, target);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(native_->window);
}

bool GlSurface::FinishOntoWindow() {
  // Smoothed frames are finished before their UI, and plain ones need a plain copy anyway.
  if (antiAliasing_ != AntiAliasing::Multisample) return false;
#ifdef __EMSCRIPTEN__
  // A canvas's buffer has no alpha, so never the multisampled frame's format: the attempt would
  // only leave a warning in the page's console.
  windowResolve_ = WindowResolve::Refused;
#endif
  if (windowResolve_ == WindowResolve::Refused) return false;
  const bool first = windowResolve_ == WindowResolve::Untried;
  // Errors left by earlier calls must not count as this blit's.
  if (first)
    while (glGetError() != GL_NO_ERROR) {
    }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, frameSize_.x, frameSize_.y, 0, 0, frameSize_.x, frameSize_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  if (first) {
    // GLES and older GL refuse to resolve between formats that differ, as the window's may.
    windowResolve_ = glGetError() == GL_NO_ERROR ? WindowResolve::Works : WindowResolve::Refused;
    if (windowResolve_ == WindowResolve::Refused)
      Log("video: the window cannot take a multisampled frame; frames are resolved before they are shown");
  }
  return windowResolve_ == WindowResolve::Works;
}

namespace {

// A colour texture of the frame's size attached to the bound frame buffer: the smoothing pass and
// the copy onto the window read it, filtered and clamped at the frame's border.
GLuint AttachColorTexture(glm::ivec2 size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return texture;
}

}  // namespace

void GlSurface::MakeFrameBuffers(glm::ivec2 size) {
  FreeFrameBuffers();
  frameSize_ = size;
  const bool multisampled = antiAliasing_ == AntiAliasing::Multisample;
  auto storage = [&](GLenum format) {
    if (multisampled) glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, format, size.x, size.y);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  };
  glGenFramebuffers(1, &frameFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  if (multisampled) {
    glGenRenderbuffers(1, &frameColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor_);
    storage(GL_RGBA8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor_);
  } else {
    frameColor_ = AttachColorTexture(size);
  }
  glGenRenderbuffers(1, &frameDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
  storage(GL_DEPTH24_STENCIL8);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogError("video: the frame buffer drawn into is incomplete");

  if (antiAliasing_ != AntiAliasing::Off) {
    glGenFramebuffers(1, &resolvedFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
    resolvedColor_ = AttachColorTexture(size);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      LogError("video: the resolved frame buffer is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlSurface::FreeFrameBuffers() {
  const GLuint framebuffers[] = {frameFbo_, resolvedFbo_};
  glDeleteFramebuffers(2, framebuffers);
  if (antiAliasing_ == AntiAliasing::Multisample) glDeleteRenderbuffers(1, &frameColor_);
  else glDeleteTextures(1, &frameColor_);
  glDeleteTextures(1, &resolvedColor_);
  glDeleteRenderbuffers(1, &frameDepth_);
  frameFbo_ = resolvedFbo_ = frameColor_ = frameDepth_ = resolvedColor_ = 0;
  frameSize_ = glm::ivec2(0);
}

}  // namespace engine
