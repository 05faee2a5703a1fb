/*
 * Matches the members of a JSON object to declared fields and hands each match to the caller's
 * reader, gathering failures into one message.
 */
#include "engine/data/JsonRecord.h"

#include "engine/data/JsonFile.h"
#include "engine/data/RecordContext.h"

namespace engine {

bool ReadMembersLeniently(const FieldList& fields, const std::string& text, const std::string& file, std::string* error,
                          const std::function<void(const FieldInfo&, const Json&, LoadContext&)>& readMember) {
    std::string problems;
    auto note = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    try {
        Json json = ParseJson(text, file);
        RecordContext ctx(file, nullptr, false);
        if (!json.is_object()) ThrowWrongType(ctx, "an object", json);
        for (auto it = json.begin(); it != json.end(); ++it)
            for (const auto& field : fields) {
                if (field->name != it.key()) continue;
                // Caught per member, so one bad value is noted and the loop goes on; the outer
                // handler takes what spoils the whole text, such as bad syntax.
                try {
                    readMember(*field, it.value(), ctx);
                } catch (const DataError& e) {
                    note(e.what());
                }
            }
    } catch (const DataError& e) {
        note(e.what());
    }
    // Set on success too, which clears an old message.
    if (error) *error = problems;
    return problems.empty();
}

} // namespace engine
