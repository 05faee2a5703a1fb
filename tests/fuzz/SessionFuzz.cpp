// The stored session: whatever a file holds, the record read from it is written as a file that
// reads back whole and the same.
#include <cstdlib>

#include "FuzzWorld.h"
#include "engine/data/JsonRecord.h"
#include "game/app/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sources::Session session;
    std::string error;
    engine::ReadJsonInto(std::string(reinterpret_cast<const char*>(data), size), session, "session.json", &error);
    const std::string text = engine::ToCompactJson(session);
    Sources::Session again;
    if (!engine::ReadJsonInto(text, again, "written.json", &error) || engine::ToCompactJson(again) != text) std::abort();
    return 0;
}
