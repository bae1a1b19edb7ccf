#pragma once
// How a record lists its fields for JsonFields (see JsonFields.h): (name, member pointer) pairs. Apart from
// the JSON code, so a record's header does not pull the JSON library into everything that includes it.
#include <tuple>

template <class Record, class Member> struct JsonField {
    const char* name;       // the key in the JSON object
    Member Record::*member; // the field it reads and writes
};

// Spelled out for compilers without deduction for aggregates (clang before 17, used for fuzzing).
template <class Record, class Member> JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

template <class T>
concept JsonRecord = requires {
    T::Fields();
};
