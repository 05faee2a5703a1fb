/*
 * Registers the test components under the names that scene JSON gives as "type", and defines
 * TestCaller's field list here, where the MethodCall codec is included.
 */
#include "DataTestComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/MethodCallCodec.h"

ENGINE_COMPONENT(engine::testing::TestTarget, "TestTarget")
ENGINE_COMPONENT(engine::testing::TestMover, "TestMover")
ENGINE_COMPONENT(engine::testing::TestNeedy, "TestNeedy")
ENGINE_COMPONENT(engine::testing::TestBell, "TestBell")
ENGINE_COMPONENT(engine::testing::TestChime, "TestChime")
ENGINE_COMPONENT(engine::testing::TestCaller, "TestCaller")

void engine::testing::TestCaller::Reflect(Fields<TestCaller>& f) { f("calls", &TestCaller::calls); }
