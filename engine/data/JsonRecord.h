#pragma once
// Stored records (the game's session file) as compact JSON, read back leniently so that a file
// written by another version of the game still gives everything it can.
#include <functional>
#include <string>

#include "engine/data/Reflection.h"

namespace engine {

/// The record as JSON without whitespace, fields in declared order:
/// {"LaunchedCount":1,"Settings":{"_soundOn":true}}.
template <Reflected T>
std::string ToCompactJson(const T& record) {
    PlainSaveContext ctx;
    return WriteRecord(record, ctx).dump();
}

/// Reads each member of a JSON object through readMember (field, value, context), skipping
/// unknown members and collecting the errors of members that cannot be read. Returns false (and
/// sets error, when given) when the text is not a JSON object or some member was skipped.
bool ReadMembersLeniently(const FieldList& fields, const std::string& text, const std::string& file, std::string* error,
                          const std::function<void(const FieldInfo&, const Json&, LoadContext&)>& readMember);

/// Overwrites each field of record that the text holds; absent fields keep their values and
/// unknown members are ignored. A member that cannot be read (wrong type, bad element) is skipped
/// whole — its field keeps its value — and the members after it are still read. Returns false
/// when the text is not a JSON object (record untouched) or a member was skipped; error then
/// names the file and each member skipped ("session.json: Settings._soundOn: expected ...").
template <Reflected T>
bool ReadJsonInto(const std::string& text, T& record, const std::string& file, std::string* error) {
    return ReadMembersLeniently(FieldsOf<T>(), text, file, error, [&](const FieldInfo& field, const Json& value, LoadContext& ctx) {
        // Read into a copy first: a member that fails halfway (a list, a nested record) must
        // leave the stored value whole.
        T scratch = record;
        field.Read(&scratch, value, ctx);
        field.Copy(&scratch, &record, [](Object* o) { return o; });
    });
}

} // namespace engine
