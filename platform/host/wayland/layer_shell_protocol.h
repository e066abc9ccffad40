// The layer shell's generated client header, made to compile as C++: one of its requests
// names an argument `namespace`, which is only a word in C.
#pragma once

#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace
