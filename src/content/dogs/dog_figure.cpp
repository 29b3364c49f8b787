#include "content/dogs/dog_figure.h"

#include <string>

#include "content/dogs/dog_joints.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim {
namespace {

constexpr Color kDark = Color::hex(0x2B211C);
constexpr Color kTongue = Color::hex(0xE57373);

/// Hangs shapes and joints for one look and keeps the coat shapes.
class FigureBuilder {
 public:
  explicit FigureBuilder(const DogLook& look) : look_(look) {}

  DogFigure build(Transform& parent) {
    figure_.root = GameObject::create("Figure", &parent);
    figure_.height = dogBodyHeight(look_) + look_.bodyHeight * 0.5f;
    Transform& hips = joint(dog_joints::kHips, figure_.root->transform(),
                            {0.0f, dogBodyHeight(look_), -look_.bodyLength * 0.28f});
    addBody(hips);
    Transform& shoulders = joint(dog_joints::kShoulders, hips, {0.0f, 0.02f, look_.bodyLength * 0.56f});
    addLegs(shoulders, 0);
    addLegs(hips, 2);
    addHead(shoulders);
    addTail(hips);
    return figure_;
  }

 private:
  Transform& joint(const char* name, Transform& parent, Vector3 at,
                   Quaternion turn = Quaternion::identity()) {
    GameObject* object = GameObject::create(name, &parent);
    object->transform().setLocalPosition(at);
    object->transform().setLocalRotation(turn);
    return object->transform();
  }

  GameObject* shape(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh, Color color,
                    Vector3 at, Quaternion turn = Quaternion::identity()) {
    GameObject* object = world_kit::shape(name, &parent, std::move(mesh), color, at, turn);
    if (color == look_.coat) figure_.coat.push_back(object->getComponent<MeshRenderer>());
    return object;
  }

  void addBody(Transform& hips) {
    const float l = look_.bodyLength;
    const float h = look_.bodyHeight;
    const Vector3 centre{0.0f, 0.0f, l * 0.28f};
    const Quaternion alongZ = Quaternion::euler(90.0f, 0.0f, 0.0f);
    shape("Body", hips, ProceduralMesh::capsule(h, l), look_.coat, centre, alongZ);
    shape("Chest", hips, ProceduralMesh::sphere(h * 0.8f), look_.markings,
          centre + Vector3{0.0f, -0.06f * h, 0.33f * l});
    if (look_.pattern == CoatPattern::Saddle) {
      shape("Saddle", hips, ProceduralMesh::capsule(h * 0.9f, l * 0.75f), look_.markings,
            centre + Vector3{0.0f, h * 0.14f, -0.04f * l}, alongZ);
    }
    if (look_.pattern == CoatPattern::Spots) addSpots(hips, centre);
  }

  void addSpots(Transform& hips, Vector3 centre) {
    const float l = look_.bodyLength;
    const float h = look_.bodyHeight;
    const Vector3 spots[] = {{0.5f, 0.3f, 0.2f},    {-0.5f, 0.25f, -0.1f}, {0.0f, 0.5f, -0.25f},
                             {0.45f, -0.1f, -0.3f}, {-0.4f, 0.35f, 0.3f},  {0.15f, 0.48f, 0.1f}};
    int n = 0;
    for (Vector3 s : spots) {
      const Vector3 at = centre + Vector3{s.x * h * 0.9f, s.y * h * 0.9f, s.z * l};
      GameObject* spot =
          shape("Spot" + std::to_string(n++), hips, ProceduralMesh::sphere(h * 0.28f), look_.markings, at);
      spot->transform().setLocalScale({1.0f, 0.9f, 1.2f});
    }
  }

