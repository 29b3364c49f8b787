#include <string>

#include "content/world/world_kit.h"
#include "content/zones/zone_kit_shapes.h"
#include "content/zones/zone_templates.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/procedural_mesh.h"
#include "world/veg_shop_control.h"
#include "world/vegetable_item.h"

namespace dogsim {
namespace {

using namespace zone_shapes;

struct Vegetable {
  const char* name;
  Color color;
  float size;
  int price;
  int score;
};

constexpr Vegetable kVegetables[] = {{"Carrot", Color::hex(0xFF8A65), 0.35f, 3, 5},
                                     {"Cabbage", Color::hex(0x9CCC65), 0.45f, 5, 8},
                                     {"Pumpkin", Color::hex(0xFFA726), 0.55f, 8, 12}};
constexpr float kTableTop = 0.9f;

std::string LoadPath(const Vegetable& v) { return std::string("World/Zones/Vegetables/") + v.name; }

/// The vegetable as it rides on a sled.
void BuildLoad(GameObject& root, const Vegetable& v) {
  world_kit::shape("Vegetable", &root.transform(), ProceduralMesh::sphere(v.size), v.color,
                   {0.0f, v.size * 0.5f, 0.0f});
}

/// A basket of one vegetable on the table; pressing it asks to buy.
GameObject& Basket(Transform& stand, const Vegetable& v, float x) {
  GameObject* basket =
      Box(std::string(v.name) + "Basket", stand, {0.7f, 0.3f, 0.6f}, kWood, {x, kTableTop + 0.15f, 0});
  world_kit::shape("Heap", &basket->transform(), ProceduralMesh::sphere(0.5f), v.color, {0, 0.2f, 0});
  basket->addComponent<BoxCollider>()->setSize({0.7f, 0.7f, 0.6f});
  auto* item = basket->addComponent<VegetableItem>();
  item->vegName = v.name;
  item->prices = v.price;
  item->score = v.score;
  item->vegObj = Resources::Load(LoadPath(v));
  return *basket;
}

/// A market table under an awning with three baskets.
void BuildVegetableStand(GameObject& root) {
  Transform& t = root.transform();
  Box("Table", t, {2.8f, 0.12f, 1.0f}, kWood, {0, kTableTop - 0.06f, 0});
  for (float x : {-1.3f, 1.3f}) {
    Box("Leg", t, {0.1f, kTableTop - 0.12f, 0.1f}, kWood, {x, (kTableTop - 0.12f) * 0.5f, 0.4f});
    Box("Leg", t, {0.1f, kTableTop - 0.12f, 0.1f}, kWood, {x, (kTableTop - 0.12f) * 0.5f, -0.4f});
    Box("Pole", t, {0.08f, 2.3f, 0.08f}, kWhite, {x, 1.15f, 0.45f});
  }
  Box("Awning", t, {3.0f, 0.08f, 1.2f}, kRed, {0, 2.3f, 0.1f});
  auto* shop = root.addComponent<VegShopControl>();
  float x = -0.9f;
  for (const Vegetable& v : kVegetables) {
    shop->Vegetables.emplace_back(&Basket(t, v, x));
    x += 0.9f;
  }
}

}  // namespace

void registerVegetableStandTemplate(Resources& resources) {
  for (const Vegetable& v : kVegetables) {
    resources.registerTemplate(LoadPath(v), [&v](GameObject& root) { BuildLoad(root, v); });
  }
  resources.registerTemplate("World/Zones/VegetableStand", BuildVegetableStand);
}

}  // namespace dogsim
