/*
 * Builds and owns the GL objects that drawing needs: shader programs, meshes, textures, the font
 * atlas and an offscreen target. `create` makes the single instance and builds the fixed programs
 * and primitive meshes at once; per-pixel lit programs and textures are made on first request and
 * then kept in tables. Shader sources are assembled from shared text blocks, so attribute
 * locations and uniform names must agree between these strings, `link`, `upload` and `build`. GL
 * calls run throughout, so a context must be current from `create` to `destroy`.
 */
#include "engine/render/gl_resources.h"

#include <stb/stb_image.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/log.h"
#include "textures/texgen.h"

namespace vetla::gfx {

// Set only after a complete build, so a non-null pointer means the fixed programs, meshes and
// buffers exist. The font may still be absent.
GlResources* GlResources::instance_ = nullptr;

namespace {

// Branch-free, as a software rasteriser shades all lanes of both sides of a branch anyway:
// directional lights come as far-away points with no falloff, point lights as spots whose cone
// never closes.
constexpr const char* kLighting = R"(
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uPointCount;      // the first lights have no cone
uniform vec4 uLightPos[8];    // xyz
uniform vec4 uLightColor[8];  // rgb times intensity, w: 1 / range squared (0: no falloff)
uniform vec4 uLightDir[8];    // xyz: where the light shines, w: cos of the cone's half angle
vec3 lighting(vec3 p, vec3 n) {
  vec3 sum = uAmbient;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uLightPos[i].xyz - p;
    float dist2 = max(dot(d, d), 1e-8);
    vec3 l = d * inversesqrt(dist2);
    float r = clamp(1.0 - dist2 * uLightColor[i].w, 0.0, 1.0);
    sum += uLightColor[i].rgb * (max(dot(n, l), 0.0) * r * r);
  }
  for (int i = uPointCount; i < uLightCount; ++i) {
    vec3 d = uLightPos[i].xyz - p;
    float dist2 = max(dot(d, d), 1e-8);
    vec3 l = d * inversesqrt(dist2);
    float r = clamp(1.0 - dist2 * uLightColor[i].w, 0.0, 1.0);
    float outer = uLightDir[i].w;
    float cone = smoothstep(outer, mix(outer, 1.0, 0.25), dot(-l, uLightDir[i].xyz));
    sum += uLightColor[i].rgb * (max(dot(n, l), 0.0) * r * r * cone);
  }
  return sum;
}
)";

// Pasted into fragment shaders ahead of their `main`, after the float precision line it depends
// on. With start 10 and end 30, a depth of 20 gives f = 0.5, an even mix. A zero in uFog.z turns
// fog off, and the 1e-4 floor avoids dividing by zero when start equals end.
constexpr const char* kFog = R"(
uniform vec4 uFog;  // start, end, on
uniform vec3 uFogColor;
in float vDepth;
// Linear fog by depth in front of the camera.
vec3 applyFog(vec3 c) {
  float f = uFog.z * clamp((vDepth - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
  return mix(c, uFogColor, f);
}
)";

// Has no version line and no `main`: each user puts its own version and defines in front and its
// body behind. Locations 0 to 2 advance per vertex and 3 to 8 per instance, which must match the
// attribute setup in `upload`. The w of uCamForward already holds the camera's offset, so one dot
// product plus w gives the depth in front of the camera.
constexpr const char* kInstancedVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUV;  // offset xy, scale zw
uniform mat4 uViewProj;
uniform vec4 uCamForward;  // xyz forward, w = -dot(forward, camera position)
out vec3 vWorld;
out vec2 vUV;
flat out vec4 vColor;
out float vDepth;
)";