  void addLegs(Transform& at, int first) {
    const float h = look_.bodyHeight;
    const float reach = dogBodyHeight(look_) - h * 0.3f;
    const float thick = h * 0.3f;
    for (int i = first; i < first + 2; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      Transform& leg = joint(dog_joints::kLegs[i], at, {side * h * 0.28f, -h * 0.3f, 0.0f});
      const float upper = reach * 0.5f;
      shape("Upper", leg, ProceduralMesh::capsule(thick, upper + thick), look_.coat,
            {0.0f, -upper * 0.5f, 0.0f});
      Transform& knee = joint(dog_joints::kKnees[i], leg, {0.0f, -upper, 0.0f});
      const bool socks = look_.pattern == CoatPattern::Socks || look_.pattern == CoatPattern::Mask;
      const Color sock = socks ? look_.markings : look_.coat;
      shape("Lower", knee, ProceduralMesh::capsule(thick * 0.85f, reach - upper + thick * 0.5f), sock,
            {0.0f, -(reach - upper) * 0.5f, 0.0f});
      Transform& paw = joint(dog_joints::kPaws[i], knee, {0.0f, -(reach - upper), 0.0f});
      GameObject* foot = shape("Foot", paw, ProceduralMesh::sphere(thick * 1.25f), sock,
                               {0.0f, thick * 0.4f, thick * 0.25f});
      foot->transform().setLocalScale({1.0f, 0.7f, 1.3f});
      figure_.paws[static_cast<std::size_t>(i)] = &paw.gameObject();
    }
  }

  void addHead(Transform& shoulders) {
    const float s = look_.headSize;
    const float neckLength = s * 0.8f;
    const Quaternion forwardTilt = Quaternion::euler(35.0f, 0.0f, 0.0f);
    Transform& neck =
        joint(dog_joints::kNeck, shoulders, {0.0f, look_.bodyHeight * 0.25f, look_.bodyLength * 0.08f});
    shape("NeckShape", neck, ProceduralMesh::capsule(look_.bodyHeight * 0.55f, neckLength), look_.coat,
          forwardTilt * Vector3{0.0f, neckLength * 0.45f, 0.0f}, forwardTilt);
    Transform& head = joint(dog_joints::kHead, neck, forwardTilt * Vector3{0.0f, neckLength, 0.0f});
    shape("Skull", head, ProceduralMesh::sphere(s), look_.coat, Vector3::zero());
    addFace(head);
    addEars(head);
  }

  void addFace(Transform& head) {
    const float s = look_.headSize;
    const float snout = look_.snoutLength;
    const Quaternion alongZ = Quaternion::euler(90.0f, 0.0f, 0.0f);
    const Color muzzle = look_.pattern == CoatPattern::Spots ? look_.coat : look_.markings;
    shape("Snout", head, ProceduralMesh::capsule(s * 0.5f, snout + s * 0.5f), muzzle,
          {0.0f, -s * 0.1f, s * 0.3f + snout * 0.45f}, alongZ);
    shape("Nose", head, ProceduralMesh::sphere(s * 0.17f), kDark,
          {0.0f, -s * 0.02f, s * 0.52f + snout * 0.9f});
    if (look_.pattern == CoatPattern::Mask) {
      shape("Mask", head, ProceduralMesh::sphere(s * 0.7f), look_.markings, {0.0f, -s * 0.16f, s * 0.2f});
    }
    for (float side : {-1.0f, 1.0f}) {
      shape(side < 0 ? "EyeLeft" : "EyeRight", head, ProceduralMesh::sphere(s * 0.13f), kDark,
            {side * s * 0.22f, s * 0.14f, s * 0.4f});
    }
    // The jaw sits inside the snout and shows only when it opens.
    Transform& jaw = joint(dog_joints::kJaw, head, {0.0f, -s * 0.2f, s * 0.25f});
    const float jawLength = snout + s * 0.3f;
    shape("LowerJaw", jaw, ProceduralMesh::box({s * 0.3f, s * 0.08f, jawLength}), muzzle,
          {0.0f, 0.0f, jawLength * 0.5f});
    shape("Tongue", jaw, ProceduralMesh::box({s * 0.2f, s * 0.03f, jawLength * 0.8f}), kTongue,
          {0.0f, s * 0.05f, jawLength * 0.45f});
  }

