/*
 * Holds the GLSL source of a vertex and a fragment shader and builds programs from them. Build
 * puts the same preamble of defines in front of both, so each set of features compiles to its own
 * variant, and Attach compiles each half before the link. The calls need a current GL context, and
 * a refusal by the driver ends in an exception.
 */
#include "engine/render/Shaders.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string>

namespace QFN::Shaders {
namespace {

// The x, y and w of clip space arrive in position, so its z is what perspective divides by. With z
// - 0.02 as depth, the near test (depth at least -w) passes from z = 0.01 upwards, and the far
// test always passes. The sampling is flat, taken from one vertex of a triangle, so all three
// should carry the same.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 pointUv;
layout(location = 2) in vec3 pointSampling;
layout(location = 3) in vec4 pointColor;
out vec2 uv;
flat out vec3 sampling;
out vec4 color;

void main() {
    uv = pointUv;
    sampling = pointSampling;
    color = pointColor;
    // There is no depth buffer: z only cuts off what is behind the eye.
    gl_Position = vec4(position.xy, position.z - 0.02, position.z);
}
)";

// Colours have alpha multiplied in; Tone divides it out and puts it back. A tint of alpha 0 would
// make Tone return nothing, so it is applied afterwards. Each texture is read and the slot picks
// one, because GLSL ES 3.00 indexes samplers by constants only. Dissolve's order runs from 0 to 1:
// amount 0 keeps everything, and amount 1 leaves (1 - 1.05) * 20 + 1 = 0 even at the end. Outside
// its bounds a mask gives 0, or 1 when inverted; all three multiply, so a place without a mask
// must yield 1.
constexpr const char* FragmentSource = R"(
in vec2 uv;
flat in vec3 sampling;  // gain, bias, slot
in vec4 color;
out vec4 result;

uniform sampler2D textures[4];
uniform sampler2D maskSheet, brush, fabric, coverShapes[3];
uniform ivec4 maskBounds[3];
uniform ivec3 maskPlaces[3];  // where on the sheet; inverted
uniform vec2 targetScale;     // pixels of the masks' sheet to one of the target
uniform vec4 tone;            // glow, flash, grey, dissolve
uniform vec4 hsva, picture;
uniform vec4 coverPlaces[3], coverRanges[3], coverFabrics[3];
uniform vec2 coverAmounts[3];  // blend, darkness

// Leans towards the larger mipmap, which keeps art crisp while only one level is read.
const float Sharpen = -0.4;

vec4 Sample() {
    vec4 texel = texture(textures[0], uv, Sharpen);
#define TRY(n) texel = mix(texel, texture(textures[n], uv, Sharpen), bvec4(sampling.z == float(n)));
#if EXTRA_TEXTURES > 0
    TRY(1)
#endif
#if EXTRA_TEXTURES > 1
    TRY(2)
#endif
#if EXTRA_TEXTURES > 2
    TRY(3)
#endif
    return texel;
}

vec3 ShiftHsv(vec3 rgb) {
    float high = max(rgb.r, max(rgb.g, rgb.b));
    float chroma = high - min(rgb.r, min(rgb.g, rgb.b));
    vec3 turn = (rgb.gbr - rgb.brg) / max(chroma, 1e-5) + vec3(0.0, 2.0, 4.0);
    float hue = (high == rgb.r ? turn.r : high == rgb.g ? turn.g : turn.b) + hsva.x * 6.0;
    float saturation = clamp(chroma / max(high, 1e-5) + hsva.y, 0.0, 1.0);
    vec3 pure = clamp(abs(mod(hue + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return clamp(high + hsva.z, 0.0, 1.0) * mix(vec3(1.0), pure, saturation);
}

vec4 Tone(vec4 texel) {
    vec3 rgb = ShiftHsv(texel.rgb / max(texel.a, 1e-4));
    rgb = mix(rgb, vec3(dot(rgb, vec3(0.3, 0.59, 0.11))), tone.z);
    rgb = mix(min(rgb * tone.x, 1.0), vec3(1.0), tone.y);
    return vec4(rgb, 1.0) * texel.a * clamp(1.0 + hsva.w, 0.0, 1.0);
}

// `at` runs from (0, 0) at the picture's top left corner to (1, 1).
float Dissolve(vec2 at) {
    float grain = fract(sin(dot(floor(at * 70.0), vec2(12.9898, 78.233))) * 43758.5453);
    float order = at.y * 0.75 + grain * 0.15 + (sin(at.x * 11.0) + 1.0) * 0.05;
    return clamp((order - tone.w * 1.05) * 20.0 + 1.0, 0.0, 1.0);
}

vec4 Cover(vec4 texel, sampler2D shape, int n, vec2 at, float left) {
    vec2 local = (vec2(at.x, 1.0 - at.y) - coverPlaces[n].xy) / coverPlaces[n].zw;
    vec2 inside = step(0.0, local) * step(local, vec2(1.0));
    local.y = 1.0 - local.y;
    float amount = texture(shape, coverRanges[n].xy + local * coverRanges[n].zw).a * inside.x * inside.y * left;
    vec3 cloth = texture(fabric, fract(coverFabrics[n].xy + local * coverFabrics[n].zw)).rgb * texel.a;
    vec3 covered = mix(texel.rgb, cloth, coverAmounts[n].x) * coverAmounts[n].y;
    return vec4(mix(texel.rgb, covered, amount), texel.a);
}

float MaskAt(int n) {
    ivec2 local = ivec2(gl_FragCoord.xy * targetScale) - maskBounds[n].xy;
    bool inside = all(greaterThanEqual(local, ivec2(0))) && all(lessThan(local, maskBounds[n].zw));
    float alpha = inside ? texelFetch(maskSheet, local + maskPlaces[n].xy, 0).a : 0.0;
    return abs(float(maskPlaces[n].z) - alpha);
}

void main() {
    vec4 texel = clamp(Sample() * sampling.x + sampling.y, 0.0, 1.0);
#if COVERED || WIPED
    vec2 at = (uv - picture.xy) / picture.zw;
    float left = texture(brush, at).r;
#endif
#if COVERED
    texel = Cover(texel, coverShapes[0], 0, at, left);
    texel = Cover(texel, coverShapes[1], 1, at, left);
    texel = Cover(texel, coverShapes[2], 2, at, left);
#elif WIPED
    texel *= left * Dissolve(at);
#endif
#if TONED
    // The tint is toned too, so that a white shape tinted red turns grey like a red one.
    result = color.a > 0.0 ? Tone(texel * color) : Tone(texel) * color;
#else
    result = texel * color;
#endif
#if MASKED
    result *= MaskAt(0) * MaskAt(1) * MaskAt(2);
#endif
}
)";

void Attach(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // Zeroed, so the text is terminated even if the driver writes nothing. A longer log is cut
        // to 1023 characters.
        std::array<char, 1024> reason{};
        glGetShaderInfoLog(shader, reason.size(), nullptr, reason.data());
        throw std::runtime_error(fmt::format("The graphics driver refused a shader: {}", reason.data()));
    }
    glAttachShader(program, shader);
    // GL only marks an attached shader for deletion, and frees it once the program lets go of it.
    glDeleteShader(shader);
}

}  // namespace

unsigned Build(unsigned features) {
    // The version directive must come first in a shader, so it stands here and not in the sources.
    // Flags keep their bit value, since the sources only test for non-zero: features 13 gives
    // EXTRA_TEXTURES 1, MASKED 4, TONED 8 and 0 for the rest.
    const std::string preamble = fmt::format(
        "#version 300 es\nprecision highp float;\nprecision highp int;\n#define EXTRA_TEXTURES {}\n#define MASKED {}\n"
        "#define TONED {}\n#define WIPED {}\n#define COVERED {}\n",
        features & ExtraTextureCount, features & Masked, features & Toned, features & Wiped, features & Covered);
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, preamble + VertexSource);
    Attach(program, GL_FRAGMENT_SHADER, preamble + FragmentSource);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("The graphics driver could not link a shader");

    // The glUniform calls act on the program in use. A sampler that the features compiled out has
    // location -1, which GL ignores, so none of the calls below needs a condition.
    glUseProgram(program);
    constexpr std::array<GLint, 4> slots{0, 1, 2, 3};
    // These are units 7, 8 and 9, after the mask sheet at 4, the brush at 5 and the fabric at 6.
    constexpr std::array<GLint, 3> covers{FirstCover, FirstCover + 1, FirstCover + 2};
    glUniform1iv(glGetUniformLocation(program, "textures"), slots.size(), slots.data());
    glUniform1iv(glGetUniformLocation(program, "coverShapes"), covers.size(), covers.data());
    glUniform1i(glGetUniformLocation(program, "maskSheet"), MaskSheet);
    glUniform1i(glGetUniformLocation(program, "brush"), Brush);
    glUniform1i(glGetUniformLocation(program, "fabric"), Fabric);
    return program;
}

}  // namespace QFN::Shaders
