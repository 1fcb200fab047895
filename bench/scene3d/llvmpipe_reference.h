#pragma once
// Mesa's software OpenGL (llvmpipe through OSMesa, rasterising in the calling thread:
// LP_NUM_THREADS=0, set before OSMesa starts) drawing the same triangles as the scene, with
// the same lights, textures, decal transparency and culling: the yard stick of the render
// benchmark. The classic look's work is one sample a pixel and nearest texels; the smooth
// look's is 4x multisampling, mipmapped textures with linear filtering between levels and
// corner normals.

#include <memory>
#include <string>

#include "preview3d/preview_state.h"

struct LlvmpipeReference;
struct LlvmpipeReferenceDeleter {
  void operator()(LlvmpipeReference* r) const;
};

enum class LlvmpipeWork { classic, smooth };

// Null when OSMesa cannot make the context (or, for the smooth work, its multisampled buffers).
std::unique_ptr<LlvmpipeReference, LlvmpipeReferenceDeleter> MakeLlvmpipeReference(
    const PreviewState& s, LlvmpipeWork work = LlvmpipeWork::classic);
void DrawLlvmpipeReference(LlvmpipeReference& r);
long LlvmpipeTriangles(const LlvmpipeReference& r);
// The share of pixels (0..1) of the last reference picture that differ from `ours` by more
// than 24 in any channel: a check that both draw the same scene.
double LlvmpipeDifference(const LlvmpipeReference& r, const BackSurface& ours);
// Why the reference is not what it should be (not llvmpipe, or running threads of its own
// although LP_NUM_THREADS=0), after a first draw; empty when it is.
std::string LlvmpipeSetUpProblem();
