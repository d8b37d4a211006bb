// The one application object that the framework drives, whichever backend is linked.
#include "platform/application.h"

namespace {

App* gRegisteredApp = nullptr;

}  // namespace

void App::Register(App* app) { gRegisteredApp = app; }

App* App::Registered() { return gRegisteredApp; }