// FLAT_NORMALS: a shape whose faces are flat has one normal per face, so what depends only on
// it and the face's plane is worked out once per vertex and not per pixel: the ambient and
// directional light, and for each point or spot light how squarely the face is turned to it,
// n . (light - p), which is the same everywhere on a flat face.
const std::string kLitVs = std::string(kInstancedVs) + R"(
#if FLAT_NORMALS
uniform vec3 uAmbient;
uniform vec4 uLightPos[4];
uniform vec4 uLightColor[4];
flat out vec3 vBase;
flat out vec4 vFacing;
#else
out vec3 vNormal;
#endif
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
#if FLAT_NORMALS
  vec3 n = normalize(transpose(inverse(mat3(m))) * aNormal);
  vec3 base = uAmbient;
  for (int i = 0; i < N_DIR; ++i) base += uLightColor[i].rgb * max(dot(n, uLightPos[i].xyz), 0.0);
  vBase = base;
  vec4 facing = vec4(0.0);
  for (int i = N_DIR; i < N_DIR + N_POINT + N_SPOT; ++i)
    facing[i - N_DIR] = max(dot(n, uLightPos[i].xyz - w.xyz), 0.0);
  vFacing = facing;
#else
  vNormal = transpose(inverse(mat3(m))) * aNormal;
#endif
  vUV = aUV * iUV.zw + iUV.xy;
  vColor = iColor;
  vDepth = dot(uCamForward.xyz, w.xyz) + uCamForward.w;
  gl_Position = uViewProj * w;
})";

// The per-pixel lit program comes in variants by what an object is lit with (directional,
// point and spot lights, at most four in all) and whether it is textured: the loops have
// fixed counts, so they unroll with fixed uniform indices, and an untextured pixel samples
// nothing. On a software renderer that halves the cost of a lit pixel.
constexpr const char* kLitVariantFs = R"(
uniform vec3 uAmbient;
uniform vec4 uLightPos[4];    // xyz: position (directional: the way toward the light)
uniform vec4 uLightColor[4];  // rgb times intensity, w: 1 / range squared
uniform vec4 uLightDir[4];    // xyz: where a spot shines, w: cos of the cone's half angle
in vec3 vWorld;
#if FLAT_NORMALS
flat in vec3 vBase;
flat in vec4 vFacing;
#else
in vec3 vNormal;
#endif
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
vec3 lighting(vec3 p, vec3 n) {
#if FLAT_NORMALS
  vec3 sum = vBase;
#else
  vec3 sum = uAmbient;
  for (int i = 0; i < N_DIR; ++i) sum += uLightColor[i].rgb * max(dot(n, uLightPos[i].xyz), 0.0);
#endif
  for (int i = N_DIR; i < N_DIR + N_POINT; ++i) {
    vec3 d = uLightPos[i].xyz - p;
    float dist2 = max(dot(d, d), 1e-8);
    float r = clamp(1.0 - dist2 * uLightColor[i].w, 0.0, 1.0);
#if FLAT_NORMALS
    float facing = vFacing[i - N_DIR];
#else
    float facing = max(dot(n, d), 0.0);
#endif
    sum += uLightColor[i].rgb * (facing * inversesqrt(dist2) * r * r);
  }
  for (int i = N_DIR + N_POINT; i < N_DIR + N_POINT + N_SPOT; ++i) {
    vec3 d = uLightPos[i].xyz - p;
    float dist2 = max(dot(d, d), 1e-8);
    float invLength = inversesqrt(dist2);
    float r = clamp(1.0 - dist2 * uLightColor[i].w, 0.0, 1.0);
    float outer = uLightDir[i].w;
    float cone = smoothstep(outer, mix(outer, 1.0, 0.25), -dot(d, uLightDir[i].xyz) * invLength);
#if FLAT_NORMALS
    float facing = vFacing[i - N_DIR];
#else
    float facing = max(dot(n, d), 0.0);
#endif
    sum += uLightColor[i].rgb * (facing * invLength * r * r * cone);
  }
  return sum;
}
void main() {
#if TEXTURED
  vec4 albedo = texture(uTex, vUV) * vColor;
#else
  vec4 albedo = vColor;
#endif
#if FLAT_NORMALS
  vec3 c = albedo.rgb * lighting(vWorld, vec3(0.0));
#else
  vec3 c = albedo.rgb * lighting(vWorld, normalize(vNormal));
#endif
#if FOGGED
  oColor = vec4(applyFog(c), albedo.a);
#else
  oColor = vec4(c, albedo.a);
#endif
})";

