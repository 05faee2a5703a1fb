#pragma once
// The reflection's templates, declared for headers that only name them: a Reflect(Fields<C>&)
// declaration, or the value names of an enum. engine/data/Reflection.h defines them; the .cpp that
// defines a Reflect includes it.

namespace engine {

template <class C>
class Fields;

template <class E>
struct EnumNames;

} // namespace engine
