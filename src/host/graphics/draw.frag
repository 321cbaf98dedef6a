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

SHADING in vec4 tint;
#if LIT
SHADING in vec3 highlight;
#endif

vec4 Shade() {
  vec4 colour = tint;
#if TEXTURED
  vec4 texel = texture(image, uv);
  colour = vec4(texel.rgb * tint.rgb, TEXTURED_ALPHA);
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