// Runs the whole light loop at the vertices and interpolates the result, so a light that falls
// between the corners of a large triangle is missed or blurred. It takes up to eight lights,
// against four in the per-pixel variants. Normals go through the inverse transpose so that uneven
// scaling does not tilt them.
const std::string kVertexLitVs =
    std::string("#version 300 es\nprecision highp float;\n") + kInstancedVs + kLighting + R"(
out vec3 vLight;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vLight = lighting(w.xyz, normalize(transpose(inverse(mat3(m))) * aNormal));
  vUV = aUV * iUV.zw + iUV.xy;
  vColor = iColor;
  vDepth = dot(uCamForward.xyz, w.xyz) + uCamForward.w;
  gl_Position = uViewProj * w;
})";

// Texturing is switched at run time by uTextured here, not compiled in as in the lit variants. Fog
// is mixed in after the light, so distant surfaces reach the fog colour however they are lit;
// alpha is left alone.
const std::string kVertexLitFs = std::string("#version 300 es\nprecision highp float;\n") + kFog + R"(
in vec3 vLight;
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform int uTextured;
out vec4 oColor;
void main() {
  vec4 albedo = uTextured == 1 ? texture(uTex, vUV) * vColor : vColor;
  oColor = vec4(applyFog(albedo.rgb * vLight), albedo.a);
})";

// Leaves aNormal unread but keeps the shared attribute layout, so the same vertex arrays serve lit
// and unlit draws.
const std::string kUnlitVs = std::string("#version 300 es\n") + kInstancedVs + R"(
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vUV = aUV * iUV.zw + iUV.xy;
  vColor = iColor;
  vDepth = dot(uCamForward.xyz, w.xyz) + uCamForward.w;
  gl_Position = uViewProj * w;
})";

// Unlit surfaces still take fog, and so fade with distance like their lit neighbours.
const std::string kUnlitFs = std::string("#version 300 es\nprecision highp float;\n") + kFog + R"(
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform int uTextured;
out vec4 oColor;
void main() {
  vec4 c = uTextured == 1 ? texture(uTex, vUV) * vColor : vColor;
  oColor = vec4(applyFog(c.rgb), c.a);
})";

// Particles and world text: positions already in the world.
const std::string kSpriteVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uCamForward;
out vec2 vUV;
flat out vec4 vColor;
out float vDepth;
void main() {
  vUV = aUV;
  vColor = aColor;
  vDepth = dot(uCamForward.xyz, aPos) + uCamForward.w;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// The font atlas has a single red channel holding glyph coverage. Font mode turns that into white
// with the coverage as alpha, so the vertex colour alone decides the colour of the text; without
// it the red channel would tint the glyphs.
const std::string kSpriteFs = std::string("#version 300 es\nprecision highp float;\n") + kFog + R"(
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform int uFontMode;
out vec4 oColor;
void main() {
  vec4 t = texture(uTex, vUV);
  if (uFontMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = t * vColor;
  oColor = vec4(applyFog(c.rgb), c.a);
})";

// Overlays, interface and the GUI pass: pixels from the bottom left.
const std::string kScreenVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
flat out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos.xy, 0.0, 1.0);
})";

// Same font handling as the sprite shader but no fog, since screen pixels have no depth. The fog
// and camera uniforms are absent here, so `link` stores -1 for them, and GL ignores writes to
// location -1.
const std::string kScreenFs = R"(#version 300 es
precision mediump float;
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform int uFontMode;
out vec4 oColor;
void main() {
  vec4 t = texture(uTex, vUV);
  if (uFontMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  oColor = t * vColor;
})";

