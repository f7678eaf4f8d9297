// The 3DS models: the asteroid and the seven player ships.
//
// Ships are designed in one ship frame (x right, y forward to the nose, z up,
// about 5 units long) and then placed the way the space view draws them:
//
// - ship 0 is drawn turned by its heading about z and scaled (0.75, 0.75, 1),
//   so its game axes are the ship frame itself, centred on the origin; its
//   underside stays above z = -0.33, the hangar floor under it;
// - ships 1..6 are drawn turned by heading + 270 about z and 90 about x,
//   moved -0.7 along x and scaled (0.3, 0.3, 0.37): their nose points along
//   -x, their top along +y and their right side along -z, and the model must
//   be 2.5 times the ship frame's size with its middle at x = 6.3 so that, in
//   space, every ship covers about the same area around its position. The
//   extra 0.37 / 0.3 stretch of z is taken out so the designs keep their
//   proportions on screen.
//
// The asteroid is a lumpy rock of radius about 1 (space scales it by its size).
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/gen/content.h"
#include "tools/gen/mesh_build.h"
#include "tools/gen/model_write.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kShipScale = 2.5f;    // ship frame -> model units for ships 1..6
constexpr float kShipCentreX = 6.3f;  // 0.7 / (0.3 * 0.37): cancels the draw offset
constexpr float kWidthFix = 0.3f / 0.37f;

// Adds a part and its mirror image on the left.
void AddPair(Mesh& mesh, const Mesh& right) {
  Append(mesh, right);
  Append(mesh, MirroredX(right));
}

// A round pod along y: radius per station, pointed or capped at the ends.
Mesh Pod(float x, float z, std::initializer_list<std::array<float, 2>> stations, int around = 16) {
  std::vector<Section> sections;
  for (const auto& s : stations) sections.push_back({s[1], s[0], s[0], x, z});
  return Loft(sections, around);
}

// A fin standing on the plate's x axis: the outline's x becomes height (z).
Mesh Fin(const std::vector<OutlinePoint>& outline) {
  Mesh fin = Plate(outline, 0);
  RotateY(fin, -90);
  return fin;
}

// ---- ship 0: the Halvora arrow, the player's own fighter ------------------

std::vector<ModelObject> ArrowFighter() {
  Mesh hull = Loft({{-2.2f, 0.40f, 0.26f, 0, 0, 2.6f},
                    {-1.8f, 0.48f, 0.32f, 0, 0.01f, 2.6f},
                    {-0.6f, 0.52f, 0.36f, 0, 0.02f, 2.6f},
                    {0.6f, 0.44f, 0.32f, 0, 0.02f, 2.4f},
                    {1.5f, 0.28f, 0.21f, 0, -0.01f, 2.2f},
                    {2.15f, 0.12f, 0.09f, 0, -0.04f, 2},
                    {2.55f, 0, 0, 0, -0.06f}},
                   24);
  Append(hull, Ellipsoid({0, 0.55f, 0.24f}, {0.22f, 0.72f, 0.2f}, 18, 12));  // canopy

  Mesh wings;
  AddPair(wings, Plate({{0.35f, -1.75f, 0.075f},
                        {2.05f, -2.05f, 0.02f},
                        {2.1f, -1.55f, 0.02f},
                        {0.95f, -0.2f, 0.05f},
                        {0.35f, 0.95f, 0.06f}},
                       -0.06f));
  AddPair(
      wings,
      Plate(
          {{0.3f, 1.05f, 0.03f}, {0.78f, 0.9f, 0.015f}, {0.8f, 1.1f, 0.015f}, {0.3f, 1.6f, 0.03f}},
          -0.02f));  // canards

  Mesh engines;
  AddPair(engines,
          Pod(0.72f, -0.06f,
              {{0.16f, -2.42f}, {0.22f, -2.3f}, {0.22f, -0.9f}, {0.17f, -0.35f}, {0, 0.05f}}));
  AddPair(engines, Pod(0.72f, -0.06f, {{0.11f, -2.5f}, {0.11f, -2.4f}}, 12));  // nozzle core
  Mesh fin = Fin({{0.1f, -2.35f, 0.02f},
                  {0.62f, -2.5f, 0.012f},
                  {0.62f, -2.2f, 0.012f},
                  {0.1f, -1.4f, 0.025f}});
  RotateY(fin, -12);  // canted outwards
  Translate(fin, {0.72f, 0, 0.08f});
  AddPair(engines, fin);

  return {{"hull", hull}, {"wings", wings}, {"engines", engines}};
}

// ---- ship 1: the hammerhead gunship ------------------------------------------

