/*
 * Parses and validates a rules file, throwing at the first problem, so the caller gets complete
 * rules for each channel named or nothing. Each channel's object goes through a RulesReader: Read
 * finds one rule, checks its shape and copies it, and ExpectOnly then refuses names that are not
 * rules. Messages grow from the inside out, with the reader naming the field and ParseStoreRules
 * putting the file name in front.
 */
#include "store_rules.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "ads/enum_names.h"
#include "platform/core/json.h"

namespace tc {
namespace {

class RulesReader {
 public:
  RulesReader(const engine::Json& channel, std::string where) : channel_(channel), where_(std::move(where)) {}

  // Reads the named rule's note and its value, which the check accepts or explains.
  template <class T>
  void Read(const char* name, StoreRules::Rule<T>& rule, bool (*accepts)(const engine::Json&), const char* expected) {
    const std::string field = where_ + "." + name;
    const auto found = channel_.find(name);
    if (found == channel_.end()) throw std::runtime_error("field \"" + field + "\" is missing");
    if (!found->is_object()) throw std::runtime_error("field \"" + field + "\": expected {\"value\": ..., \"note\": ...}");
    // Runs before the note and value are looked up, so a misspelt member is reported by its own
    // name rather than as a missing value.
    for (const auto& [member, value] : found->items())
      if (member != "value" && member != "note") throw std::runtime_error("field \"" + field + "\": unknown member \"" + member + "\"");
    const auto note = found->find("note");
    if (note == found->end() || !note->is_string() || note->get<std::string>().empty())
      throw std::runtime_error("field \"" + field + ".note\": expected a one-line text");
    const auto value = found->find("value");
    // The check runs before the conversion below, so a 2.5 where a whole number is due is refused
    // instead of being cut to 2.
    if (value == found->end() || !accepts(*value))
      throw std::runtime_error("field \"" + field + ".value\": expected " + expected);
    rule.note = note->get<std::string>();
    rule.value = value->get<T>();
  }

  // Every member of the channel's object must be a rule.
  void ExpectOnly(std::initializer_list<std::string_view> names) const {
    for (const auto& [member, value] : channel_.items())
      if (std::find(names.begin(), names.end(), member) == names.end())
        throw std::runtime_error("field \"" + where_ + "." + member + "\": unknown rule");
  }

 private:
  // Refers to the parsed document, which must outlive the reader.
  const engine::Json& channel_;
  std::string where_;
};

// Whole numbers pass as well as fractions, and 0 is allowed.
bool Seconds(const engine::Json& value) { return value.is_number() && value.get<double>() >= 0.0; }
// The type is tested first, so 2.0 is refused as not an integer. The upper bound keeps the value
// within an int, and the lower one keeps it usable as a divisor in the placement checks.
bool Count(const engine::Json& value) { return value.is_number_integer() && value.get<long>() >= 1 && value.get<long>() <= 1000000; }
bool Flag(const engine::Json& value) { return value.is_boolean(); }

}  // namespace

std::map<Channel, StoreRules> ParseStoreRules(const std::string& text, const std::string& fileName) {
  engine::Json json;
  try {
    // Has its own try, so that only syntax errors are reported as invalid JSON.
    json = engine::ParseJson(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(fileName + ": not valid JSON: " + e.what());
  }
  if (!json.is_object()) throw std::runtime_error(fileName + ": expected a JSON object of channels");
  std::map<Channel, StoreRules> rules;
  try {
    for (const auto& [name, channel] : json.items()) {
      const std::optional<Channel> parsed = EnumFromName<Channel>(name);
      if (!parsed) throw std::runtime_error("field \"" + name + "\": not a channel");
      if (!channel.is_object()) throw std::runtime_error("field \"" + name + "\": expected an object of rules");
      RulesReader reader(channel, name);
      StoreRules& r = rules[*parsed];
      reader.Read("interstitialGapSeconds", r.interstitialGapSeconds, Seconds, "seconds (a number of at least 0)");
      reader.Read("quietStartSeconds", r.quietStartSeconds, Seconds, "seconds (a number of at least 0)");
      reader.Read("refreshesPerMinute", r.refreshesPerMinute, Count, "a whole number of at least 1");
      reader.Read("bannerClosesPerSession", r.bannerClosesPerSession, Count, "a whole number of at least 1");
      reader.Read("rewardedOnRequestOnly", r.rewardedOnRequestOnly, Flag, "true or false");
      reader.Read("noInterstitialOnStartOrLeave", r.noInterstitialOnStartOrLeave, Flag, "true or false");
      // This list must name each rule read above: one that is read but not listed would be refused
      // as unknown. Coming last, it lets a missing or malformed rule be reported before an unknown
      // one.
      reader.ExpectOnly({"interstitialGapSeconds", "quietStartSeconds", "refreshesPerMinute", "bannerClosesPerSession",
                         "rewardedOnRequestOnly", "noInterstitialOnStartOrLeave"});
    }
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(fileName + ": " + e.what());
  }
  return rules;
}

}  // namespace tc