// Returns 0 on failure, with the driver's log in `error` and the shader object already deleted, so
// the caller has nothing to free. Zero is never a valid shader name.
GLuint compile(GLenum type, const std::string& src, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Compiles both stages, links them and looks up the uniforms. A compile failure leaves p.id as it
// was; a link failure leaves the new program in p.id, so whoever owns `p` must delete it.
// `litVariant` does this itself, while the fixed programs are cleaned up by `release`.
bool link(Program& p, const std::string& vs, const std::string& fs, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) return glDeleteShader(v), false;
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  // Deleting an attached shader only marks it: GL keeps it until the program goes, so no shader
  // ids need to be remembered.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    return false;
  }
  // A uniform that a program lacks, or that the compiler dropped, gets -1. That is no error, which
  // lets one Program struct serve shaders with different inputs. For the light arrays the location
  // is that of element 0.
  p.viewProj = glGetUniformLocation(p.id, "uViewProj");
  p.tex = glGetUniformLocation(p.id, "uTex");
  p.camForward = glGetUniformLocation(p.id, "uCamForward");
  p.textured = glGetUniformLocation(p.id, "uTextured");
  p.fog = glGetUniformLocation(p.id, "uFog");
  p.fogColor = glGetUniformLocation(p.id, "uFogColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  p.lightCount = glGetUniformLocation(p.id, "uLightCount");
  p.pointCount = glGetUniformLocation(p.id, "uPointCount");
  p.lightPos = glGetUniformLocation(p.id, "uLightPos");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.lightDir = glGetUniformLocation(p.id, "uLightDir");
  p.fontMode = glGetUniformLocation(p.id, "uFontMode");
  // glUniform acts on the program in use, so it has to be bound before the sampler is pointed at
  // texture unit 0. The program stays bound on return, so a caller that had another one in use
  // must bind it again.
  glUseProgram(p.id);
  glUniform1i(p.tex, 0);
  return true;
}

// Takes tightly packed RGBA rows, bottom row first, as GL expects. The new texture is left bound
// to GL_TEXTURE_2D on the active unit.
GLuint makeTexture(int w, int h, const unsigned char* rgba, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Must follow the upload, since it derives the smaller levels from level 0. The mipmapped
  // minifying filter needs the full chain, or the texture counts as incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  // Bilinear within the nearest mip level: blending two levels costs a software renderer about
  // a sixth of a frame and shows no difference to the eye on these patterns.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return t;
}

// Draws one of the four built-in 64 by 64 patterns, or returns 0 for any other name, which tells
// `texture` to look in the folders.
GLuint builtinTexture(std::string_view name) {
  constexpr int n = 64;
  std::vector<unsigned char> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      unsigned char* p = &px[(y * n + x) * 4];
      unsigned char v = 255, a = 255;
      if (name == "black")
        v = 0;
      else if (name == "checker")
        v = ((x / 8 + y / 8) % 2) ? 200 : 90;
      else if (name == "particle") {
        // Alpha falls with the square of the distance from the rim while the colour stays white.
        // Pixel centres are mapped to -1..1: at x = y = 31 each offset is about -0.016, d is about
        // 0.022 and alpha is 243. In the corners d exceeds 1, and fmax holds the alpha at 0.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        a = static_cast<unsigned char>(std::fmax(0.0f, 1 - d) * std::fmax(0.0f, 1 - d) * 255);
      } else if (name != "white") {
        // An unknown name leaves at the first pixel, before any GL object is made.
        return 0;
      }
      p[0] = p[1] = p[2] = v;
      p[3] = a;
    }
  return makeTexture(n, n, px.data(), true);
}