std::vector<ModelObject> Hammerhead() {
  Mesh hull = Loft({{-2.45f, 0.5f, 0.3f, 0, 0, 4},
                    {-2.1f, 0.62f, 0.38f, 0, 0, 4},
                    {-1.0f, 0.7f, 0.42f, 0, 0.02f, 4},
                    {0.3f, 0.46f, 0.33f, 0, 0.02f, 4},
                    {1.45f, 0.42f, 0.28f, 0, 0, 4}},
                   20);
  Append(hull, Plate({{-1.15f, 1.25f, 0.2f},
                      {1.15f, 1.25f, 0.2f},
                      {1.75f, 1.7f, 0.1f},
                      {1.55f, 2.3f, 0.08f},
                      {0.5f, 2.45f, 0.18f},
                      {-0.5f, 2.45f, 0.18f},
                      {-1.55f, 2.3f, 0.08f},
                      {-1.75f, 1.7f, 0.1f}},
                     0));
  Append(hull, Ellipsoid({0, -0.9f, 0.42f}, {0.32f, 0.45f, 0.2f}, 16, 10));  // turret dome
  Append(hull, Ellipsoid({0, 1.55f, 0.2f}, {0.3f, 0.5f, 0.16f}, 16, 10));    // bridge

  Mesh engines;
  AddPair(engines,
          Pod(1.4f, -0.02f,
              {{0.26f, -2.5f}, {0.36f, -2.3f}, {0.37f, -0.2f}, {0.26f, 0.45f}, {0, 0.85f}}));
  AddPair(engines, Plate({{0.45f, -1.75f, 0.06f},
                          {1.4f, -1.95f, 0.06f},
                          {1.4f, -0.5f, 0.06f},
                          {0.45f, -0.1f, 0.06f}},
                         0));                                                       // pylons
  AddPair(engines, Pod(1.2f, 0, {{0.07f, 2.1f}, {0.07f, 2.85f}, {0, 2.95f}}, 10));  // guns
  AddPair(engines, Pod(0.55f, 0, {{0.06f, 2.2f}, {0.06f, 2.75f}, {0, 2.85f}}, 10));

  return {{"hull", hull}, {"nacelles", engines}};
}

// ---- ship 2: the saucer -----------------------------------------------------

std::vector<ModelObject> Saucer() {
  // The disc is lathed along y and stood up, so its axis is z.
  std::vector<std::array<float, 2>> profile = {
      {-0.32f, 0},   {-0.3f, 0.7f}, {-0.2f, 1.45f}, {-0.1f, 1.9f},  {0, 2.05f},     {0.08f, 1.9f},
      {0.18f, 1.3f}, {0.26f, 0.8f}, {0.42f, 0.62f}, {0.56f, 0.45f}, {0.64f, 0.25f}, {0.68f, 0}};
  std::vector<Section> sections;
  for (const auto& p : profile) sections.push_back({p[0], p[1], p[1]});
  Mesh disc = Loft(sections, 48);
  RotateX(disc, 90);
  Translate(disc, {0, -0.1f, 0});

  Mesh hull = disc;
  Append(hull, Ellipsoid({0, 1.8f, 0.05f}, {0.36f, 0.65f, 0.22f}, 16, 10));  // cockpit pod
  Mesh engines;
  AddPair(engines,
          Pod(0.65f, -0.02f,
              {{0.2f, -2.3f}, {0.26f, -2.15f}, {0.26f, -1.2f}, {0.18f, -0.9f}, {0, -0.75f}}));
  AddPair(engines, Pod(1.55f, 0, {{0.1f, -1.05f}, {0.13f, -0.9f}, {0.13f, 0.9f}, {0.1f, 1.05f}},
                       10));  // rim lights
  return {{"disc", hull}, {"engines", engines}};
}

// ---- ship 3: the catamaran --------------------------------------------------

std::vector<ModelObject> Catamaran() {
  Mesh pods;
  AddPair(pods,
          Pod(1.25f, 0, {{0.24f, -2.45f}, {0.3f, -2.25f}, {0.3f, 1.1f}, {0.2f, 1.9f}, {0, 2.55f}}));
  Mesh fin = Fin({{0.0f, -2.3f, 0.025f},
                  {0.55f, -2.45f, 0.015f},
                  {0.55f, -2.15f, 0.015f},
                  {0.0f, -1.3f, 0.03f}});
  Translate(fin, {1.25f, 0, 0.22f});
  AddPair(pods, fin);

  Mesh wing = Plate({{-1.3f, -1.45f, 0.06f},
                     {1.3f, -1.45f, 0.06f},
                     {1.3f, -0.05f, 0.06f},
                     {0.45f, 0.65f, 0.07f},
                     {-0.45f, 0.65f, 0.07f},
                     {-1.3f, -0.05f, 0.06f}},
                    0);
  Append(wing, Plate({{-1.3f, -2.25f, 0.03f},
                      {1.3f, -2.25f, 0.03f},
                      {1.3f, -1.95f, 0.03f},
                      {-1.3f, -1.95f, 0.03f}},
                     0.02f));  // rear stabiliser
  Mesh cabin =
      Pod(0, 0.02f, {{0.22f, -1.3f}, {0.34f, -1.0f}, {0.35f, 0.7f}, {0.2f, 1.5f}, {0, 1.95f}});
  Append(cabin, Ellipsoid({0, 0.45f, 0.24f}, {0.2f, 0.55f, 0.17f}, 16, 10));
  return {{"pods", pods}, {"wing", wing}, {"cabin", cabin}};
}

