/*
 * Converts a house-ad record to and from JSON. Parse and ToJson walk the same table of text keys,
 * so an entry added there is both read and written. The numeric id is handled apart from the
 * table, and the textures take no part.
 */
#include "services/houseads/ad_data.h"

#include "platform/storage/json_record.h"

namespace dogsim {
namespace {

// The record's text fields in the order the server and the cache write them.
struct TextField {
  const char* key;
  // A pointer to member names the field without an object: Parse writes through it, ToJson reads
  // through it.
  std::string AdData::*field;
};
constexpr TextField kTextFields[] = {
    {"title", &AdData::title},         {"app_name", &AdData::app_name},
    {"ad_type", &AdData::ad_type},     {"icon_url", &AdData::icon_url},
    {"image_url", &AdData::image_url}, {"image_half_url", &AdData::image_half_url},
    {"link_url", &AdData::link_url},   {"description", &AdData::description},
};

}  // namespace

std::string_view AdTypeName(AdType type) { return type == AdType::Fullscreen ? "Fullscreen" : "Banner"; }

std::optional<AdData> AdData::Parse(std::string_view json, std::string* error) {
  std::optional<JsonRecord> record = JsonRecord::parse(json, error);
  if (!record) return std::nullopt;
  AdData ad;
  ad.id = record->integer("id").value_or(0);
  for (const TextField& f : kTextFields) ad.*f.field = record->text(f.key).value_or("");
  return ad;
}

std::string AdData::ToJson() const {
  JsonRecord record;
  record.setInteger("id", id);
  for (const TextField& f : kTextFields) record.setText(f.key, this->*f.field);
  return record.dump();
}

}  // namespace dogsim