// Packs the glyphs into one atlas and records their boxes and metrics in `font`. The texture and
// the ok flag come last, so a false return means no texture was made and font.ok was not set.
bool buildFont(Font& font) {
  static const char* kFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/TTF/DejaVuSans.ttf"};
  std::vector<unsigned char> ttf;
  // The first file that opens wins; the second path is tried only when the first cannot be opened.
  for (const char* f : kFiles) {
    std::ifstream in(f, std::ios::binary);
    if (in) {
      ttf.assign(std::istreambuf_iterator<char>(in), {});
      break;
    }
  }
  if (ttf.empty()) {
    logWarning("render: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn");
    return false;
  }
  font.atlasSize = 1024;
  font.bakeSize = 48;
  std::vector<unsigned char> atlas(static_cast<size_t>(font.atlasSize) * font.atlasSize);
  stbtt_pack_context pc;
  // Stride 0 means tightly packed rows, and the 2 is the padding in pixels between glyphs, which
  // keeps linear filtering from picking up a neighbour's edge.
  if (!stbtt_PackBegin(&pc, atlas.data(), font.atlasSize, font.atlasSize, 0, 2, nullptr)) return false;
  stbtt_PackSetOversampling(&pc, 1, 1);
  // Sized from font.glyphs so that entry i here becomes glyph i there. The lengths in
  // Font::kRanges must add up to no more than this size, or the packer writes past the end.
  std::array<stbtt_packedchar, std::tuple_size_v<decltype(font.glyphs)>> chars{};
  stbtt_pack_range ranges[std::size(Font::kRanges)];
  size_t at = 0;
  for (size_t i = 0; i < std::size(Font::kRanges); ++i) {
    ranges[i] = {};
    ranges[i].font_size = font.bakeSize;
    ranges[i].first_unicode_codepoint_in_range = static_cast<int>(Font::kRanges[i][0]);
    ranges[i].num_chars = static_cast<int>(Font::kRanges[i][1]);
    // Ranges lie back to back: with lengths of 95 and 96, say, the second would start at entry 95.
    // Changing the order of Font::kRanges therefore moves the glyph indices too.
    ranges[i].chardata_for_range = chars.data() + at;
    at += Font::kRanges[i][1];
  }
  int ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges, static_cast<int>(std::size(ranges)));
  stbtt_PackEnd(&pc);
  // Packing reports failure if even one glyph does not fit, so adding ranges or raising bakeSize
  // may call for a larger atlas.
  if (!ok) return false;
  stbtt_fontinfo info;
  stbtt_InitFont(&info, ttf.data(), 0);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // The same scale the packer applies for a positive font size, so ascent and descent come out in
  // the same baked pixels as the glyph boxes. Descent is normally negative, being below the
  // baseline.
  float s = stbtt_ScaleForPixelHeight(&info, font.bakeSize);
  font.ascent = asc * s;
  font.descent = desc * s;
  for (size_t i = 0; i < chars.size(); ++i) {
    const stbtt_packedchar& c = chars[i];
    font.glyphs[i] = {c.x0 * 1.0f, c.y0 * 1.0f, c.x1 * 1.0f, c.y1 * 1.0f, c.xoff,
                      c.yoff,      c.xoff2,     c.yoff2,     c.xadvance};
  }
  glGenTextures(1, &font.texture);
  glBindTexture(GL_TEXTURE_2D, font.texture);
  // The atlas has one byte per pixel, and GL assumes rows padded to four bytes by default. A width
  // of 1024 fits either way; a width that is not a multiple of four would come out skewed without
  // this. The default is put back afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasSize, font.atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The atlas has no mipmaps, so the minifying filter must be set to one that does not use them;
  // GL's default does, and would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  font.ok = true;
  return true;
}

}  // namespace

// Decodes one UTF-8 character at `i` and moves `i` past it; `i` must be inside `s`. The lead byte
// gives the number of following bytes and the mask for its own bits: E2 82 AC has two more, so 2,
// then 0x82, then 0x20AC. A bad lead byte gives '?' and uses up one byte.
unsigned nextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  unsigned cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // A cut-off or broken sequence yields one '?', and `i` stays on the offending byte so that it
    // is decoded afresh as the next character. At least the lead byte has been consumed, so a loop
    // over the text still ends.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Measures up to the first newline only. Advances are in baked pixels, hence the final scaling:
