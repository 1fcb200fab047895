/*
 * Draws a preview scene through OSMesa's fixed-function OpenGL, to compare its speed and picture
 * with the program's own renderer. Making a reference flattens the meshes into triangle batches,
 * uploads the textures and sets all lasting GL state; drawing then only clears, replays the
 * batches and, for the smooth work, resolves the samples into the buffer. The difference is
 * measured on that buffer, so a frame must have been drawn first. GL calls act on the current
 * context, which is made current once, when the reference is made.
 */
#include "llvmpipe_reference.h"

// Must come before the GL headers, which otherwise leave out the prototypes of the framebuffer
// functions.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Triangles of one mesh that share a texture, with no index list: every vertex adds 3 position, 3
// normal, 4 colour and 2 texture floats. The four arrays must grow together, since one vertex
// count is used for them all.
struct Batch {
  Mat4 modelview;
  // Zero means untextured, and drawing then turns texturing off.
  GLuint texture = 0;
  bool wireframe = false;
  std::vector<float> positions, normals, colours, uvs;
};

Mat4 InverseTranslation(const Mat4& camera) {
  // The camera keeps its default orientation: only its position is undone.
  return TranslationMatrix({-camera.m[3][0], -camera.m[3][1], -camera.m[3][2]});
}

}  // namespace

struct LlvmpipeReference {
  OSMesaContext context = nullptr;
  // OSMesa draws into this memory by pointer, so it must keep its size and outlive the context.
  std::vector<unsigned char> buffer;
  int width = 0, height = 0;
  float background[3] = {0, 0, 0};
  std::vector<Batch> batches;
  std::vector<GLuint> textures;
  long triangles = 0;
  // The smooth work: a multisampled framebuffer, resolved each frame into a plain one and read
  // back into `buffer`, as our renderer leaves a resolved picture in its back surface.
  GLuint framebuffer = 0, colour = 0, depth = 0, resolved = 0, resolved_colour = 0;
};

// Also cleans up a reference given up half-way: without a context there are no GL objects, and
// zero names are ignored by the glDelete calls. Those calls act on the current context, so this
// reference's must be current. The context goes last, because the objects live in it.
void LlvmpipeReferenceDeleter::operator()(LlvmpipeReference* r) const {
  if (r->context) {
    if (!r->textures.empty()) glDeleteTextures(static_cast<GLsizei>(r->textures.size()), r->textures.data());
    if (r->framebuffer) {
      glDeleteFramebuffers(1, &r->framebuffer);
      glDeleteFramebuffers(1, &r->resolved);
      const GLuint buffers[3] = {r->colour, r->depth, r->resolved_colour};
      glDeleteRenderbuffers(3, buffers);
    }
    OSMesaDestroyContext(r->context);
  }
  delete r;
}

