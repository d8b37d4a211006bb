// The game's one view of the 2D game framework.
#pragma once

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/runtime.h"