// with bakeSize 48, a pixelHeight of 24 halves the sum. Invalid bytes count as '?'.
float Font::lineWidth(std::string_view text, float pixelHeight) const {
  float w = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') break;
    w += glyph(nextCodePoint(text, i))->advance;
  }
  return w * pixelHeight / bakeSize;
}

// Returns the program for one combination of features, compiling it on first use. The range check
// comes before the table lookup because the counts are used as indices. kLitLights must not exceed
// the four entries of the shader's light arrays and of vFacing. A newly linked program is left in
// use.
const Program* GlResources::litVariant(bool textured, bool fogged, bool flatNormals, int dirs, int points,
                                       int spots, std::string& error) {
  if (dirs < 0 || points < 0 || spots < 0 || dirs + points + spots > kLitLights) return nullptr;
  Program& p = litVariants_[flatNormals ? 1 : 0][fogged ? 1 : 0][textured ? 1 : 0][dirs][points][spots];
  if (p.id) return &p;
  // A variant that failed once is not compiled again; later calls return null without touching
  // `error`, so the message arrives only with the first failure.
  if (p.failed) return nullptr;
  const std::string flat = std::string("#define FLAT_NORMALS ") + (flatNormals ? "1" : "0") + "\n";
  // The counts fix the order of the light uniforms: directional, then point, then spot. With 1, 2
  // and 1, light 0 is directional, 1 and 2 are points and 3 is the spot, and vFacing holds lights
  // 1 to 3 in slots 0 to 2.
  const std::string counts = "#define N_DIR " + std::to_string(dirs) + "\n#define N_POINT " +
                             std::to_string(points) + "\n#define N_SPOT " + std::to_string(spots) + "\n";
  // The version line must come first in a shader, so the defines follow it. Both stages need the
  // same FLAT_NORMALS, since it decides whether they pass vBase and vFacing or vNormal between
  // them.
  const std::string vs = "#version 300 es\n" + flat + counts + kLitVs;
  // Without fog the pixel neither takes its depth nor mixes in the fog colour.
  const std::string fs = "#version 300 es\nprecision highp float;\n" + flat + "#define TEXTURED " +
                         std::to_string(textured ? 1 : 0) + "\n#define FOGGED " +
                         std::to_string(fogged ? 1 : 0) + "\n" + counts + (fogged ? kFog : "") +
                         kLitVariantFs;
  if (!link(p, vs, fs, error)) {
    if (p.id) glDeleteProgram(p.id);
    // Clears the deleted id and any partial state, so that `release` does not see a dead program
    // and the next call reaches the `failed` test.
    p = Program{};
    p.failed = true;
    return nullptr;
  }
  return &p;
}

// Does nothing if the instance already exists. On failure the half-built object frees its GL
// objects first and instance_ stays null, so a later call may try again.
bool GlResources::create(std::string& error) {
  if (instance_) return true;
  auto r = std::make_unique<GlResources>();
  if (!r->build(error)) {
    r->release();
    return false;
  }
  // This is unique_ptr's release, handing ownership to instance_, not the method of the same name
  // that frees the GL objects.
  instance_ = r.release();
  return true;
}

// Must run while the context is still current, since the GL objects are deleted before the C++
// object. Calling it with no instance does nothing.
void GlResources::destroy() {
  if (!instance_) return;
  instance_->release();
  delete instance_;
  instance_ = nullptr;
}