// ---- ship 4: the trident ----------------------------------------------------

std::vector<ModelObject> Trident() {
  Mesh spine = Loft({{-2.0f, 0.28f, 0.24f, 0, 0, 2.4f},
                     {-0.4f, 0.3f, 0.26f, 0, 0, 2.4f},
                     {1.6f, 0.2f, 0.17f, 0, 0, 2.2f},
                     {2.65f, 0, 0, 0, 0}},
                    18);
  Append(spine, Ellipsoid({0, -0.2f, 0.22f}, {0.18f, 0.5f, 0.15f}, 14, 10));  // canopy
  Mesh prongs = Plate({{-1.6f, 0.05f, 0.07f},
                       {1.6f, 0.05f, 0.07f},
                       {1.65f, 0.5f, 0.06f},
                       {0.3f, 0.85f, 0.08f},
                       {-0.3f, 0.85f, 0.08f},
                       {-1.65f, 0.5f, 0.06f}},
                      0);
  AddPair(prongs, Pod(1.5f, 0, {{0.15f, -0.5f}, {0.2f, -0.25f}, {0.17f, 1.6f}, {0, 2.45f}}, 14));
  AddPair(prongs, Pod(1.5f, 0, {{0.1f, -0.62f}, {0.1f, -0.5f}}, 10));  // prong thrusters
  Mesh drive = Loft({{-2.5f, 0.72f, 0.3f, 0, 0, 3.5f},
                     {-2.3f, 0.8f, 0.34f, 0, 0, 3.5f},
                     {-1.6f, 0.72f, 0.32f, 0, 0, 3.5f},
                     {-1.1f, 0.32f, 0.26f, 0, 0, 3}},
                    20);
  AddPair(drive, Plate({{0.5f, -2.45f, 0.03f},
                        {1.2f, -2.65f, 0.015f},
                        {1.15f, -2.35f, 0.015f},
                        {0.5f, -1.6f, 0.04f}},
                       0));
  return {{"spine", spine}, {"prongs", prongs}, {"drive", drive}};
}

// ---- ship 5: the crescent ---------------------------------------------------

std::vector<ModelObject> Crescent() {
  // Outer edge an ellipse arc over the front, inner edge a smaller one set
  // further back: the tips sweep back like horns.
  std::vector<OutlinePoint> outline;
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    float a = (-32 + 244 * float(i) / steps) * kPi / 180;
    float middle = std::cos(a - kPi / 2);  // 1 at the front, lower towards the tips
    outline.push_back({2.35f * std::cos(a), -0.55f + 2.05f * std::sin(a),
                       0.03f + 0.06f * std::fmax(0.0f, middle)});
  }
  for (int i = steps; i >= 0; --i) {
    float a = (-28 + 236 * float(i) / steps) * kPi / 180;
    float middle = std::cos(a - kPi / 2);
    outline.push_back({1.55f * std::cos(a), -1.05f + 1.45f * std::sin(a),
                       0.03f + 0.06f * std::fmax(0.0f, middle)});
  }
  Mesh wing = Plate(outline, 0);
  // Winglets standing on the horn tips.
  Mesh fin = Fin({{0.0f, -0.25f, 0.02f},
                  {0.4f, -0.45f, 0.012f},
                  {0.4f, -0.2f, 0.012f},
                  {0.0f, 0.35f, 0.025f}});
  Translate(fin, {1.75f, -1.55f, 0.03f});
  AddPair(wing, fin);
  Mesh body =
      Pod(0, 0.03f, {{0.26f, -1.9f}, {0.36f, -1.6f}, {0.4f, 0.6f}, {0.26f, 1.6f}, {0, 2.3f}}, 18);
  Append(body, Ellipsoid({0, 0.7f, 0.3f}, {0.2f, 0.6f, 0.17f}, 16, 10));
  AddPair(body, Pod(0.5f, 0, {{0.15f, -2.2f}, {0.19f, -2.05f}, {0.19f, -1.1f}, {0, -0.7f}}, 12));
  return {{"wing", wing}, {"body", body}};
}

