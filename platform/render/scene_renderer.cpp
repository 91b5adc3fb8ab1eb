/*
 * Draws a DrawList with OpenGL. Render fills a shadow map from the light, draws sky, shapes,
 * particles, sprites, world canvases and debug lines into an off-screen target at the quality's
 * resolution, copies that to the window and puts the screen interface on top. Impl owns the GL
 * objects: programs and meshes are made once, targets are rebuilt when size or samples change, and
 * streams are refilled while drawing. The passes share GL state, so their order matters. The GL
 * context must be current for construction, drawing, reading and destruction.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/render/gl.h"
#include "platform/render/shaders.h"

namespace engine::render {

namespace {

// Returns a shader that the caller must delete. On failure the log is read before the shader is
// deleted, since it goes with it, and the name serves only the error text.
GLuint Compile(GLenum kind, const char* source, const char* name) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("renderer: the ") + name + " shader does not compile: " + log);
  }
  return s;
}

// Owns one GL program. Id 0 means empty, and declaring the moves rules out copies, so an id is
// never deleted twice.
class Program {
 public:
  Program() = default;
  Program(const char* vs, const char* fs, const char* name) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // The linked program no longer needs the shader objects. Deleting an attached shader only
    // marks it, and it goes when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(id_, sizeof log, nullptr, log);
      throw std::runtime_error(std::string("renderer: the ") + name + " program does not link: " + log);
    }
  }
  ~Program() {
    if (id_) glDeleteProgram(id_);
  }
  Program(Program&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  Program& operator=(Program&& o) noexcept {
    // The old id moves into the source and is deleted with it. In Impl's constructor the source is
    // a temporary that receives 0, so nothing is deleted.
    std::swap(id_, o.id_);
    return *this;
  }
  void Use() const { glUseProgram(id_); }
  // Gives -1 for a name the linked program does not use, and GL silently ignores writes to -1. A
  // misspelt uniform therefore raises no error.
  GLint At(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// The Set functions write to the program in use, so Use must come first. glm stores columns one
// after another as GL expects, hence no transposing.
void Set(GLint at, const Matrix4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]); }
void Set(GLint at, const Vector3& v) { glUniform3f(at, v.x, v.y, v.z); }
void Set(GLint at, float f) { glUniform1f(at, f); }
void Set(GLint at, int i) { glUniform1i(at, i); }
Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
// For colours that must stay within 0..1; Rgb passes brighter values through unchanged.
Vector3 Rgb01(const Color& c) { return glm::clamp(Rgb(c), Vector3(0), Vector3(1)); }

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  bool closed = true;  // culled on its back; planes and quads are two-sided
};

// An off-screen colour + depth buffer, multisampled or not.
struct Target {
  // Id 0 means not created. Colour and depth are renderbuffers, which shaders cannot sample, so
  // the picture leaves a target by blitting.
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Clearing the ids makes a second Release harmless and lets Ensure see that the target has to
    // be built again.
    fbo = color = depth = 0;
    width = height = samples = 0;
  }
  void Ensure(int w, int h, int s, bool withDepth) {
    // Called every frame, so an unchanged request costs nothing. withDepth is not compared; a
    // target must be asked for with the same value each time.
    if (fbo && w == width && h == height && s == samples) return;
    Release();
    width = w;
    height = h;
    samples = s;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    auto attach = [&](GLuint& buffer, GLenum format, GLenum attachment) {
      glGenRenderbuffers(1, &buffer);
      glBindRenderbuffer(GL_RENDERBUFFER, buffer);
      if (s > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, w, h);
      else
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    if (withDepth) attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("renderer: the off-screen buffer is incomplete");
  }
};

// A square depth texture seen from the light, filled by the shadow pass and sampled by the lit
// program. It is kept until the quality asks for another size.
struct ShadowMap {
  GLuint fbo = 0, texture = 0;
  int size = 0;
  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (texture) glDeleteTextures(1, &texture);
    fbo = texture = 0;
    size = 0;
  }
  void Ensure(int s) {
    if (fbo && s == size) return;
    Release();
    size = s;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Together with the compare mode below, linear filtering blends the results of neighbouring
    // comparisons, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns whether the reference depth is less than or equal to the stored one,
    // not the depth itself, so the shader needs a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, and some GL versions count the framebuffer as incomplete
    // unless both colour buffers are switched off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("renderer: the shadow map is incomplete");
  }
};

// A vertex buffer refilled every frame.
struct Stream {
  GLuint vao = 0, vbo = 0;
  void Release() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vbo = 0;
  }
};

// Negative when the model mirrors an odd number of axes: scale (-1,1,1) gives -1, while (-1,-1,1)
// gives 1 and turns like an unmirrored shape.
float Determinant3(const Matrix4& m) { return glm::determinant(glm::mat3(m)); }

// What the lit and shadow programs read per shape.
struct Instance {
  // Copied to the GPU as it lies in memory. DrawShapes repeats the offsets in floats: model 0,
  // color 16, emission 20, normal 24. A change of order or size must be made there too.
  float model[16];
  float color[4];
  float emission[4];  // w: receives shadows
  float normal[9];
};
// 16 + 4 + 4 + 9 floats, or 132 bytes, with no padding between instances.
static_assert(sizeof(Instance) == 33 * sizeof(float));

Instance InstanceOf(const MeshDraw& d) {
  Instance in{};
  std::memcpy(in.model, &d.model[0][0], sizeof in.model);
  in.color[0] = d.color.r;
  in.color[1] = d.color.g;
  in.color[2] = d.color.b;
  in.color[3] = d.color.a;
  in.emission[0] = d.emission.r;
  in.emission[1] = d.emission.g;
  in.emission[2] = d.emission.b;
  in.emission[3] = d.receiveShadows ? 1.0f : 0.0f;
  // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 halves
  // the normal's x, where the model matrix itself would double it and tilt the normal.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(d.model)));
  std::memcpy(in.normal, &n[0][0], sizeof in.normal);
  return in;
}

}  // namespace

struct SceneRenderer::Impl {
  Program lit, depth, sky, particle, ui;
  // Indexed by the value of PrimitiveType, so the enumerators must run from 0 to kPrimitiveCount -
  // 1 without gaps.
  std::array<GpuMesh, kPrimitiveCount> meshes;
  // scene is the multisampled target, used only with anti-aliasing; resolve has single samples and
  // is the source of the copy to the window.
  Target scene, resolve;
  ShadowMap shadow;
  Stream particles, uiStream;
  // The sky reads no vertex attributes, but the core profile still wants a vertex array bound for
  // a draw.
  GLuint emptyVao = 0;
  GLuint instances = 0;
  GLuint atlas = 0;
  // Borrowed, never deleted here. When null, atlas stays 0.
  const FontAtlas* font = nullptr;

  Impl() {
    lit = Program(shaders::kLitVertex, shaders::kLitFragment, "lit");
    depth = Program(shaders::kDepthVertex, shaders::kDepthFragment, "shadow");
    sky = Program(shaders::kSkyVertex, shaders::kSkyFragment, "sky");
    particle = Program(shaders::kParticleVertex, shaders::kParticleFragment, "particle");
    ui = Program(shaders::kUiVertex, shaders::kUiFragment, "interface");
    glGenBuffers(1, &instances);
    for (int i = 0; i < kPrimitiveCount; ++i) Upload(static_cast<PrimitiveType>(i));
    glGenVertexArrays(1, &emptyVao);
    // Ten floats a vertex: position 3, corner 2, size 1, colour 4. Render packs the particles in
    // this order.
    MakeStream(particles, {{0, 3}, {1, 2}, {2, 1}, {3, 4}}, 10);
    // Also ten floats, 3 + 2 + 4 + 1, which has to match the layout of UiVertex.
    MakeStream(uiStream, {{0, 3}, {1, 2}, {2, 4}, {3, 1}}, 10);
    font = FontAtlas::Default();
    if (font) {
      glGenTextures(1, &atlas);
      glBindTexture(GL_TEXTURE_2D, atlas);
      // The atlas has one byte a pixel. With the default alignment of 4, a width of 510 would be
      // read as rows of 512 bytes and the glyphs would come out sheared.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   font->pixels().data());
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
  }

  ~Impl() {
    for (auto& m : meshes) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
      glDeleteVertexArrays(1, &m.vao);
    }
    scene.Release();
    resolve.Release();
    shadow.Release();
    particles.Release();
    uiStream.Release();
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteBuffers(1, &instances);
    if (atlas) glDeleteTextures(1, &atlas);
  }

  // Fills the mesh's vertex array: locations 0 and 1 read the shape's own vertices, 2 to 10 the
  // instance data. DrawShapes sets the pointers for the latter, so the array cannot be drawn
  // without it.
  void Upload(PrimitiveType type) {
    const MeshData data = BuildPrimitive(type);
    GpuMesh& m = meshes[static_cast<int>(type)];
    m.closed = type != PrimitiveType::Plane && type != PrimitiveType::Quad;
    m.count = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array records the index buffer, so this bind must come while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    for (GLuint a = 2; a <= 10; ++a) {
      glEnableVertexAttribArray(a);
      // Advances once per instance rather than once per vertex, so all vertices of a shape share
      // its matrix and colours.
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  }

  // Draws shapes in as few calls as there are runs of the same mesh and
  // facing; the order is kept within and between runs.
  int DrawShapes(const std::vector<const MeshDraw*>& draws) {
    // Returns the number of draw calls. The caller chooses program, depth and blending beforehand;
    // culling and front face are changed here and left as the last run set them.
    if (draws.empty()) return 0;
    std::vector<Instance> data;
    data.reserve(draws.size());
    for (const MeshDraw* d : draws) data.push_back(InstanceOf(*d));
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // All instances go up in one upload, and each run then reads its part by offset.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Instance)), data.data(), GL_STREAM_DRAW);
    int calls = 0;
    std::size_t i = 0;
    // Each pass finds the run i..j-1 and draws it in one call. Box, Box, mirrored Box, Sphere
    // takes three calls; Box, Sphere, Box also takes three, which is why solid shapes are sorted
    // by mesh first.
    while (i < draws.size()) {
      const PrimitiveType mesh = draws[i]->mesh;
      const bool flipped = Determinant3(draws[i]->model) < 0;
      std::size_t j = i + 1;
      while (j < draws.size() && draws[j]->mesh == mesh && (Determinant3(draws[j]->model) < 0) == flipped) ++j;
      const GpuMesh& m = meshes[static_cast<int>(mesh)];
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instances);
      // Byte offset into the instance buffer, counted from the run's first shape. For i = 2 and
      // floats = 16 it is 2 * 132 + 64 = 328.
      auto at = [&](std::size_t floats) {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(i * sizeof(Instance) + floats * sizeof(float)));
      };
      constexpr GLsizei stride = sizeof(Instance);
      for (GLuint c = 0; c < 4; ++c) glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(c * 4));
      glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(16));
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(20));
      // A matrix attribute takes one location per column: 2 to 5 for the model, 8 to 10 for the
      // normals.
      for (GLuint c = 0; c < 3; ++c) glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, at(24 + c * 3));
      if (m.closed) {
        glEnable(GL_CULL_FACE);
        // Mirroring reverses how triangles turn on screen. Without the switch a mirrored box would
        // lose its front faces and show the inside of its back ones.
        glFrontFace(flipped ? GL_CCW : GL_CW);
      } else {
        glDisable(GL_CULL_FACE);
      }
      glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
      ++calls;
      i = j;
    }
    return calls;
  }

  // Float attributes (location, components) packed in order, `stride` floats a vertex.
  static void MakeStream(Stream& s, std::initializer_list<std::pair<int, int>> attributes, int stride) {
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // Counts floats, not bytes. For the interface stream the attributes start at bytes 0, 12, 20
    // and 36 of a 40-byte vertex.
    int offset = 0;
    for (auto [location, count] : attributes) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride * sizeof(float),
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
      offset += count;
    }
    glBindVertexArray(0);
  }

};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
SceneRenderer::~SceneRenderer() = default;

const GlyphSource* SceneRenderer::font() const { return impl_->font; }

// Draws one frame into the window's framebuffer and counts the work in stats_, which starts afresh
// each call. Without a camera only the sky and the screen canvases appear.
void SceneRenderer::Render(const DrawList& draw, const QualityLevel& quality, int width, int height) {
  Impl& g = *impl_;
  stats_ = {};
  width = std::max(width, 1);
  height = std::max(height, 1);
  // A 1280 x 720 window at scale 0.75 gives a scene of 960 x 540. At least one pixel remains, as
  // an empty buffer would be incomplete.
  const int sw = std::max(1, static_cast<int>(std::lround(width * quality.resolutionScale)));
  const int sh = std::max(1, static_cast<int>(std::lround(height * quality.resolutionScale)));
  stats_.sceneWidth = sw;
  stats_.sceneHeight = sh;
  const Environment& env = draw.environment;
  const View& view = draw.view;

  // ---- shadow map
  const bool shadows = draw.hasCamera && quality.shadows && draw.light.shadows != LightShadows::None &&
                       draw.light.shadowStrength > 0;
  stats_.shadows = shadows;
  Matrix4 shadowMatrix(1.0f);
  if (shadows) {
    g.shadow.Ensure(quality.shadowResolution);
    shadowMatrix = ShadowViewProjection(view, draw.light.direction, quality.shadowDistance, 60, quality.shadowResolution);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadow.fbo);
    glViewport(0, 0, g.shadow.size, g.shadow.size);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writing must be on or the old shadows would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 2.0f);
    g.depth.Use();
    Set(g.depth.At("uShadowMatrix"), shadowMatrix);
    // The map holds no partial shadow, so alpha decides: 0.5 casts a full shadow, 0.49 none.
    std::vector<const MeshDraw*> casters;
    for (const MeshDraw& d : draw.meshes)
      if (d.castShadows && d.color.a >= 0.5f) casters.push_back(&d);
    std::stable_sort(casters.begin(), casters.end(),
                     [](const MeshDraw* a, const MeshDraw* b) { return a->mesh < b->mesh; });
    // Both faces cast: planes and quads have only one.
    stats_.drawCalls += g.DrawShapes(casters);
    glDisable(GL_CULL_FACE);
    // Left on, the offset would also shift the depths of the scene below.
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // ---- the 3D scene
  const bool multisample = quality.antiAliasing > 0;
  // Needed with or without anti-aliasing: the scene is either resolved into it or drawn straight
  // into it.
  g.resolve.Ensure(sw, sh, 0, true);
  if (multisample) g.scene.Ensure(sw, sh, quality.antiAliasing, true);
  const Target& target = multisample ? g.scene : g.resolve;
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, sw, sh);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);

  // Sky.
  {
    const SkyColors skyColors = SkyOf(env);
    // An orthographic view has no field of view to spread the sky over, so 60 degrees is used.
    const float fov = view.orthographic ? 60.0f : view.fieldOfView;
    // Half the view's height and width at distance 1. For 60 degrees and an aspect of 2, ty is
    // about 0.577 and tx about 1.155.
    const float ty = std::tan(fov * 0.5f * kDeg2Rad), tx = ty * view.aspect;
    // The sky neither tests nor writes depth, so whatever is drawn later covers it at any
    // distance.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    g.sky.Use();
    Set(g.sky.At("uRight"), view.right * tx);
    Set(g.sky.At("uUp"), view.up * ty);
    Set(g.sky.At("uForward"), view.forward);
    Set(g.sky.At("uTop"), Rgb(skyColors.top));
    Set(g.sky.At("uHorizon"), Rgb(skyColors.horizon));
    Set(g.sky.At("uBottom"), Rgb(skyColors.bottom));
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }

  // Shared by the lit and particle programs so both fade alike; the program passed must be in use.
  // Mode -1 stands for no fog.
  auto setFog = [&](const Program& p) {
    Set(p.At("uFogMode"), env.fog ? static_cast<int>(env.fogMode) : -1);
    Set(p.At("uFogColor"), Rgb(env.fogColor));
    Set(p.At("uFogParams"), Vector3(env.fogStartDistance, env.fogEndDistance, env.fogDensity));
  };

  if (draw.hasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const Program& p = g.lit;
    p.Use();
    Set(p.At("uViewProjection"), view.viewProjection);
    Set(p.At("uView"), view.view);
    Set(p.At("uShadowMatrix"), shadowMatrix);
    Set(p.At("uLightDirection"), Normalized(draw.light.direction));
    Set(p.At("uLightColor"), Rgb(draw.light.color) * std::max(draw.light.intensity, 0.0f));
    Set(p.At("uAmbient"), Rgb(env.ambientColor));
    Set(p.At("uShadowTint"), Rgb01(env.subtractiveShadowColor));
    Set(p.At("uShadowStrength"), shadows ? draw.light.shadowStrength : 0.0f);
    // 3 for soft shadows, 1 for hard ones and 0 when there is no map to read.
    Set(p.At("uShadowTaps"), shadows ? (draw.light.shadows == LightShadows::Soft ? 3 : 1) : 0);
    // The size of one shadow texel in texture coordinates, for example 1/2048.
    Set(p.At("uShadowTexel"), shadows ? 1.0f / g.shadow.size : 0.0f);
    Set(p.At("uShadowMap"), 0);
    setFog(p);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? g.shadow.texture : 0);
    // Solid shapes grouped by mesh, then blended ones from the back.
    glDepthMask(GL_TRUE);
    // Alpha of 1 or more is solid and anything between 0 and 1 is blended. Shapes at 0 or below
    // are neither drawn nor counted.
    std::vector<const MeshDraw*> solid, blended;
    for (const MeshDraw& d : draw.meshes) {
      if (d.color.a >= 1)
        solid.push_back(&d);
      else if (d.color.a > 0)
        blended.push_back(&d);
    }
    std::stable_sort(solid.begin(), solid.end(), [](const MeshDraw* a, const MeshDraw* b) { return a->mesh < b->mesh; });
    stats_.drawCalls += g.DrawShapes(solid);
    if (!blended.empty()) {
      // Distance along the view direction, measured at the shape's origin (the fourth matrix
      // column), so large overlapping shapes are ordered by their origins alone.
      auto depthOf = [&](const MeshDraw* d) { return glm::dot(Vector3(d->model[3]) - view.position, view.forward); };
      std::stable_sort(blended.begin(), blended.end(),
                       [&](const MeshDraw* a, const MeshDraw* b) { return depthOf(a) > depthOf(b); });
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Blended shapes are still hidden by solid ones but write no depth, so one does not cut out
      // another behind it.
      glDepthMask(GL_FALSE);
      stats_.drawCalls += g.DrawShapes(blended);
    }
    stats_.shapes = static_cast<int>(solid.size() + blended.size());
    glDisable(GL_CULL_FACE);

    // Particles.
    if (!draw.particles.empty()) {
      std::vector<const ParticleDraw*> order;
      order.reserve(draw.particles.size());
      for (const auto& pd : draw.particles) order.push_back(&pd);
      auto depthOf = [&](const ParticleDraw* d) { return glm::dot(d->position - view.position, view.forward); };
      std::stable_sort(order.begin(), order.end(),
                       [&](const ParticleDraw* a, const ParticleDraw* b) { return depthOf(a) > depthOf(b); });
      std::vector<float> v;
      // Six corners of ten floats for each particle.
      v.reserve(order.size() * 60);
      // Two triangles sharing a diagonal. The corners run from -0.5 to 0.5, so the square is
      // centred on the particle's position.
      static const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                          {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
      for (const ParticleDraw* d : order)
        for (const auto& c : corners)
          v.insert(v.end(), {d->position.x, d->position.y, d->position.z, c[0], c[1], d->size, d->color.r, d->color.g,
                             d->color.b, d->color.a});
      const Program& pp = g.particle;
      pp.Use();
      Set(pp.At("uViewProjection"), view.viewProjection);
      Set(pp.At("uView"), view.view);
      Set(pp.At("uRight"), view.right);
      Set(pp.At("uUp"), view.up);
      setFog(pp);
      // Set again because the blended pass above, which also sets this state, is skipped when no
      // shape is transparent.
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glBindVertexArray(g.particles.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.particles.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 10));
      ++stats_.drawCalls;
      stats_.particles = static_cast<int>(order.size());
    }
  }

  // Draws each canvas as one call, in list order. `first` is an extra batch placed beneath them,
  // used for the sprites.
  auto drawUi = [&](const std::vector<CanvasDraw>& batches, const Matrix4& matrix,
                    const std::vector<UiVertex>* first = nullptr) {
    if (batches.empty() && (!first || first->empty())) return;
    const Program& p = g.ui;
    p.Use();
    Set(p.At("uMatrix"), matrix);
    Set(p.At("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays as the caller left it: on for world canvases, which shapes can hide, and
    // off for screen canvases.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(g.uiStream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiStream.vbo);
    auto batch = [&](const std::vector<UiVertex>& vertices) {
      static_assert(sizeof(UiVertex) == 10 * sizeof(float));
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                   GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
      ++stats_.drawCalls;
    };
    if (first && !first->empty()) {
      batch(*first);
      // A sprite is two triangles, hence six vertices.
      stats_.sprites += static_cast<int>(first->size() / 6);
    }
    for (const CanvasDraw& b : batches) {
      batch(b.vertices);
      stats_.uiTriangles += static_cast<int>(b.vertices.size() / 3);
    }
  };
  // The scene's sprites, then its world-space canvases.
  if (draw.hasCamera) drawUi(draw.worldCanvases, view.viewProjection, &draw.sprites);

  // Debug lines, over everything of the scene.
  if (draw.hasCamera && !draw.lines.empty()) {
    const Program& p = g.ui;
    p.Use();
    // Set here as well, since drawUi returns early when there are no sprites or world canvases.
    Set(p.At("uMatrix"), view.viewProjection);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(g.uiStream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiStream.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.lines.size() * sizeof(UiVertex)), draw.lines.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(draw.lines.size()));
    ++stats_.drawCalls;
    if (depthTest) glEnable(GL_DEPTH_TEST);
  }

  // ---- up to the framebuffer, then the screen-space interface on top
  if (multisample) {
    // A multisampled blit may not change the size, so samples are resolved at scene size first and
    // the scaling is left to the next blit.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolve.fbo);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolve.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // At equal sizes nearest copies pixels exactly; otherwise linear smooths the enlarged picture.
  glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sw == width && sh == height ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // From here on drawing uses the window's full resolution, so the interface stays sharp at a low
  // resolution scale.
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // Screen canvases are laid out in the interface's screen pixels.
  const float uw = static_cast<float>(std::max(ui::Screen::width(), 1)),
              uh = static_cast<float>(std::max(ui::Screen::height(), 1));
  Matrix4 screen(1.0f);
  // Maps 0..uw to -1..1: with uw = 1920, x = 960 becomes 960 * 2 / 1920 - 1 = 0. y runs the same
  // way, with 0 at the bottom.
  screen[0][0] = 2 / uw;
  screen[1][1] = 2 / uh;
  screen[2][2] = 0;  // flat: every triangle at depth 0
  screen[3][0] = -1;
  screen[3][1] = -1;
  drawUi(draw.screenCanvases, screen);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Reads the window's framebuffer as it stands, so call it after Render and before the buffers are
// swapped, with the size that was drawn.
Image SceneRenderer::ReadPixels(int width, int height) const {
  Image img{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // Rows come bottom first; files want the top first.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the middle
  // one stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(img.rgba.begin() + y * row, img.rgba.begin() + (y + 1) * row, img.rgba.begin() + (height - 1 - y) * row);
  // Makes the image opaque, whatever alpha the framebuffer held.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace engine::render
