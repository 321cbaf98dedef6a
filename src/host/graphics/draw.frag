// The pixel stage of every program. programs.cpp puts the version and the switches in front.

in vec2 uv;
uniform sampler2D image;
uniform float alphaLimit;
out vec4 pixel;

#if TOON

in vec3 worldNormal;
uniform sampler2D ramp;
uniform samplerCube normals;
uniform bool hasNormals;
uniform vec3 toLight;
uniform vec3 toonColour;

vec4 Shade() {
  vec3 facing = hasNormals ? texture(normals, worldNormal).rgb * 2.0 - 1.0 : normalize(worldNormal);
  // At exactly 1 a wrapping ramp would give its dark end.
  float incidence = clamp(dot(toLight, facing), 0.0, 0.9999);
  return vec4(toonColour * texture(image, uv).rgb * texture(ramp, vec2(incidence)).rgb, 1.0);
}

#else

uniform vec4 commonTint;
SHADING in vec4 tint;
#if LIT
SHADING in vec3 highlight;
#endif

// Mesa's software rasteriser is several times quicker with a program that does no more than multiply. That is right for
// a whole texel and a uniform, but version 22.3 mixes up inputs and channels in the other cases. The calls of max
// change no value; they keep those cases on its general path.
vec4 Shade() {
  vec4 colour = vec4(1.0);
#if TEXTURED
  colour = texture(image, uv);
#endif
#if !TEXTURE_ALPHA
  colour = vec4(max(colour.rgb, 0.0), 1.0);
#endif
#if COMMON_TINT
  colour *= commonTint;
#elif VERTEX_TINT
  colour *= max(vec4(tint.rgb, TINT_ALPHA != 0 ? tint.a : 1.0), 0.0);
#endif
#if LIT
  colour.rgb += highlight;
#endif
  return colour;
}

#endif

void main() {
  pixel = Shade();
#if ALPHA_TEST
  if (pixel.a < alphaLimit) discard;
#endif
}
