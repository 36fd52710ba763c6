// Page visibility, focus, URLs, orientation, full screen and Back to application services.
#include "engine/web/WebServices.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileExchange.h"
#include "engine/platform/OrientationSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/web/WebInputSource.h"

extern "C" {
void bm_open_url(const char* url);
void bm_lock_orientation(int kind);
void bm_files_pick(const char* accept, double maxBytes);
void bm_files_offer(const char* file, const char* name);

// The page's answer to bm_files_pick: the chosen file copied to `staged`, and its own name.
EMSCRIPTEN_KEEPALIVE void bm_file_chosen(const char* staged, const char* name) {
  // Both pointers are checked first, because C++ strings and paths cannot be built from null.
  if (staged != nullptr && name != nullptr) {
    engine::FileExchange::Deliver({staged, name});
  }
}
}

namespace engine {
namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  static_cast<WebServices*>(user)->SetPaused(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
  // One callback serves focus and blur; the event type tells them apart.
  static_cast<WebServices*>(user)->SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

// The lock for the settings, in bm_lock_orientation's numbering: one fixed orientation, or the allowed
// ones when they are all of one kind; "any" otherwise.
int LockFor(const OrientationSettings::Settings& s) {
  // A fixed orientation wins over the allowed flags; a value outside the four cases falls through
  // to them.
  if (s.mode == OrientationMode::Fixed) {
    switch (s.fixedOrientation) {
      case ScreenOrientation::Portrait:
        return 1;
      case ScreenOrientation::PortraitUpsideDown:
        return 2;
      case ScreenOrientation::LandscapeLeft:
        return 3;
      case ScreenOrientation::LandscapeRight:
        return 4;
    }
  }
  // Both portraits without a landscape give 5, and landscapeRight alone gives 4. Portrait with
  // landscapeLeft gives 0, and so does no flag at all.
  const bool portrait = s.portrait || s.portraitUpsideDown;
  const bool landscape = s.landscapeLeft || s.landscapeRight;
  if (portrait && !landscape) {
    return s.portrait && s.portraitUpsideDown ? 5 : (s.portrait ? 1 : 2);
  }
  if (landscape && !portrait) {
    return s.landscapeLeft && s.landscapeRight ? 6 : (s.landscapeLeft ? 3 : 4);
  }
  return 0;
}

void PickFile(const std::string& accept, std::uintmax_t maxBytes) {
  // A double reaches JavaScript as a plain number; limits up to 2^53 stay exact, larger ones may
  // be rounded.
  bm_files_pick(accept.c_str(), static_cast<double>(maxBytes));
}

// The page reads a file handed out from the data directory by its name there.
void OfferFile(const std::filesystem::path& file, const std::string& name) {
  // The comparison works on the path's text alone. With /data as the data directory,
  // /data/a/../b.json becomes b.json and is offered, while /data/../x becomes ../x and is refused.
  // An empty result means no relative path exists, as between an absolute and a relative one.
  const std::filesystem::path inData = file.lexically_normal().lexically_relative(Application::persistentDataPath());
  if (inData.empty() || *inData.begin() == "..") {
    Log::Warning("Not handing out " + file.string() + ": it lies outside the data directory");
    return;
  }
  bm_files_offer(inData.generic_string().c_str(), name.c_str());
}

bool StartsWith(const std::string& text, const char* prefix) {
  // Searching backwards from position 0 can match only at the start, so the rest of the text is
  // not scanned.
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

WebServices::WebServices(Runtime& runtime, WebInputSource& input) : input_(input), lifecycle_(runtime) {
  // The page's callbacks keep a raw pointer to this object, so it must stay at its address until
  // the destructor removes them.
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  Application::SetOpenURLHandler(&WebServices::OpenURL);
  OrientationSettings::SetBackend([](const OrientationSettings::Settings& settings) {
    bm_lock_orientation(LockFor(settings));
  });
  FileExchange::SetBackend({PickFile, OfferFile});
}

WebServices::~WebServices() {
  // The callbacks go first, so no later page event can reach a destroyed object.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  // With the callbacks gone, this object no longer hears the page come back, so sound stopped for
  // a hidden page is resumed here.
  AudioSystem::Current().SetSuspended(false);
  Application::SetOpenURLHandler(nullptr);
  OrientationSettings::SetBackend(nullptr);
  FileExchange::SetBackend({});
}

std::string WebServices::BrowserAddress(const std::string& url) {
  // Control characters and spaces never belong in an address handed to the browser.
  for (const char c : url) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters;
    // unsigned, the UTF-8 byte 0xC3 passes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') {
      return {};
    }
  }
  // The prefixes are matched case-sensitively, so a scheme in capitals ends in the empty result.
  if (StartsWith(url, "https://") || StartsWith(url, "http://")) {
    return url;
  }
  constexpr const char* kStore = "market://details?id=";
  if (StartsWith(url, kStore)) {
    // Everything after the prefix is carried over, so an id followed by "&x=1" keeps that
    // parameter.
    return "https://play.google.com/store/apps/details?id=" + url.substr(std::string(kStore).size());
  }
  return {};
}

void WebServices::OpenURL(const std::string& url) {
  const std::string address = BrowserAddress(url);
  if (address.empty()) {
    Log::Warning("Refusing to open \"" + url + "\": only web and store addresses are opened");
    return;
  }
  bm_open_url(address.c_str());
  Log::Info("Opened " + address);
}

void WebServices::ToggleFullscreen() {
  EmscriptenFullscreenChangeEvent state;
  // When the status cannot be read, the page counts as not in full screen and the request below is
  // made.
  if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen) {
    emscripten_exit_fullscreen();
    return;
  }
  // Zeroing the strategy leaves its callback fields null, so none is called on a resize.
  EmscriptenFullscreenStrategy strategy{};
  strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
  // The drawing buffer is left alone here, since WebCanvas::UpdateSize sizes it from the element.
  strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
  strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
  // The page's own element holds the canvas, so the canvas keeps following its size in full screen.
  emscripten_request_fullscreen_strategy("#stage", EM_TRUE, &strategy);
}

void WebServices::SetPaused(bool paused) {
  lifecycle_.SetPaused(paused);
}

void WebServices::SetFocused(bool focused) {
  lifecycle_.SetFocused(focused);
}

void WebServices::Back() {
  // This queues press and release together; Poll holds the release back a frame when the press has
  // just been seen.
  input_.PressBack();
}

}  // namespace engine
