// The vertex stage of every program. programs.cpp puts the version and the switches in front.

in vec3 position;
in vec2 texCoord;
uniform mat4 toClip;
out vec2 uv;

#if TOON

in vec3 normal;
uniform mat4 world;
out vec3 worldNormal;

void Shade() { worldNormal = normalize(transpose(inverse(mat3(world))) * normal); }

#elif LIT

in vec3 normal;
uniform mat4 world;
uniform mat4 view;
uniform vec4 ambient;
uniform vec4 material[4];  // diffuse, ambient, specular, emissive
uniform float specularPower;
uniform int lightCount;
// For each light: diffuse, specular, ambient, (position, 1 unless directional), (direction, range),
// (attenuation, 1 for a spot), (cosines of the inner and the outer half angle).
uniform vec4 lights[MAX_LIGHTS * LIGHT_VECTORS];
SHADING out vec4 tint;
SHADING out vec3 highlight;

// How much of a light arrives at a point of view space, and from where.
float Arriving(int at, vec3 point, out vec3 toLight) {
  vec3 direction = normalize(mat3(view) * lights[at + 4].xyz);
  toLight = -direction;
  if (lights[at + 3].w == 0.0) return 1.0;

  vec3 offset = (view * lights[at + 3]).xyz - point;
  float away = max(length(offset), 1e-6);
  toLight = offset / away;
  if (away > lights[at + 4].w) return 0.0;
  float share = 1.0 / max(dot(lights[at + 5].xyz, vec3(1.0, away, away * away)), 1e-6);
  if (lights[at + 5].w == 0.0) return share;

  vec2 cone = lights[at + 6].xy;
  return share * clamp((dot(-toLight, direction) - cone.y) / max(cone.x - cone.y, 1e-6), 0.0, 1.0);
}

void Shade() {
  mat4 toView = view * world;
  vec3 point = (toView * vec4(position, 1.0)).xyz;
  vec3 facing = normalize(transpose(inverse(mat3(toView))) * normal);

  vec3 diffuse = vec3(0.0);
  vec3 specular = vec3(0.0);
  vec3 scattered = ambient.rgb;
  for (int light = 0; light < lightCount; ++light) {
    int at = light * LIGHT_VECTORS;
    vec3 toLight;
    float share = Arriving(at, point, toLight);
    scattered += share * lights[at + 2].rgb;
    float incidence = dot(facing, toLight);
    if (incidence > 0.0) {
      float alignment = max(dot(facing, normalize(toLight - normalize(point))), 1e-6);
      diffuse += share * incidence * lights[at].rgb;
      specular += share * pow(alignment, specularPower) * lights[at + 1].rgb;
    }
  }
  vec3 colour = material[0].rgb * diffuse + material[1].rgb * scattered + material[3].rgb;
  tint = clamp(vec4(colour, material[0].a), 0.0, 1.0);
  highlight = clamp(material[2].rgb * specular, 0.0, 1.0);
}

#else

in vec4 colour;
SHADING out vec4 tint;

void Shade() { tint = colour; }

#endif

void main() {
  gl_Position = toClip * vec4(position, 1.0);
  uv = texCoord;
  Shade();
}
