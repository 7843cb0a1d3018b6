// An engine with the renderer's device made; a test using it is skipped where no OpenGL ES 3.0
// context can be had (no GPU and no software renderer).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_service.h"
#include "support/engine_fixture.h"

namespace vetla::test {

class GlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    render = RenderService::of(engine.get());
    std::string error;
    if (!render || !render->ensureDevice(error)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
  }
  RenderService* render = nullptr;
};

}  // namespace vetla::test
