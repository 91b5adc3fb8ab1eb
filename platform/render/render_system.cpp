/*
 * Draws the attached window once per render phase, through an engine hook held from construction
 * to destruction, and loads the quality levels ahead of the first drawn frame.
 */
#include "platform/render/render_system.h"

#include "platform/render/quality.h"
#include "platform/render/window.h"
#include "platform/scene/asset_database.h"

namespace engine::render {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Render, [this] { Run(); });
}

RenderSystem::~RenderSystem() { engine_.RemovePhaseHook(hook_); }

const SpriteShapes& RenderSystem::sprites() {
  if (!sprites_) sprites_ = SpriteShapes::LoadFrom(engine_.Service<AssetDatabase>());
  return *sprites_;
}

void RenderSystem::Run() {
  if (!window_ || !drawing_) return;
  static bool qualityRead = false;  // the levels are the process's, read once
  if (!qualityRead) {
    // Set before loading, so a missing or broken asset is not tried again every frame.
    qualityRead = true;
    QualitySettings::LoadFrom(engine_.Service<AssetDatabase>());
  }
  window_->Draw(engine_);
  ++framesDrawn_;
}

}  // namespace engine::render
