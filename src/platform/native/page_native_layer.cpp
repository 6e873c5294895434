#include "platform/native/page_native_layer.h"

#include <emscripten.h>

#include <cstdlib>
#include <variant>

#include "platform/core/json.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, PageHasNativeLayer, (), { return typeof window.trenchcrowdNative === 'object' ? 1 : 0; });

// Calls the object's method with the JSON array of arguments; its answer malloc'd when asked
// for one; null, with the problem logged, when the call could not be made.
EM_JS(char*, CallPageMethod, (const char* method, const char* argumentsJson, int answersText), {
  const name = UTF8ToString(method);
  const layer = window.trenchcrowdNative;
  let answer;
  try {
    if (typeof layer[name] !== 'function') {
      err("the page's native layer has no method " + name);
      return 0;
    }
    answer = layer[name].apply(layer, JSON.parse(UTF8ToString(argumentsJson)));
  } catch (e) {
    err("the page's native layer failed in " + name + ": " + e);
    return 0;
  }
  return answersText ? allocateUTF8(answer == null ? "" : String(answer)) : 0;
});
// clang-format on

}  // namespace

// The page's reports enter here (Module.sendNativeReport in the page's script).
extern "C" EMSCRIPTEN_KEEPALIVE void tc_send_native_report(const char* objectName, const char* name,
                                                           const char* argument) {
  ReportQueue::Send(objectName, name, argument);
}

PageNativeLayer::PageNativeLayer() { reports_.StartReceiving(); }

bool PageNativeLayer::PageProvidesOne() { return PageHasNativeLayer() != 0; }

std::string PageNativeLayer::Invoke(const NativeCall& call, bool answersText) {
  Json arguments = Json::array();
  for (const NativeArg& arg : call.args) {
    if (const auto* number = std::get_if<std::int32_t>(&arg)) arguments.push_back(*number);
    else arguments.push_back(std::get<std::string>(arg));
  }
  char* result = CallPageMethod(call.method.c_str(), arguments.dump().c_str(), answersText ? 1 : 0);
  if (!result) return {};
  std::string answer(result);
  std::free(result);
  return answer;
}

}  // namespace engine
