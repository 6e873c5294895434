#pragma once
// The two frame buffers the edge-smoothing pass works between, outside a surface: the picture as a
// texture in one, a plain colour target in the other. Deleted with the object.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/render/gl.h"

namespace tctest {

struct SmoothingFrames {
  GLuint frame = 0, frameBuffer = 0, target = 0, targetColor = 0;

  SmoothingFrames(const std::uint8_t* rgba, glm::ivec2 size) {
    glGenTextures(1, &frame);
    glBindTexture(GL_TEXTURE_2D, frame);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame, 0);
    glGenRenderbuffers(1, &targetColor);
    glBindRenderbuffer(GL_RENDERBUFFER, targetColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor);
  }
  SmoothingFrames(const SmoothingFrames&) = delete;
  SmoothingFrames& operator=(const SmoothingFrames&) = delete;
  ~SmoothingFrames() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteRenderbuffers(1, &targetColor);
    glDeleteTextures(1, &frame);
  }
};

}  // namespace tctest
