#pragma once
// A record's fields by its table, one JSON value each, under their own names.
#include "core/data/field_table.h"
#include "json_writer.h"

namespace tevra {

template <class R, class Table>
void FieldsJson(JsonWriter& json, const R& record, const Table& table,
                Texts texts = Texts::ByValue) {
    VisitFields(
        record, table, [&json](const char* name, const auto& value) { json.Value(name, value); },
        texts);
}

}  // namespace tevra
