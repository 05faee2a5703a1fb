#pragma once
#include "engine/a/A.h"