// Returns null when the context, the 4-sample framebuffer or the resolved one cannot be had; the
// deleter then releases what was already made.
std::unique_ptr<LlvmpipeReference, LlvmpipeReferenceDeleter> MakeLlvmpipeReference(const PreviewState& s,
                                                                                 LlvmpipeWork work) {
  std::unique_ptr<LlvmpipeReference, LlvmpipeReferenceDeleter> r(new LlvmpipeReference);
  r->width = s.device.surface.width;
  r->height = s.device.surface.height;
  // A 24-bit depth buffer with no stencil or accumulation buffer. The RGBA byte order is what
  // LlvmpipeDifference expects.
  r->context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (!r->context) return nullptr;
  r->buffer.resize(static_cast<size_t>(r->width) * r->height * 4);
  if (!OSMesaMakeCurrent(r->context, r->buffer.data(), GL_UNSIGNED_BYTE, r->width, r->height)) return nullptr;
  const bool smooth = work == LlvmpipeWork::smooth;
  if (smooth) {
    glGenFramebuffers(1, &r->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, r->framebuffer);
    glGenRenderbuffers(1, &r->colour);
    glBindRenderbuffer(GL_RENDERBUFFER, r->colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, r->width, r->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r->colour);
    glGenRenderbuffers(1, &r->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, r->depth);
    // Depth needs the same sample count as colour, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, r->width, r->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r->depth);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // GL may give more samples than were asked for, which would make the comparison unequal, so
    // anything but 4 is refused.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || samples != 4) return nullptr;
    glEnable(GL_MULTISAMPLE);
    // glReadPixels cannot read a multisampled framebuffer, so each frame is first resolved into
    // this single-sample one.
    glGenFramebuffers(1, &r->resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, r->resolved);
    glGenRenderbuffers(1, &r->resolved_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, r->resolved_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, r->width, r->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r->resolved_colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return nullptr;
    // Drawing clears and draws into whatever is bound, so the multisampled framebuffer has to be
    // left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, r->framebuffer);
  }
  r->background[0] = ((s.background >> 16) & 0xFF) / 255.0f;
  r->background[1] = ((s.background >> 8) & 0xFF) / 255.0f;
  r->background[2] = (s.background & 0xFF) / 255.0f;

  // Keyed by texture address, so a texture used by several meshes is uploaded once.
  std::map<const Texture*, GLuint> uploaded;
  const Mat4 view = InverseTranslation(WorldTransform(*s.camera));
  Mat4 flip;  // left-handed to OpenGL's right-handed eye space
  flip.m[2][2] = -1;
  for (const Frame* f : s.part_frames) {
    // Points are row vectors here, so the product reads left to right: mesh to world, world to
    // camera, then the flip of z.
    const Mat4 modelview = WorldTransform(*f) * view * flip;
    for (const auto& mesh : f->visuals) {
      // Grouping by texture changes the order of the faces. The depth test and the alpha test,
      // with no blending, keep the picture from depending on that order.
      std::map<const Texture*, Batch> by_texture;
      for (const Face& face : mesh->faces) {
        const FaceCorner* c = mesh->corners.data() + face.first_corner;
        const Vec3 p0 = mesh->points[c[0].point];
        Vec3 n{};
        // Adding up the cross products of the fan weights each triangle by its area, so a
        // degenerate one adds nothing to the normal.
        for (int i = 1; i + 1 < face.corner_count; ++i)
          n = n + Cross(mesh->points[c[i].point] - p0, mesh->points[c[i + 1].point] - p0);
        n = Normalized(n);
        const Texture* tex = face.texture.get();
        Batch& b = by_texture[tex];
        b.modelview = modelview;
        b.wireframe = mesh->quality == RenderQuality::wireframe;
        const float col[4] = {((face.color >> 16) & 0xFF) / 255.0f, ((face.color >> 8) & 0xFF) / 255.0f,
                              (face.color & 0xFF) / 255.0f, 1};
        // The face becomes a fan around corner 0: four corners give the triangles 0 1 2 and 0 2 3.
        for (int i = 1; i + 1 < face.corner_count; ++i) {
          ++r->triangles;
          for (int k : {0, i, i + 1}) {
            const Vec3 p = mesh->points[c[k].point];
            // A negative index means the corner has no normal of its own and takes the face's.
            const Vec3 nn = c[k].normal >= 0 ? Normalized(mesh->normals[c[k].normal]) : n;  // as ours, both looks
            b.positions.insert(b.positions.end(), {p.x, p.y, p.z});
            b.normals.insert(b.normals.end(), {nn.x, nn.y, nn.z});
            b.colours.insert(b.colours.end(), col, col + 4);
            // GL puts the first uploaded row at t = 0, so turning v over makes v = 1 meet the
            // first texel row.
            b.uvs.insert(b.uvs.end(), {c[k].u, 1 - c[k].v});
          }
        }
      }
      for (auto& [tex, batch] : by_texture) {
        if (tex) {
          auto it = uploaded.find(tex);
          if (it == uploaded.end()) {
            std::vector<uint8_t> rgba(static_cast<size_t>(tex->width) * tex->height * 4);
            for (size_t i = 0; i < tex->texels.size(); ++i) {
              const uint32_t t = tex->texels[i];
              rgba[4 * i] = (t >> 16) & 0xFF;
              rgba[4 * i + 1] = (t >> 8) & 0xFF;
              rgba[4 * i + 2] = t & 0xFF;
              // The transparent colour becomes alpha 0, which the alpha test later drops. The
              // comparison is on the whole 32-bit texel.
              rgba[4 * i + 3] = tex->decal_transparency && t == tex->transparent_color ? 0 : 255;
            }
            GLuint id = 0;
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
            // Clamping stops linear filtering from mixing in texels of the opposite edge.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            // Has to follow the upload: the mipmap filter treats a texture without its smaller
            // levels as incomplete.
            if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
            r->textures.push_back(id);
            it = uploaded.emplace(tex, id).first;
          }
          batch.texture = it->second;
        }
        r->batches.push_back(std::move(batch));
      }
    }
  }

  glViewport(0, 0, r->width, r->height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const float aspect = static_cast<float>(r->width) / r->height;
  // The near plane is 1 wide at distance 1, a horizontal field of about 53 degrees. At 800 x 600
  // the vertical limits are 0.375 either way.
  glFrustum(-0.5, 0.5, -0.5 / aspect, 0.5 / aspect, 1, 500);  // the field across the wider side
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With these lights a vertex gets its colour times 0.7 plus the cosine to the light, clipped at
  // 1. A cosine of 0.2 gives 0.9, and from 0.3 on the colour is at full strength.
  const GLfloat ambient[4] = {0.7f, 0.7f, 0.7f, 1}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
  const GLfloat towards_light[4] = {0, 0, 1, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, black);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, black);
  // A fourth component of 0 makes this a direction. GL transforms it by the modelview matrix of
  // the moment, so it is set while that is the identity; the light then stays with the viewer when
  // the stand turns.
  glLightfv(GL_LIGHT0, GL_POSITION, towards_light);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // Lighting ignores vertex colours unless they are made to drive the material, as here.
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // clockwise on screen is the front, as in the scene
  glCullFace(GL_BACK);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Nearest filtering gives alpha 0 or 1 only, but linear filtering gives values between them at
  // the rim of a transparent area, and the cut falls half-way.
  glAlphaFunc(GL_GREATER, 0.5f);
  glEnable(GL_ALPHA_TEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // The arrays stay enabled for every batch, so untextured batches need texture coordinates as
  // well.
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  return r;
}

void DrawLlvmpipeReference(LlvmpipeReference& r) {
  glClearColor(r.background[0], r.background[1], r.background[2], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Batch& b : r.batches) {
    // The translation sits in the last row of the row-major matrix, which is the memory layout GL
    // expects of its column-major ones, so no transpose is needed.
    glLoadMatrixf(&b.modelview.m[0][0]);
    if (b.texture) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, b.texture);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    glPolygonMode(GL_FRONT_AND_BACK, b.wireframe ? GL_LINE : GL_FILL);
    glVertexPointer(3, GL_FLOAT, 0, b.positions.data());
    glNormalPointer(GL_FLOAT, 0, b.normals.data());
    glColorPointer(4, GL_FLOAT, 0, b.colours.data());
    glTexCoordPointer(2, GL_FLOAT, 0, b.uvs.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.positions.size() / 3));
  }
  if (r.framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.resolved);
    // Blitting from 4 samples to 1 resolves them into one colour per pixel. The two rectangles
    // must be of equal size for this.
    glBlitFramebuffer(0, 0, r.width, r.height, 0, 0, r.width, r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.resolved);
    glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, r.buffer.data());
    // Bound again so that the next frame's clear and triangles go to the multisampled framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
  }
  // Waits until the frame is really drawn, so the time taken covers the rendering and not just the
  // queueing of commands.
  glFinish();
}

long LlvmpipeTriangles(const LlvmpipeReference& r) { return r.triangles; }

// The share of pixels, from 0 to 1, that differ clearly. Pictures of different sizes count as
// wholly different.
double LlvmpipeDifference(const LlvmpipeReference& r, const BackSurface& ours) {
  if (ours.width != r.width || ours.height != r.height) return 1;
  long differ = 0;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      // OSMesa's rows run bottom-up.
      const unsigned char* g = r.buffer.data() + (static_cast<size_t>(r.height - 1 - y) * r.width + x) * 4;
      const uint32_t o = ours.pixels[static_cast<size_t>(y) * r.width + x];
      const int d = std::max({std::abs(g[0] - static_cast<int>((o >> 16) & 0xFF)),
                              std::abs(g[1] - static_cast<int>((o >> 8) & 0xFF)), std::abs(g[2] - static_cast<int>(o & 0xFF))});
      // The channel that is furthest off decides: 100 against 124 still counts as equal, 100
      // against 125 does not.
      differ += d > 24;
    }
  return static_cast<double>(differ) / (static_cast<double>(r.width) * r.height);
}

// Returns an empty string when the set-up is as wanted. It needs a current context for the
// renderer's name, and Reference calls it after a first frame so that any thread started by
// drawing is there to be found.
std::string LlvmpipeSetUpProblem() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer || !std::strstr(renderer, "llvmpipe"))
    return std::string("OSMesa renders with ") + (renderer ? renderer : "an unknown renderer") + ", not llvmpipe";
  // With LP_NUM_THREADS=0 llvmpipe rasterises in the calling thread and starts no threads
  // of its own.
  std::error_code error;
  // If the folder cannot be opened, the iterator equals the end and the loop does not run; the
  // check of error after it reports that case.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("llvmpipe", 0) == 0)
      return "llvmpipe runs a rasteriser thread (" + name + "): LP_NUM_THREADS=0 did not take effect";
  }
  if (error) return "cannot list the threads in /proc/self/task to check LP_NUM_THREADS=0";
  return {};
}