// ---- ship 6: the ring runner ------------------------------------------------

std::vector<ModelObject> RingRunner() {
  Mesh ring = Torus({0, -0.45f, 0}, 1.6f, 0.2f, 48, 12);
  Mesh body =
      Pod(0, 0, {{0.2f, -2.5f}, {0.3f, -2.25f}, {0.34f, 0.9f}, {0.2f, 1.9f}, {0, 2.6f}}, 18);
  Append(body, Ellipsoid({0, 1.0f, 0.22f}, {0.18f, 0.55f, 0.15f}, 14, 10));
  AddPair(body, Plate({{0.25f, -0.62f, 0.05f},
                       {1.5f, -0.62f, 0.04f},
                       {1.5f, -0.28f, 0.04f},
                       {0.25f, -0.28f, 0.05f}},
                      0));  // struts
  Mesh fins;
  AddPair(fins, Plate({{0.25f, -2.4f, 0.03f},
                       {0.85f, -2.55f, 0.015f},
                       {0.8f, -2.3f, 0.015f},
                       {0.25f, -1.7f, 0.035f}},
                      0));
  Append(fins, Fin({{0.2f, -2.4f, 0.025f},
                    {0.65f, -2.55f, 0.015f},
                    {0.65f, -2.3f, 0.015f},
                    {0.2f, -1.6f, 0.03f}}));
  return {{"ring", ring}, {"body", body}, {"fins", fins}};
}

// ---- the asteroid -------------------------------------------------------------

std::vector<ModelObject> Asteroid() {
  Mesh rock = IcoSphere(4);
  const uint32_t seed = 0xA57E;
  // A handful of craters: bowls with a slight raised rim.
  struct Crater {
    Vec3 centre;
    float radius, depth;
  };
  std::vector<Crater> craters;
  for (int i = 0; i < 7; ++i) {
    float a = float(i) * 2.39996f, z = 1 - 2 * (float(i) + 0.5f) / 7;
    float r = std::sqrt(1 - z * z);
    craters.push_back({{r * std::cos(a), r * std::sin(a), z},
                       0.28f + 0.05f * float(i % 3),
                       0.07f + 0.02f * float(i % 2)});
  }
  for (Vec3& p : rock.positions) {
    Vec3 n = p;
    float radius = 1.0f + 0.32f * (Fbm3(n * 1.6f + Vec3{7, 3, 1}, seed, 5) - 0.5f) * 2.0f;
    radius += 0.05f * (Fbm3(n * 6.0f, seed + 9, 2) - 0.5f);
    for (const Crater& c : craters) {
      float d = Length(n - c.centre) / c.radius;
      if (d < 1)
        radius -= c.depth * (1 - d * d);
      else if (d < 1.35f)
        radius += c.depth * 0.35f * std::sin((d - 1) / 0.35f * kPi);
    }
    p = {n.x * radius * 1.12f, n.y * radius * 0.94f, n.z * radius * 0.82f};
  }
  return {{"rock", rock}};
}

// Ships 1..6 move from the ship frame into the axes their draw call expects.
void PlaceSideShip(std::vector<ModelObject>& objects) {
  for (ModelObject& object : objects) {
    MapLinear(object.mesh, {0, -kShipScale, 0}, {0, 0, kShipScale},
              {-kShipScale * kWidthFix, 0, 0});
    Translate(object.mesh, {kShipCentreX, 0, 0});
  }
}

bool CheckAndWrite(const std::string& path, const std::vector<ModelObject>& objects) {
  for (const ModelObject& object : objects) {
    if (!IsClosed(object.mesh) || SignedVolume(object.mesh) <= 0) {
      fprintf(stderr, "halvora_gen: %s: object %s is not closed and wound outwards\n", path.c_str(),
              object.name.c_str());
      return false;
    }
  }
  return Write3DS(path, objects);
}

}  // namespace

bool MakeModelContent() {
  if (!MakeFolder("model") || !MakeFolder("model\\3ds") || !MakeFolder("model\\3ds\\ship")) {
    fprintf(stderr, "halvora_gen: cannot make model\\3ds\\ship\n");
    return false;
  }
  bool ok = CheckAndWrite("model\\3ds\\asteroid.3ds", Asteroid());
  using Maker = std::vector<ModelObject> (*)();
  const Maker ships[7] = {ArrowFighter, Hammerhead, Saucer,    Catamaran,
                          Trident,      Crescent,   RingRunner};
  for (int i = 0; i < 7; ++i) {
    std::vector<ModelObject> objects = ships[i]();
    if (i > 0) PlaceSideShip(objects);
    ok = CheckAndWrite("model\\3ds\\ship\\ship" + std::to_string(i) + ".3ds", objects) && ok;
  }
  return ok;
}
