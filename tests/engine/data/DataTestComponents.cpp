#include "DataTestComponents.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(engine::testing::TestTarget, "TestTarget")
ENGINE_COMPONENT(engine::testing::TestMover, "TestMover")
ENGINE_COMPONENT(engine::testing::TestNeedy, "TestNeedy")