// Fills a vertex array with one mesh and measures its bounds. instanceBuffer must already exist.
// Indices are 16 bits wide, so a mesh can address at most 65536 vertices.
void GlResources::upload(const MeshData& d, MeshBuffers& m) {
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
               d.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The index buffer binding is stored in the vertex array, so it has to be made while m.vao is
  // bound and must not be undone before that is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint16_t)),
               d.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(d.indices.size());
  float r2 = 0;
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const MeshVertex& v : d.vertices) {
    r2 = std::fmax(r2, v.px * v.px + v.py * v.py + v.pz * v.pz);
    lo = {std::fmin(lo.x, v.px), std::fmin(lo.y, v.py), std::fmin(lo.z, v.pz)};
    hi = {std::fmax(hi.x, v.px), std::fmax(hi.y, v.py), std::fmax(hi.z, v.pz)};
  }
  // The radius is measured from the mesh's own origin, not from the box centre. Vertices spanning
  // 0 to 2 on x alone give a box centre of 1 and a half size of 1, but a radius of 2.
  m.radius = std::sqrt(r2);
  // Without vertices lo and hi still hold their huge starting values, so the box fields are left
  // as they were.
  if (!d.vertices.empty()) {
    m.boxCentre = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    m.boxHalf = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, (hi.z - lo.z) * 0.5f};
  }
  glEnableVertexAttribArray(0);
  // Each pointer call records the array buffer bound at that moment, so these must come before
  // instanceBuffer is bound below. Offsets 12 and 24 rely on MeshVertex being position, normal and
  // UV as packed floats.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Divisor 1 makes these advance once per instance. Only the switch and the divisor are stored
  // here; a draw must still set their pointers into the instance data with this vertex array
  // bound.
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

// Makes what every run needs and returns false at the first hard failure, leaving what was already
// made for `release`.
bool GlResources::build(std::string& error) {
  std::string litError;
  // Compiles the plainest lit variant with and without fog, so a driver that rejects the lit
  // shader is found at startup. Other variants wait for their first use.
  if (!litVariant(false, false, false, 0, 0, 0, litError) ||
      !litVariant(false, true, false, 0, 0, 0, litError))
    return error = litError, false;
  if (!link(vertexLit, kVertexLitVs, kVertexLitFs, error) || !link(unlit, kUnlitVs, kUnlitFs, error) ||
      !link(sprite, kSpriteVs, kSpriteFs, error) || !link(screen, kScreenVs, kScreenFs, error))
    return false;

  // Has to exist before the loop, because `upload` binds it.
  glGenBuffers(1, &instanceBuffer);
  for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
    MeshData d = buildPrimitive(static_cast<Primitive>(i));
    MeshBuffers& m = meshes[static_cast<size_t>(i)];
    upload(d, m);
    // Replaces the measured box with a cube about the origin, half size 0.5, or 1 for the capsule,
    // on all three axes. The measured radius is kept.
    m.boxCentre = {0, 0, 0};
    const float k = static_cast<Primitive>(i) == Primitive::Capsule ? 1.0f : 0.5f;
    m.boxHalf = {k, k, k};
  }
  glGenVertexArrays(1, &streamVao);
  glBindVertexArray(streamVao);
  glGenBuffers(1, &streamBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
  // One streamed vertex is 36 bytes: position at 0, UV at 12, colour at 20. This matches locations
  // 0 to 2 of the sprite and screen shaders; code that fills the buffer must write the same nine
  // floats.
  constexpr GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
  glBindVertexArray(0);

  buildFont(font);  // text is optional; the rest draws without it
  // Catches failures of the object calls above, which report nothing themselves. An error still
  // pending from earlier GL calls would also be seen here.
  if (glGetError() != GL_NO_ERROR) {
    error = "GL objects could not be made";
    return false;
  }
  return true;
}

// Copes with a partly built object by skipping ids that are 0. Most ids are not reset afterwards,
// so it is meant to run once, just before the object is dropped, as `create` and `destroy` do.
void GlResources::release() {
  for (Program* p : {&vertexLit, &unlit, &sprite, &screen})
    if (p->id) glDeleteProgram(p->id);
  for (auto& byNormals : litVariants_)
    for (auto& byFog : byNormals)
      for (auto& byTexture : byFog)
        for (auto& byDirs : byTexture)
          for (auto& byPoints : byDirs)
            for (Program& p : byPoints)
              if (p.id) glDeleteProgram(p.id);
  releaseLoaded();
  for (MeshBuffers& m : meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  if (streamVao) glDeleteVertexArrays(1, &streamVao);
  if (streamBuffer) glDeleteBuffers(1, &streamBuffer);
  if (font.texture) glDeleteTextures(1, &font.texture);
  // Names that fell back to white share its id, so that id can be deleted more than once; GL
  // silently ignores names that no longer exist.
  for (auto& [name, t] : textures_)
    if (t) glDeleteTextures(1, &t);
  textures_.clear();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
}

// Earlier folders take precedence. Textures already cached are kept, so names looked up before
// this call, including those that fell back to white, do not change.
void GlResources::setTextureFolders(std::vector<std::string> folders) { folders_ = std::move(folders); }

GLuint GlResources::white() {
  static const std::string kWhite = "white";
  return texture(kWhite);
}

GLuint GlResources::texture(std::string_view name) {
  if (name.empty()) name = "white";
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint t = builtinTexture(name);
  // Texture names are plain names inside the texture folders, never paths.
  bool plain = name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
  for (size_t i = 0; !t && plain && i < folders_.size(); ++i) {
    std::string file = folders_[i] + "/" + std::string(name) + ".png";
    int w = 0, h = 0, n = 0;
    // Picture files start at the top row and GL at the bottom, so the loader flips them. The 4 in
    // the next call forces RGBA whatever the file holds, as `makeTexture` requires.
    stbi_set_flip_vertically_on_load(1);
    if (unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4)) {
      t = makeTexture(w, h, px, true);
      stbi_image_free(px);
    }
  }
  // No picture: make it from its recipe (<dir>/<name>.tex), once; the cache below keeps it.
  for (size_t i = 0; !t && plain && i < folders_.size(); ++i) {
    std::string file = folders_[i] + "/" + std::string(name) + ".tex";
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    texgen::Recipe recipe;
    std::string error;
    if (!texgen::parse(text, recipe, error)) {
      logWarning("render: " + file + ": " + error);
      // A recipe that does not parse ends the search: later folders are not tried, and the name
      // falls through to white.
      break;
    }
    texgen::Image img = texgen::render(recipe);
    // Recipes run top row first; pictures are loaded flipped to GL's bottom-first order.
    const size_t row = static_cast<size_t>(img.width) * 4;
    // Row y is taken from height - 1 - y: in an image 4 rows high, output row 0 is a copy of row
    // 3.
    std::vector<unsigned char> flipped(img.rgba.size());
    for (int y = 0; y < img.height; ++y)
      std::copy_n(&img.rgba[static_cast<size_t>(img.height - 1 - y) * row], row, &flipped[y * row]);
    t = makeTexture(img.width, img.height, flipped.data(), true);
  }
  if (!t) {
    logWarning("render: no texture \"" + std::string(name) + "\"; drawing it white");
    // The recursion goes one level deep, because "white" is built in and does not reach this
    // branch.
    t = texture("white");
  }
  // The fallback is stored under the missing name too, so the folders are searched and the warning
  // is logged only once for each name.
  textures_.emplace(std::string(name), t);
  return t;
}

// Returns a framebuffer with colour and depth at the given size, reusing the same GL names when
// the size changes. New storage drops the old contents. The framebuffer is left bound only when it
// was made or resized, so callers must bind the returned id themselves.
GLuint GlResources::offscreenTarget(int w, int h) {
  if (fbo_ && w == targetW && h == targetH) return fbo_;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  targetW = w;
  targetH = h;
  return fbo_;
}

}  // namespace vetla::gfx
