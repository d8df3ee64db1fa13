#pragma once

// The screen framework in one include: the Tag, the screen protocol, the
// state of controls and the routing of forms.

#include "core/ControlState.h"
#include "core/FormProtocol.h"
#include "core/FormRouting.h"
#include "core/Tag.h"
