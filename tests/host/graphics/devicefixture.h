#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/graphics/adapter.h"
#include "host/graphics/device.h"
#include "support/colours.h"
#include "support/fakewindowsystem.h"

namespace host {

inline constexpr BlendState kNormalBlend = {true, BlendFactor::kSourceAlpha, BlendFactor::kInverseSourceAlpha};

/// Whether two ARGB colours differ by no more than rounding does.
inline testing::AssertionResult IsNear(uint32_t actual, uint32_t expected, int tolerance = 1) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>(actual >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) > tolerance) {
      return testing::AssertionFailure() << (testing::Message() << std::hex << actual << " is not " << expected);
    }
  }
  return testing::AssertionSuccess();
}

/// The real device with a black back buffer, inside a scene, and a projection that takes pixel coordinates.
class DeviceFixture : public testing::Test {
 protected:
  static constexpr int kSide = 64;

  struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
  };

  void SetUp() override {
    PresentParameters parameters{.windowed = true};
    ASSERT_EQ(Use<Graphics>().Adapters().at(0)->CreateDevice(DeviceType::kHardware, *window_, parameters, device_),
              Result::kOk);
    device_->BeginScene();
    ProjectPixels(kSide, kSide);
  }

  /// The engine's 2-D projection, with its half pixel.
  void ProjectPixels(float width, float height) {
    device_->SetTransform(Transform::kProjection,
                          {2 / width, 0, 0, 0, 0, -2 / height, 0, 0, 0, 0, 1, 0, -1 - 1 / width, 1 + 1 / height, 0, 1});
  }

  /// Clockwise.
  Result DrawQuad(Rect place, uint32_t colour, float z = 0.5f, float repeats = 1) {
    const auto corner = [&](float u, float v) {
      return Vertex{place.x + u * place.width, place.y + v * place.height, z, colour, u * repeats, v * repeats};
    };
    const Vertex quad[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    return device_->Draw({Primitive::kTriangleFan, VertexLayout::kColoured, quad, std::size(quad)});
  }

  static void Fill(Texture& texture, const std::vector<uint32_t>& pixels, CubeFace face = CubeFace::kPositiveX) {
    LockedPixels locked;
    ASSERT_EQ(texture.Lock(LockMode::kWrite, locked, face), Result::kOk);
    std::memcpy(locked.bits, pixels.data(), pixels.size() * sizeof(uint32_t));
    texture.Unlock();
  }

  std::shared_ptr<Texture> NewTexture(const TextureDesc& desc, const std::vector<uint32_t>& pixels = {}) {
    std::shared_ptr<Texture> texture;
    EXPECT_EQ(device_->CreateTexture(desc, texture), Result::kOk);
    if (!pixels.empty()) Fill(*texture, pixels);
    return texture;
  }

  uint32_t PixelAt(int x, int y) { return device_->ReadBackBuffer().at(y * kSide + x); }

  /// The box around all that is not black.
  Rect DrawnArea() {
    const std::vector<uint32_t> pixels = device_->ReadBackBuffer();
    int left = kSide, top = kSide, right = 0, bottom = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
      if (pixels[i] == kBlack) continue;
      left = std::min(left, i % kSide);
      right = std::max(right, i % kSide + 1);
      top = std::min(top, i / kSide);
      bottom = i / kSide + 1;
    }
    return right == 0 ? Rect() : Rect{left, top, right - left, bottom - top};
  }

  support::FakeWindowSystem desktop_;
  std::unique_ptr<Window> window_ = desktop_.OpenWindow("", {kSide, kSide}, {});
  std::unique_ptr<Device> device_;
};

}  // namespace host
