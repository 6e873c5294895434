/*
 * Converts terrain data to and from its JSON form, checking everything on the way in. Reading goes
 * from the top object to the settings and then to the records, since the record count and array
 * lengths are checked against the settings. Each helper receives the path of its field, and Fail
 * turns that path and a problem into a TerrainDataError. Writing does no checks and leaves out
 * arrays that a record does not have.
 */
#include "terrain/terrain_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "terrain/stored_arrays.h"
#include "terrain/terrain_data_error.h"

namespace tc {
namespace {

// Being noreturn, a call ends the path for the compiler too, so the code after a failed check may
// rely on the check, as Member does when it dereferences the iterator.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
  throw TerrainDataError(field + ": " + problem);
}

const engine::Json& Member(const engine::Json& object, const std::string& key, const std::string& field) {
  const auto found = object.find(key);
  if (found == object.end()) Fail(field, "missing");
  return *found;
}

// An object with no member beyond the known ones: a misspelt field is an error, not ignored.
void RequireObject(const engine::Json& json, const std::string& field, std::initializer_list<std::string_view> known) {
  // An empty field means the root object, which has no name to print. Known members that are
  // absent pass here; Member and ReadArray deal with those.
  if (!json.is_object()) Fail(field.empty() ? "(top level)" : field, "expected an object");
  for (const auto& [key, value] : json.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      Fail(field.empty() ? key : field + "." + key, "unknown field");
}

std::int32_t ReadInt(const engine::Json& object, const std::string& key, const std::string& prefix, std::int64_t lowest,
                     std::int64_t highest) {
  const std::string field = prefix + key;
  const engine::Json& value = Member(object, key, field);
  // A number written as 64.0 is a floating-point value to the JSON library and is refused.
  if (!value.is_number_integer()) Fail(field, "expected an integer");
  std::int64_t number = 0;
  bool inRange = false;
  // Values above the signed 64-bit range arrive as unsigned. They are compared as unsigned first,
  // since 9223372036854775808 would turn negative if cast. The cast of highest needs it to be
  // non-negative, which holds for the limits used below.
  if (value.is_number_unsigned()) {
    const auto unsignedNumber = value.get<std::uint64_t>();
    inRange = unsignedNumber <= static_cast<std::uint64_t>(highest);
    number = inRange ? static_cast<std::int64_t>(unsignedNumber) : 0;
  } else {
    number = value.get<std::int64_t>();
    inRange = number <= highest;
  }
  // An oversized number was replaced by 0, which may satisfy lowest, so inRange has to be tested
  // as well.
  if (!inRange || number < lowest)
    Fail(field, "must be from " + std::to_string(lowest) + " to " + std::to_string(highest));
  // The narrowing loses nothing because the callers' limits all fit in 32 bits.
  return static_cast<std::int32_t>(number);
}

float ReadPositiveFloat(const engine::Json& object, const std::string& key, const std::string& prefix) {
  const std::string field = prefix + key;
  const engine::Json& value = Member(object, key, field);
  if (!value.is_number()) Fail(field, "expected a number");
  const auto number = static_cast<float>(value.get<double>());
  // Tested after narrowing to float: 1e-60 is positive as a double but rounds to 0 here and is
  // refused.
  if (!std::isfinite(number) || number <= 0.0f) Fail(field, "must be a positive finite 32-bit number");
  return number;
}

// The array under key, or absent when the key is missing or null.
template <class T, class Decode, class Check>
std::shared_ptr<const std::vector<T>> ReadArray(const engine::Json& record, const std::string& key,
                                                const std::string& prefix, std::int32_t gridSize, Decode decode,
                                                Check check) {
  const std::string field = prefix + key;
  const auto found = record.find(key);
  // A null pointer means the array is absent, which callers can tell apart from an array that
  // fails its checks, since that throws.
  if (found == record.end() || found->is_null()) return nullptr;
  if (!found->is_string()) Fail(field, "expected a base64 string");
  std::vector<T> values;
  // The decoder's exception knows nothing of the field, so it is caught here and thrown again with
  // the name in front.
  try {
    values = decode(found->template get_ref<const std::string&>());
  } catch (const std::invalid_argument& error) {
    Fail(field, error.what());
  }
  // Widened before multiplying so the product is computed in size_t. The length must match
  // exactly, since cells are later addressed by index: gridSize 64 needs 4096 values.
  const size_t expected = static_cast<size_t>(gridSize) * static_cast<size_t>(gridSize);
  if (values.size() != expected)
    Fail(field, "expected " + std::to_string(expected) + " values (gridSize " + std::to_string(gridSize) +
                    " squared), found " + std::to_string(values.size()));
  // Stops at the first bad value and names its cell. With gridSize 64, value 130 is cell (2, 2),
  // as 130 / 64 is 2 and 130 % 64 is 2.
  for (size_t i = 0; i < values.size(); ++i)
    if (const char* problem = check(values[i]))
      Fail(field, "value " + std::to_string(i) + " (cell " + std::to_string(i / gridSize) + ", " +
                      std::to_string(i % gridSize) + ") " + problem);
  return std::make_shared<const std::vector<T>>(std::move(values));
}

// The check functions return null for a good value, or the end of the error sentence that
// ReadArray completes.
const char* CheckCellState(std::int32_t value) { return value == 0 || value == 1 ? nullptr : "is not 0 or 1"; }
const char* CheckFraction(float value) {
  // NaN fails both comparisons, so it is refused without a test of its own.
  return value >= 0.0f && value <= 1.0f ? nullptr : "is not a fraction from 0 to 1";
}
const char* CheckField(float value) {
  // There is no upper limit, so infinity has to be excluded explicitly.
  return std::isfinite(value) && value >= 0.0f ? nullptr : "is not a finite field value of 0 or more";
}

}  // namespace

MeshGridData MeshGridDataFromJson(const engine::Json& json, std::int32_t gridSize, const std::string& fieldPrefix) {
  // The prefix ends in a dot, ready for a member name. Cutting it off names the object itself:
  // "meshGridsDatas[2]." becomes "meshGridsDatas[2]".
  RequireObject(json, fieldPrefix.empty() ? "" : fieldPrefix.substr(0, fieldPrefix.size() - 1),
                {"map", "xPercents", "yPercents", "metaPercents"});
  // C++ leaves the order of constructor arguments open, so when several arrays are bad, which one
  // is reported is not fixed.
  MeshGridData record(ReadArray<std::int32_t>(json, "map", fieldPrefix, gridSize, DecodeStoredInts, CheckCellState),
                      ReadArray<float>(json, "xPercents", fieldPrefix, gridSize, DecodeStoredFloats, CheckFraction),
                      ReadArray<float>(json, "yPercents", fieldPrefix, gridSize, DecodeStoredFloats, CheckFraction),
                      ReadArray<float>(json, "metaPercents", fieldPrefix, gridSize, DecodeStoredFloats, CheckField));
  // A map needs all three companion arrays. Without a map the others may be present or absent, and
  // are kept as read.
  if (record.map) {
    if (!record.xPercents) Fail(fieldPrefix + "xPercents", "missing while map is present");
    if (!record.yPercents) Fail(fieldPrefix + "yPercents", "missing while map is present");
    if (!record.metaPercents) Fail(fieldPrefix + "metaPercents", "missing while map is present");
  }
  return record;
}

TerrainGeneratorData TerrainGeneratorDataFromJson(const engine::Json& json, const std::string& fieldPrefix) {
  RequireObject(json, fieldPrefix.empty() ? "" : fieldPrefix.substr(0, fieldPrefix.size() - 1),
                {"terrainSettings", "meshGridsDatas"});
  TerrainGeneratorData data;
  const std::string settingsField = fieldPrefix + "terrainSettings";
  const engine::Json& settings = Member(json, "terrainSettings", settingsField);
  RequireObject(settings, settingsField, {"xSubdivisions", "ySubdivisions", "gridSize", "gridScale"});
  const std::string settingsPrefix = settingsField + ".";
  constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
  // The lower limit of 1 for gridSize also protects ReadArray, which divides by it to name a cell.
  data.terrainSettings = TerrainSettings(ReadInt(settings, "xSubdivisions", settingsPrefix, 0, kMaxInt),
                                         ReadInt(settings, "ySubdivisions", settingsPrefix, 0, kMaxInt),
                                         ReadInt(settings, "gridSize", settingsPrefix, 1, kMaxStoredGridSize),
                                         ReadPositiveFloat(settings, "gridScale", settingsPrefix));

  const std::string recordsField = fieldPrefix + "meshGridsDatas";
  const engine::Json& records = Member(json, "meshGridsDatas", recordsField);
  if (!records.is_array()) Fail(recordsField, "expected an array");
  // Each factor is below 2^31, so the 64-bit product cannot overflow.
  const auto expected = static_cast<std::uint64_t>(data.terrainSettings.xSubdivisions) *
                        static_cast<std::uint64_t>(data.terrainSettings.ySubdivisions);
  // Comes before the reserve, so memory follows the records really present and not a count claimed
  // by the settings.
  if (records.size() != expected)
    Fail(recordsField, "expected " + std::to_string(expected) +
                           " grid records (xSubdivisions × ySubdivisions), found " + std::to_string(records.size()));
  data.meshGridsDatas.reserve(records.size());
  // The index goes into the prefix, so an error in the third record's map is reported as
  // meshGridsDatas[2].map.
  for (size_t k = 0; k < records.size(); ++k)
    data.meshGridsDatas.push_back(
        MeshGridDataFromJson(records[k], data.terrainSettings.gridSize, recordsField + "[" + std::to_string(k) + "]."));
  return data;
}

engine::Json MeshGridDataToJson(const MeshGridData& record) {
  // Starts as an explicit object so that a record without arrays is written as {}. A default value
  // would be null, which RequireObject refuses on reading.
  engine::Json json = engine::Json::object();
  if (record.map) json["map"] = EncodeStoredInts(*record.map);
  if (record.xPercents) json["xPercents"] = EncodeStoredFloats(*record.xPercents);
  if (record.yPercents) json["yPercents"] = EncodeStoredFloats(*record.yPercents);
  if (record.metaPercents) json["metaPercents"] = EncodeStoredFloats(*record.metaPercents);
  return json;
}

engine::Json TerrainGeneratorDataToJson(const TerrainGeneratorData& data) {
  const TerrainSettings& settings = data.terrainSettings;
  // Explicitly an array for the same reason: a terrain without grids must write [] to be readable
  // again.
  engine::Json records = engine::Json::array();
  for (const MeshGridData& record : data.meshGridsDatas) records.push_back(MeshGridDataToJson(record));
  return engine::Json{{"terrainSettings",
                       {{"xSubdivisions", settings.xSubdivisions},
                        {"ySubdivisions", settings.ySubdivisions},
                        {"gridSize", settings.gridSize},
                        {"gridScale", settings.gridScale}}},
                      {"meshGridsDatas", std::move(records)}};
}

}  // namespace tc