  void addEars(Transform& head) {
    const float s = look_.headSize * look_.earSize;
    const Color ear = look_.pattern == CoatPattern::Spots || look_.pattern == CoatPattern::Saddle
                          ? look_.markings
                          : look_.coat;
    for (float side : {-1.0f, 1.0f}) {
      const char* name = side < 0 ? dog_joints::kEarLeft : dog_joints::kEarRight;
      switch (look_.ears) {
        case EarStyle::Pointed: {
          Transform& j = joint(name, head, {side * look_.headSize * 0.26f, look_.headSize * 0.36f, -0.02f},
                               Quaternion::euler(-8.0f, 0.0f, side * -14.0f));
          shape("Ear", j, ProceduralMesh::cone(s * 0.36f, s * 0.5f, 12), ear, {0.0f, s * 0.22f, 0.0f});
          break;
        }
        case EarStyle::Floppy: {
          Transform& j = joint(name, head, {side * look_.headSize * 0.44f, look_.headSize * 0.2f, -0.02f},
                               Quaternion::euler(0.0f, 0.0f, side * 18.0f));
          shape("Ear", j, ProceduralMesh::capsule(s * 0.26f, s * 0.62f), ear,
                {side * s * 0.04f, -s * 0.26f, 0.0f})
              ->transform()
              .setLocalScale({0.45f, 1.0f, 1.0f});
          break;
        }
        case EarStyle::Round: {
          Transform& j = joint(name, head, {side * look_.headSize * 0.34f, look_.headSize * 0.34f, -0.03f},
                               Quaternion::euler(0.0f, 0.0f, side * -30.0f));
          shape("Ear", j, ProceduralMesh::sphere(s * 0.36f), look_.markings, {0.0f, s * 0.1f, 0.0f})
              ->transform()
              .setLocalScale({1.0f, 1.0f, 0.45f});
          break;
        }
      }
    }
  }

  void addTail(Transform& hips) {
    const float l = look_.tailLength;
    const float h = look_.bodyHeight;
    const Vector3 base{0.0f, h * 0.28f, -look_.bodyLength * 0.2f};
    const Color tip = look_.pattern == CoatPattern::Socks || look_.pattern == CoatPattern::Mask
                          ? look_.markings
                          : look_.coat;
    switch (look_.tail) {
      case TailStyle::Long:
        shape("TailShape", joint(dog_joints::kTail, hips, base, Quaternion::euler(-40.0f, 0.0f, 0.0f)),
              ProceduralMesh::capsule(h * 0.16f, l), look_.coat, {0.0f, l * 0.45f, 0.0f});
        break;
      case TailStyle::Bushy: {
        Transform& tail = joint(dog_joints::kTail, hips, base, Quaternion::euler(-55.0f, 0.0f, 0.0f));
        shape("TailShape", tail, ProceduralMesh::capsule(h * 0.3f, l), look_.coat, {0.0f, l * 0.45f, 0.0f});
        shape("TailTip", tail, ProceduralMesh::sphere(h * 0.28f), tip, {0.0f, l * 0.85f, 0.0f});
        break;
      }
      case TailStyle::Curled: {
        Transform& tail = joint(dog_joints::kTail, hips, base, Quaternion::euler(-10.0f, 0.0f, 0.0f));
        shape("TailShape", tail, ProceduralMesh::capsule(h * 0.24f, l * 0.6f), look_.coat,
              {0.0f, l * 0.25f, 0.0f});
        shape("TailCurl", tail, ProceduralMesh::capsule(h * 0.24f, l * 0.6f), tip,
              {0.0f, l * 0.5f, l * 0.18f}, Quaternion::euler(80.0f, 0.0f, 0.0f));
        break;
      }
      case TailStyle::Stub:
        shape("TailShape", joint(dog_joints::kTail, hips, base, Quaternion::euler(-60.0f, 0.0f, 0.0f)),
              ProceduralMesh::sphere(h * 0.3f), look_.coat, {0.0f, h * 0.06f, 0.0f});
        break;
    }
  }

  const DogLook& look_;
  DogFigure figure_;
};

}  // namespace

float dogBodyHeight(const DogLook& look) { return look.legLength + look.bodyHeight * 0.4f; }

float dogLegLength(const DogLook& look) { return dogBodyHeight(look) - look.bodyHeight * 0.3f; }

DogFigure buildDogFigure(Transform& parent, const DogLook& look) { return FigureBuilder(look).build(parent); }

}  // namespace dogsim
